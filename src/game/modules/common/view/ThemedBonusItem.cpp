/*
 * Wraps a clip borrowed from the assets movie and shows the item's state through its frames: idle,
 * hover, won or lost. Until initInstance has found the clip, the look changes do nothing. The
 * pointer reaches the item only after listenToPointer, and a tap then leaves as an event carrying
 * the item's id. The two result styles differ in whether the clip plays for a while or stands
 * still.
 */
#include "modules/common/view/ThemedBonusItem.h"

#include "modules/common/events/SlotEvent.h"
#include "platform/core/Log.h"
#include "platform/display/InputEvents.h"
#include "platform/display/MovieClip.h"
#include "platform/io/Json.h"
#include "utils/AssetGetter.h"

namespace velmar {

ThemedBonusItem::~ThemedBonusItem() = default;

bool ThemedBonusItem::initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, std::uint32_t itemId) {
    _itemId = itemId;
    const std::string name = clipName(itemId);
    _skin = std::dynamic_pointer_cast<vp::MovieClip>(AssetGetter::getSkinFromObject(slotAssetsGroup, name));
    if (!_skin) {
        vp::Logger("ThemedBonusItem").warn("the assets movie has no clip {}", name);
        return false;
    }
    addChild(_skin);
    _skin->gotoAndStop(1);
    return true;
}

void ThemedBonusItem::setOverState(bool isOver) {
    if (_skin) _skin->gotoAndStop(isOver ? 2 : 1);
}

void ThemedBonusItem::resetAssets() {
    if (_skin) _skin->gotoAndStop(1);
}

void ThemedBonusItem::listenToPointer(vp::DisplayObject& target) {
    // Arming is checked when the event arrives, not when the listeners are added, so one
    // registration serves every round.
    pointerListeners_ += target.addEventListener(vp::PointerEvent::OVER, [this](vp::Event&) {
        if (armed()) setOverState(true);
    });
    pointerListeners_ += target.addEventListener(vp::PointerEvent::OUT, [this](vp::Event&) {
        if (armed()) setOverState(false);
    });
    pointerListeners_ += target.addEventListener(vp::PointerEvent::CLICK, [this](vp::Event&) {
        if (armed()) itemClickHandler();
    });
}

void ThemedBonusItem::itemClickHandler() {
    SlotEvent pick(SlotEvent::BONUS_CARD_SELECT, vp::Json(_itemId));
    dispatchEvent(pick);
    // Comes last, so the item ends up disarmed whatever the event's listeners did to the flag.
    _clickEnabled = false;
}

void ThemedBonusItem::destroy() {
    tasks_.cancelAll();
    pointerListeners_.clear();
    // Removed only while it still sits here, since the clip may have moved to another parent.
    if (_skin && _skin->parent() == this) removeChild(_skin);
}

void AnimatedBonusItem::setResult(bool isWin) {
    if (!_skin) return;
    _skin->gotoAndPlay(isWin ? winFrame_ : loseFrame_);
    // Held weakly, so the pending stop does not keep the clip alive.
    std::weak_ptr<vp::MovieClip> clip = _skin;
    tasks().callLater(stopAfter_, [clip] {
        if (auto c = clip.lock()) c->stop();
    });
}

void StillBonusItem::setResult(bool isWin) {
    if (_skin) _skin->gotoAndStop(isWin ? 3 : 4);
}

// The id counts from 0, the clip names from 1: id 4 ends in "5_mc".
std::string StillBonusItem::clipName(std::uint32_t itemId) const { return stem_ + std::to_string(itemId + 1) + "_mc"; }

std::string AnimatedBonusItem::clipName(std::uint32_t itemId) const { return stem_ + std::to_string(itemId + 1) + "_mc"; }

}  // namespace velmar
