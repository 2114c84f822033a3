/*
 * Adds a monkey to the base game's round. A pick moves it to the chosen liana, the picked result
 * then plays on both, and restartGame sends it back to the last liana before the base begins the
 * next round. Picks, results and restarts use _monkey unchecked, so they need an initInstance that
 * found the skin; resetAssets and destroy also work without a monkey.
 */
#include "modules/common/view/jungle/JungleBonusGame.h"

#include "modules/common/view/jungle/JungleBonusItem.h"
#include "modules/common/view/jungle/JungleBonusMonkey.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Tweens.h"

namespace velmar {

JungleBonusGame::JungleBonusGame() = default;

JungleBonusGame::~JungleBonusGame() = default;

std::shared_ptr<ThemedBonusItem> JungleBonusGame::makeItem(std::uint32_t) { return std::make_shared<JungleBonusItem>(); }

void JungleBonusGame::prepareSkin() {
    // Taps go through the skin and all its children to the lianas beneath.
    skin()->setMouseEnabled(false);
    skin()->setMouseChildren(false);
}

// Inserting at the skin's own index pushes the skin up by one, so each new liana lies just beneath
// it.
void JungleBonusGame::insertItem(const std::shared_ptr<ThemedBonusItem>& item) { addChildAt(item, getChildIndex(skin())); }

bool JungleBonusGame::initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, bool isSuperbonus) {
    bool complete = ThemedBonusGame::initInstance(slotAssetsGroup, isSuperbonus);
    if (!skin()) return false;
    _monkey = std::make_shared<JungleBonusMonkey>();
    // The call stands left of && so that the monkey is set up even when the base call returned
    // false.
    complete = _monkey->initInstance(slotAssetsGroup) && complete;
    _monkey->setY(kMonkeyY);
    placeMonkey(kItems - 1);
    addChild(_monkey);
    return complete;
}

// Liana 0 puts the monkey at x = 156 - 10 = 146, liana 4 at 782 - 10 = 772.
void JungleBonusGame::placeMonkey(std::uint32_t liana) { _monkey->setX(kPositions[liana] - kMonkeyOffset); }

void JungleBonusGame::itemClickHandler(std::uint32_t index) {
    // Without this test a tap while picks are off would still move the monkey.
    if (!_clickEnabled) return;
    ThemedBonusGame::itemClickHandler(index);
    placeMonkey(index);
}

void JungleBonusGame::showItemResult(std::uint32_t index, bool isWin, bool picked) {
    // The monkey acts one result a round, so the reveal of the other lianas must not reach
    // setWinState.
    if (!picked) return;
    ThemedBonusGame::showItemResult(index, isWin, picked);
    _monkey->setWinState(isWin);
}

void JungleBonusGame::restartGame() {
    _monkey->restartMonkey();
    placeMonkey(kItems - 1);
    ThemedBonusGame::restartGame();
}

void JungleBonusGame::resetAssets() {
    ThemedBonusGame::resetAssets();
    for (auto& panel : _bonusResultArray) {
        if (!panel) continue;
        vp::killTweensOf(*panel);
        panel->setAlpha(0);
    }
    if (_monkey) _monkey->restartMonkey();
}

void JungleBonusGame::destroy() {
    if (_monkey) _monkey->destroy();
    ThemedBonusGame::destroy();
}

}  // namespace velmar
