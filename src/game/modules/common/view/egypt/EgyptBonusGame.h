#pragma once

#include "modules/common/view/ThemedBonusGame.h"

namespace velmar {

class EgyptBonusItem;

// The Egypt bonus game: five sarcophagi in a row, each opened only through its
// own button; an item's result shows the round it was won in, not the amount;
// the skin's progress clip "bonusProgress_mc" plays one 30-frame segment per
// round won; the sounds come 0.1 s after the answer.
class EgyptBonusGame : public ThemedBonusGame {
public:
    static constexpr const char* kProgressName = "bonusProgress_mc";
    static constexpr int kSegmentFrames = 30;
    static constexpr double kProgressSeconds = 0.7;

    bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, bool isSuperbonus = false) override;
    std::shared_ptr<vp::DisplayObject> pickTarget(std::uint32_t index) const override;
    std::shared_ptr<EgyptBonusItem> item(std::uint32_t index) const;

protected:
    std::shared_ptr<ThemedBonusItem> makeItem(std::uint32_t index) override;
    vp::Point itemPosition(std::uint32_t index) const override;
    void wireItem(const std::shared_ptr<ThemedBonusItem>& item, std::uint32_t index) override;
    void itemClickHandler(std::uint32_t index) override;
    void showItemResult(std::uint32_t index, bool isWin, bool picked) override;
    void showUserResult() override;
    double soundDelay() const override { return 0.1; }

private:
    // Plays the segment of `roundsWon` rounds won and stops it 0.7 s later.
    void showProgress(std::uint32_t roundsWon);
};

}  // namespace velmar
