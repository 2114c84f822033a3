#pragma once

#include "modules/common/view/ThemedBonusItem.h"

namespace velmar {

// A Dolphin item, "dolphinBonusItem1_mc" to "dolphinBonusItem5_mc": frame 3 won,
// frame 4 lost, both still.
class DolphinBonusItem : public StillBonusItem {
public:
    DolphinBonusItem() : StillBonusItem("dolphinBonusItem") {}
};

}  // namespace velmar
