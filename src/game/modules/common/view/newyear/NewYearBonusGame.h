#pragma once

#include "modules/common/view/ThemedBonusGame.h"

namespace velmar {

// The NewYear bonus game: five items in an arch; a won item shows the look of
// its round, a lost one frame 8; the gift of the round (`mcGift1` to `mcGift5`)
// is marked at the moment of the winning pick; no panel shows a no-prize mark.
class NewYearBonusGame : public ThemedBonusGame {
protected:
    std::shared_ptr<ThemedBonusItem> makeItem(std::uint32_t index) override;
    vp::Point itemPosition(std::uint32_t index) const override;
    std::string markerName(std::uint32_t round) const override { return "mcGift" + std::to_string(round); }
    // Gifts are marked at the pick, not at the next round's start.
    void markRoundWon(std::uint32_t) override {}
    void showItemResult(std::uint32_t index, bool isWin, bool picked) override;
    bool showsNoPrizeMark() const override { return false; }
};

}  // namespace velmar
