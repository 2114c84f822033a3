#pragma once

#include "modules/common/view/ThemedBonusItem.h"

namespace velmar {

// An Aztec item, "aztecBonusItem1_mc" to "aztecBonusItem5_mc": a win runs from
// frame 5, a loss from frame 50, each stopped 0.7 s after it starts.
class AztecBonusItem : public AnimatedBonusItem {
public:
    AztecBonusItem() : AnimatedBonusItem("aztecBonusItem", 5, 50, 0.7) {}
};

}  // namespace velmar
