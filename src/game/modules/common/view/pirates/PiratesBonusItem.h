#pragma once

#include "modules/common/view/ThemedBonusItem.h"

namespace velmar {

// A Pirates item, "piratesBonusItem1_mc" to "piratesBonusItem5_mc": frame 1
// normal, 2 hover, 3 won, 4 lost, each still. It listens on its borrowed clip,
// reports its own pick and is armed by its flag (`clickEnabled`), which its pick
// and the view clear and resetAssets sets.
class PiratesBonusItem : public StillBonusItem {
public:
    PiratesBonusItem() : StillBonusItem("piratesBonusItem") {}

    bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, std::uint32_t itemId) override;
    // Frame 1, and the item armed.
    void resetAssets() override;
};

}  // namespace velmar
