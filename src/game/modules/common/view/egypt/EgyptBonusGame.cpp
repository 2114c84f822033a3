/*
 * Adapts the shared bonus game to items that are opened by a button of their own. A press reaches
 * the item, which sends a pick event; the view hears it, disables all the open buttons and hands
 * the index to the base class. Results come back through showItemResult and showUserResult, which
 * both read `_bonusStep` for the round.
 */
#include "modules/common/view/egypt/EgyptBonusGame.h"

#include <algorithm>

#include "modules/common/events/SlotEvent.h"
#include "modules/common/view/TwinButton.h"
#include "modules/common/view/egypt/EgyptBonusItem.h"
#include "platform/display/MovieClip.h"

namespace velmar {

bool EgyptBonusGame::initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, bool isSuperbonus) {
    const bool complete = ThemedBonusGame::initInstance(slotAssetsGroup, isSuperbonus);
    showProgress(0);
    return complete;
}

std::shared_ptr<ThemedBonusItem> EgyptBonusGame::makeItem(std::uint32_t) { return std::make_shared<EgyptBonusItem>(); }

vp::Point EgyptBonusGame::itemPosition(std::uint32_t index) const {
    static constexpr double kX[kItems] = {18.5, 214, 409.5, 605, 800.5};
    return {kX[index], 267};
}

std::shared_ptr<EgyptBonusItem> EgyptBonusGame::item(std::uint32_t index) const {
    return index < _bonusItemArray.size() ? std::static_pointer_cast<EgyptBonusItem>(_bonusItemArray[index]) : nullptr;
}

std::shared_ptr<vp::DisplayObject> EgyptBonusGame::pickTarget(std::uint32_t index) const {
    auto it = item(index);
    return it && it->openButton() ? it->openButton()->base() : nullptr;
}

// The item notices its own pick; the view hears the item, not the pointer.
void EgyptBonusGame::wireItem(const std::shared_ptr<ThemedBonusItem>& item, std::uint32_t index) {
    itemListeners() += item->addEventListener(SlotEvent::BONUS_CARD_SELECT, [this, index](vp::Event&) { itemClickHandler(index); });
}

void EgyptBonusGame::itemClickHandler(std::uint32_t index) {
    if (!_clickEnabled) return;
    // All the buttons go dead on the first accepted pick, so no second item can be pressed while
    // the answer is pending.
    for (std::uint32_t i = 0; i < _bonusItemArray.size(); ++i) item(i)->disableButton();
    ThemedBonusGame::itemClickHandler(index);
}

void EgyptBonusGame::showItemResult(std::uint32_t index, bool isWin, bool /*picked*/) { item(index)->setResult(isWin, _bonusStep); }

void EgyptBonusGame::showUserResult() {
    // `_itemIndex` counts from 1 and prizeOf from 0: item 3 reads prize 2. A prize of 0 is a loss
    // and leaves the progress clip where it stands.
    if (prizeOf(_itemIndex - 1) != 0) showProgress(_bonusStep);
    ThemedBonusGame::showUserResult();
}

void EgyptBonusGame::showProgress(std::uint32_t roundsWon) {
    auto progress = _skin ? _skin->getChild<vp::MovieClip>(kProgressName) : nullptr;
    if (!progress) return;
    // Round 2 starts at frame 60; with no round won the product is 0, so it is raised to 1, the
    // first frame.
    progress->gotoAndPlay(std::max(1, static_cast<int>(roundsWon) * kSegmentFrames));
    // The weak pointer keeps the delayed stop from holding the clip alive.
    std::weak_ptr<vp::MovieClip> clip = progress;
    steps().callLater(kProgressSeconds, [clip] {
        if (auto c = clip.lock()) c->stop();
    });
}

}  // namespace velmar
