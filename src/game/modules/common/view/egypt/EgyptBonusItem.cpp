/*
 * Wraps one item clip whose open button is the only way to pick it. A press sends the item's
 * position as an event and then disables the button; setResult later chooses the result frame and
 * plays the opening, and resetAssets makes the item pickable again.
 */
#include "modules/common/view/egypt/EgyptBonusItem.h"

#include <algorithm>

#include "modules/common/events/SlotEvent.h"
#include "modules/common/view/TwinButton.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/io/Json.h"

namespace velmar {

EgyptBonusItem::EgyptBonusItem() = default;

// Defined here because the header only forward-declares TwinButton, and the unique_ptr needs the
// full type to delete it.
EgyptBonusItem::~EgyptBonusItem() = default;

// Ids count from 0 and clip names from 1, so id 0 is egyptBonusItem1_mc.
std::string EgyptBonusItem::clipName(std::uint32_t itemId) const { return "egyptBonusItem" + std::to_string(itemId + 1) + "_mc"; }

bool EgyptBonusItem::initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, std::uint32_t itemId) {
    if (!ThemedBonusItem::initInstance(slotAssetsGroup, itemId)) return false;
    auto open = _skin->getChild<vp::DisplayObjectContainer>("mcOpenBtn");
    if (!open) {
        vp::Logger("EgyptBonusItem").warn("{} has no mcOpenBtn", clipName(itemId));
        return false;
    }
    _openBtn = std::make_unique<TwinButton>(open, true);
    _openBtn->addEventListener("click", [this](vp::Event&) { openClickHandler(); });
    return true;
}

void EgyptBonusItem::openClickHandler() {
    if (!_clickEnabled) return;
    SlotEvent pick(SlotEvent::BONUS_CARD_SELECT, vp::Json(_itemId));
    dispatchEvent(pick);
    disableButton();
}

void EgyptBonusItem::setResult(bool isWin, std::uint32_t step) {
    if (!_skin) return;
    if (auto result = _skin->getChild<vp::MovieClip>("bonusResult_mc")) {
        // The clamp keeps a win off the loss frame: step 3 shows frame 3, and a step of 6 or more
        // shows 5, not 6.
        result->gotoAndStop(isWin ? static_cast<int>(std::clamp<std::uint32_t>(step, 1, 5)) : kLossFrame);
    }
    _skin->gotoAndPlay(2);
    std::weak_ptr<vp::MovieClip> clip = _skin;
    // The opening would play on without this stop; the weak pointer lets the clip go before it is
    // due.
    tasks().callLater(kOpeningSeconds, [clip] {
        if (auto c = clip.lock()) c->stop();
    });
}

void EgyptBonusItem::resetAssets() {
    ThemedBonusItem::resetAssets();
    _clickEnabled = true;
    if (_openBtn) _openBtn->setEnabled(true);
}

void EgyptBonusItem::disableButton() {
    if (_openBtn) _openBtn->setEnabled(false);
}

void EgyptBonusItem::destroy() {
    if (_openBtn) _openBtn->destroy();
    ThemedBonusItem::destroy();
}

}  // namespace velmar
