#pragma once

#include "modules/common/view/ThemedBonusItem.h"

namespace velmar {

// A Pirates item, "piratesBonusItem1_mc" to "piratesBonusItem5_mc": frame 1
// normal, 2 hover, 3 won, 4 lost, each still.
class PiratesBonusItem : public StillBonusItem {
public:
    PiratesBonusItem() : StillBonusItem("piratesBonusItem") {}
};

}  // namespace velmar
