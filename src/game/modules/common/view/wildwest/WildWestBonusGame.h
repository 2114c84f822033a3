#pragma once

#include "modules/common/view/ThemedBonusGame.h"

namespace velmar {

// The WildWest bonus game: the five items are drawn in the skin itself
// ("mcBonusItem1" to "mcBonusItem5"); the view wraps each in a container laid
// over all the skin's other children. Only a winning pick changes an item's
// look (its money shows); the other items keep theirs at the reveal. The skin's
// `weapon` follows the pointer across the screen.
class WildWestBonusGame : public ThemedBonusGame {
public:
    static constexpr double kWeaponGap = 100;

    bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, bool isSuperbonus = false) override;
    // Every item reset (a new face, money hidden, armed) and the panels transparent.
    void resetAssets() override;
    // Also gives the item clips back to the skin and leaves the weapon alone.
    void destroy() override;

    const std::shared_ptr<vp::MovieClip>& weapon() const { return weapon_; }

protected:
    std::shared_ptr<ThemedBonusItem> makeItem(std::uint32_t index) override;
    vp::Point itemPosition(std::uint32_t) const override { return {0, 0}; }
    void insertItem(const std::shared_ptr<ThemedBonusItem>& item) override;
    // The view listens for taps only: each item keeps its own hover look.
    void wireItem(const std::shared_ptr<ThemedBonusItem>& item, std::uint32_t index) override;
    void showItemResult(std::uint32_t index, bool isWin, bool picked) override;

private:
    void mouseMoveHandler(vp::Point stagePoint);
    // The pick: while picks are open, disarms the five items and reports it.
    void cardClickHandler(std::uint32_t index);

    std::shared_ptr<vp::MovieClip> weapon_;
    vp::ConnectionBag skinListeners_;
};

}  // namespace velmar
