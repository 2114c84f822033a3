#pragma once

#include "modules/common/view/ThemedBonusGame.h"

namespace velmar {

class FarmBonusItem;

// The Farm bonus game: five animals drawn in the skin, with a look per round.
// Every round, the first included, opens through `restartGame` with a staggered
// intro of the five items, and picks open 1.5 s after it starts. The skin's
// "bonusProgress" counts the rounds won.
class FarmBonusGame : public ThemedBonusGame {
public:
    static constexpr const char* kProgressName = "bonusProgress";
    static constexpr double kReadyAfter = 1.5;

    bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, bool isSuperbonus = false) override;
    // Prepares the current round's looks.
    void resetAssets() override;

    std::shared_ptr<FarmBonusItem> item(std::uint32_t index) const;
    std::shared_ptr<vp::DisplayObject> pickTarget(std::uint32_t index) const override;

protected:
    std::shared_ptr<ThemedBonusItem> makeItem(std::uint32_t index) override;
    vp::Point itemPosition(std::uint32_t) const override { return {0, 0}; }
    // The items stay where the skin draws them.
    void insertItem(const std::shared_ptr<ThemedBonusItem>&) override {}
    void itemClickHandler(std::uint32_t index) override;
    void showUserResult() override;
    void restartGame() override;

private:
    void showProgress();
    void ready();

    std::shared_ptr<vp::MovieClip> _progressIndicator;
};

}  // namespace velmar
