/*
 * Places the items in the arch and shows each result as a still frame, picking the won frame by
 * the current round.
 */
#include "modules/common/view/newyear/NewYearBonusGame.h"

#include <array>

#include "modules/common/view/newyear/NewYearBonusItem.h"
#include "platform/display/MovieClip.h"

namespace velmar {

std::shared_ptr<ThemedBonusItem> NewYearBonusGame::makeItem(std::uint32_t) { return std::make_shared<NewYearBonusItem>(); }

vp::Point NewYearBonusGame::itemPosition(std::uint32_t index) const {
    static constexpr std::array<vp::Point, kItems> kAt{{{100, 495}, {260, 461}, {435, 446}, {612, 461}, {779, 504}}};
    return kAt[index];
}

void NewYearBonusGame::showItemResult(std::uint32_t index, bool isWin, bool picked) {
    // A win in round 3 shows frame 5. The cast holds because makeItem creates only
    // NewYearBonusItem.
    static_cast<NewYearBonusItem&>(*_bonusItemArray[index]).setFrame(isWin ? NewYearBonusItem::wonFrame(_bonusStep) : NewYearBonusItem::kLostFrame);
    // Winning items shown in the reveal must not mark a gift.
    if (picked && isWin) {
        if (auto gift = marker(_bonusStep)) gift->gotoAndStop(2);
    }
}

}  // namespace velmar
