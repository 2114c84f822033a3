#pragma once

#include "modules/common/view/ThemedBonusItem.h"

namespace velmar {

// An Orcs chest, "orcsBonusSymbol1_mc" to "orcsBonusSymbol5_mc", each look a
// still frame: 1 idle, 2 hover, 3 won, 4 lost.
class OrcsBonusChest : public StillBonusItem {
public:
    OrcsBonusChest() : StillBonusItem("orcsBonusSymbol") {}
};

}  // namespace velmar
