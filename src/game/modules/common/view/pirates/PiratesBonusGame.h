#pragma once

#include "modules/common/view/ItemGuardedBonusGame.h"
#include "platform/core/Tween.h"

namespace velmar {

// The Pirates bonus game: five items in a row, no round markers. Only the
// picked item shows its result; the others are told by their panels alone. A
// ship (`mcShip`) blinks while the player chooses and sails one leg of a
// five-dot route (`mcDot1` to `mcDot5`) after each winning pick. The items
// guard the picks themselves.
class PiratesBonusGame : public ItemGuardedBonusGame {
public:
    static constexpr int kLegFrames = 30;

    bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, bool isSuperbonus = false) override;
    // Items normal and armed, every dot ahead and shown, the ship at its start.
    void resetAssets() override;
    void destroy() override;
    // The blink before the first win; after win r, leg r of the route.
    void startRound();

    const std::shared_ptr<vp::MovieClip>& ship() const { return _ship; }
    std::uint32_t wins() const { return _currentRound; }

protected:
    std::shared_ptr<ThemedBonusItem> makeItem(std::uint32_t index) override;
    vp::Point itemPosition(std::uint32_t index) const override;
    void prepareSkin() override;
    void showItemResult(std::uint32_t index, bool isWin, bool picked) override;
    void playWinSound() override;
    // A new round resets the items only: the ship and the dots keep the route.
    void resetRound() override { ThemedBonusGame::resetAssets(); }
    void restartGame() override;

private:
    void fadeShip();
    void stopShipTween();
    void changePoints();
    // Arms all five items.
    void enableButtons();
    std::shared_ptr<vp::MovieClip> dot(std::uint32_t n) const;

    std::vector<std::shared_ptr<vp::MovieClip>> _dotsArray;
    std::shared_ptr<vp::MovieClip> _ship;
    std::uint32_t _currentRound = 0;
    bool _isShipVisible = true;
    bool _possibleToFade = true;
    // The blink's one running fade: a new fade replaces it, and its end then calls nothing.
    vp::TweenHandle shipFade_;
    vp::TaskScope shipSteps_;
};

}  // namespace velmar
