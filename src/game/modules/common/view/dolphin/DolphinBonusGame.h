#pragma once

#include "modules/common/view/ThemedBonusGame.h"

namespace velmar {

// The Dolphin bonus game: five shells in a bowl (items 1 and 5 high at the ends),
// round markers `star1_mc` to `star5_mc`.
class DolphinBonusGame : public ThemedBonusGame {
protected:
    std::shared_ptr<ThemedBonusItem> makeItem(std::uint32_t index) override;
    vp::Point itemPosition(std::uint32_t index) const override;
    std::string markerName(std::uint32_t round) const override { return "star" + std::to_string(round) + "_mc"; }
};

}  // namespace velmar
