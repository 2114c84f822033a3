#pragma once

#include "modules/common/view/ItemGuardedBonusGame.h"

namespace velmar {

// The Gladiator bonus game: five gates in a row high on the arena wall, each a
// chain and a gate that run together and guard the picks themselves; no round
// markers.
class GladiatorBonusGame : public ItemGuardedBonusGame {
protected:
    std::shared_ptr<ThemedBonusItem> makeItem(std::uint32_t index) override;
    vp::Point itemPosition(std::uint32_t index) const override { return {84 + 172.0 * index, 150}; }
};

}  // namespace velmar
