/*
 * Wraps the clips already drawn in the skin as bonus items and makes the weapon follow the
 * pointer. A click reaches cardClickHandler through the listener set in wireItem, which closes the
 * picks and reports the index. The clips are only on loan, so destroy hands them back before the
 * base class takes the view down.
 */
#include "modules/common/view/wildwest/WildWestBonusGame.h"

#include "modules/common/view/wildwest/WildWestBonusItem.h"
#include "platform/display/InputEvents.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/Tweens.h"

namespace velmar {

std::shared_ptr<ThemedBonusItem> WildWestBonusGame::makeItem(std::uint32_t index) {
    // The index counts from 0, the clip names in the skin from 1.
    const std::uint32_t n = index + 1;
    return std::make_shared<WildWestBonusItem>(skin()->getChild<vp::MovieClip>("mcBonusItem" + std::to_string(n)), n);
}

void WildWestBonusGame::wireItem(const std::shared_ptr<ThemedBonusItem>& item, std::uint32_t index) {
    itemListeners() += item->addEventListener(vp::PointerEvent::CLICK, [this, index](vp::Event&) { cardClickHandler(index); });
    item->setUseHandCursor(true);
    item->setMouseChildren(false);
}

void WildWestBonusGame::cardClickHandler(std::uint32_t index) {
    if (!_clickEnabled) return;
    // Picks close before the report goes out, so a second click finds the flag down and is
    // dropped.
    _clickEnabled = false;
    for (auto& item : _bonusItemArray) item->setClickEnabled(false);
    reportPick(index);
}

void WildWestBonusGame::insertItem(const std::shared_ptr<ThemedBonusItem>& item) { skin()->addChild(item); }

bool WildWestBonusGame::initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, bool isSuperbonus) {
    const bool complete = ThemedBonusGame::initInstance(slotAssetsGroup, isSuperbonus);
    if (!skin()) return false;
    resetAssets();
    weapon_ = skin()->getChild<vp::MovieClip>("weapon");
    if (weapon_) {
        skin()->addChild(weapon_);  // above everything in the skin, the items included
        skinListeners_ += skin()->addEventListener(vp::PointerEvent::MOVE, [this](vp::Event& e) {
            auto& move = static_cast<vp::PointerEvent&>(e);
            mouseMoveHandler({move.stageX, move.stageY});
        });
        // Places the weapon before the first pointer move; without a stage the view's own origin
        // stands in for the pointer.
        mouseMoveHandler(stage() ? stage()->pointer() : localToGlobal({0, 0}));
    }
    return complete;
}

void WildWestBonusGame::mouseMoveHandler(vp::Point stagePoint) {
    const double inSkin = skin()->globalToLocal(stagePoint).x;
    const double inView = globalToLocal(stagePoint).x;
    if (inSkin < skin()->width() / 2) {
        weapon_->gotoAndStop(1);
        weapon_->setX(inView + kWeaponGap);
    } else {
        // The frame is set before the width is read, since the width can differ by frame. With a
        // weapon 200 wide and the pointer at 700 in the view, x becomes 700 - 100 - 200 = 400.
        weapon_->gotoAndStop(2);
        weapon_->setX(inView - kWeaponGap - weapon_->width());
    }
}

void WildWestBonusGame::showItemResult(std::uint32_t index, bool isWin, bool picked) {
    if (picked) ThemedBonusGame::showItemResult(index, isWin, picked);
}

void WildWestBonusGame::resetAssets() {
    ThemedBonusGame::resetAssets();
    for (auto& panel : _bonusResultArray) {
        if (!panel) continue;
        // A fade still running would raise the alpha again after it is set to 0.
        vp::killTweensOf(*panel);
        panel->setAlpha(0);
    }
}

void WildWestBonusGame::destroy() {
    skinListeners_.clear();
    // Neighbours at 4 and 5 both leave from index 4, as the first to go shifts the second down.
    // Putting back the second and then the first restores 4 and 5.
    for (auto it = _bonusItemArray.rbegin(); it != _bonusItemArray.rend(); ++it)
        static_cast<WildWestBonusItem&>(**it).giveBack();
    ThemedBonusGame::destroy();
}

}  // namespace velmar
