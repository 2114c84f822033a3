/*
 * Runs rounds whose items are clips already drawn in the skin. restartGame opens each round: it
 * raises `_bonusStep`, sets every item to that round's look and keeps picks closed until ready. A
 * pick first tells all the items, then goes to the base class.
 */
#include "modules/common/view/farm/FarmBonusGame.h"

#include <algorithm>

#include "modules/common/view/farm/FarmBonusItem.h"
#include "platform/display/MovieClip.h"

namespace velmar {

bool FarmBonusGame::initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, bool isSuperbonus) {
    const bool complete = ThemedBonusGame::initInstance(slotAssetsGroup, isSuperbonus);
    if (!_skin) return false;
    _bonusStep = 0;
    _progressIndicator = _skin->getChild<vp::MovieClip>(kProgressName);
    // Must come before restartGame, which raises the step to 1: here the step is still 0, so the
    // indicator shows frame 1, no round won.
    showProgress();
    restartGame();
    return complete;
}

std::shared_ptr<ThemedBonusItem> FarmBonusGame::makeItem(std::uint32_t index) {
    return std::make_shared<FarmBonusItem>(_skin->getChild<vp::MovieClip>("bonusItem" + std::to_string(index + 1)));
}

std::shared_ptr<FarmBonusItem> FarmBonusGame::item(std::uint32_t index) const {
    return index < _bonusItemArray.size() ? std::static_pointer_cast<FarmBonusItem>(_bonusItemArray[index]) : nullptr;
}

std::shared_ptr<vp::DisplayObject> FarmBonusGame::pickTarget(std::uint32_t index) const {
    auto it = item(index);
    return it ? it->_skin : nullptr;
}

void FarmBonusGame::resetAssets() {
    for (std::uint32_t i = 0; i < _bonusItemArray.size(); ++i) item(i)->setStep(_bonusStep);
}

void FarmBonusGame::restartGame() {
    ++_bonusStep;
    resetAssets();
    openRound();
    // Set after openRound so that picks are closed whatever that call leaves in the flag.
    _clickEnabled = false;
    steps().callLater(kReadyAfter, [this] { ready(); });
}

void FarmBonusGame::ready() { _clickEnabled = true; }

void FarmBonusGame::itemClickHandler(std::uint32_t index) {
    if (!_clickEnabled) return;
    // Picks open at 1.5 s, but the items' hover re-checks fall between 1.7 s and 2.5 s, so a late
    // one could otherwise replace a result.
    for (std::uint32_t i = 0; i < _bonusItemArray.size(); ++i) item(i)->roundPicked();
    ThemedBonusGame::itemClickHandler(index);
}

void FarmBonusGame::showUserResult() {
    if (prizeOf(_itemIndex - 1) != 0) showProgress();
    ThemedBonusGame::showUserResult();
}

void FarmBonusGame::showProgress() {
    // Frame 1 stands for no wins, hence the added 1: two rounds won show frame 3.
    if (_progressIndicator) _progressIndicator->gotoAndStop(static_cast<int>(std::min<std::uint32_t>(_bonusStep, kRounds)) + 1);
}

}  // namespace velmar
