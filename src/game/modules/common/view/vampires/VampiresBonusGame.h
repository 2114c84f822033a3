#pragma once

#include "modules/common/view/ThemedBonusGame.h"

namespace velmar {

// The Vampires bonus game: five items in one row, round markers `heart1_mc` to
// `heart5_mc`. It is the pattern with nothing added.
class VampiresBonusGame : public ThemedBonusGame {
protected:
    std::shared_ptr<ThemedBonusItem> makeItem(std::uint32_t index) override;
    vp::Point itemPosition(std::uint32_t index) const override;
    std::string markerName(std::uint32_t round) const override { return "heart" + std::to_string(round) + "_mc"; }
};

}  // namespace velmar
