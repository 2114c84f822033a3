#pragma once

#include <array>

#include "modules/common/view/ThemedBonusGame.h"

namespace velmar {

class JungleBonusMonkey;

// The Jungle bonus game: five lianas hang beneath the skin, which lets the
// pointer through to them; a monkey above both jumps to the picked liana at the
// tap, acts out the result there and goes back to the fifth liana at the next
// round. Only the picked liana plays a result (and goes back to idle); the
// reveal is carried by the panels alone. No round markers.
class JungleBonusGame : public ThemedBonusGame {
public:
    static constexpr std::array<double, kItems> kPositions{156, 312, 469, 625, 782};
    static constexpr double kMonkeyY = 416;
    static constexpr double kMonkeyOffset = 10;

    JungleBonusGame();
    ~JungleBonusGame() override;

    bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, bool isSuperbonus = false) override;
    // Lianas idle, panels transparent, the monkey on its first frame (where it is).
    void resetAssets() override;
    void destroy() override;

    const std::shared_ptr<JungleBonusMonkey>& monkey() const { return _monkey; }

protected:
    std::shared_ptr<ThemedBonusItem> makeItem(std::uint32_t index) override;
    vp::Point itemPosition(std::uint32_t index) const override { return {kPositions[index], 104}; }
    void prepareSkin() override;
    // Beneath the skin, in the view itself.
    void insertItem(const std::shared_ptr<ThemedBonusItem>& item) override;
    void itemClickHandler(std::uint32_t index) override;
    void showItemResult(std::uint32_t index, bool isWin, bool picked) override;
    void restartGame() override;

private:
    void placeMonkey(std::uint32_t liana);

    std::shared_ptr<JungleBonusMonkey> _monkey;
};

}  // namespace velmar
