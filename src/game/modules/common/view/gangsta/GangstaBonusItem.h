#pragma once

#include "modules/common/view/ThemedBonusItem.h"

namespace velmar {

// A Gangsta item, "gangstaBonusItem1_mc" to "gangstaBonusItem5_mc": frame 3 won,
// frame 4 lost, both still.
class GangstaBonusItem : public StillBonusItem {
public:
    GangstaBonusItem() : StillBonusItem("gangstaBonusItem") {}
};

}  // namespace velmar
