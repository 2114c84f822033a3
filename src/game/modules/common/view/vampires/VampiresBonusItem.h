#pragma once

#include "modules/common/view/ThemedBonusItem.h"

namespace velmar {

// A Vampires item, "vampireBonusItem1_mc" to "vampireBonusItem5_mc": a win runs
// from frame 5, a loss from frame 50, each stopped 0.7 s after it starts.
class VampiresBonusItem : public AnimatedBonusItem {
public:
    VampiresBonusItem() : AnimatedBonusItem("vampireBonusItem", 5, 50, 0.7) {}
};

}  // namespace velmar
