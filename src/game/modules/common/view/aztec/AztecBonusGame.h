#pragma once

#include "modules/common/view/ThemedBonusGame.h"

namespace velmar {

// The Aztec bonus game: five idols in a zig-zag whose numbers do not run left to
// right (left to right: 1, 4, 2, 5, 3; 4 and 5 stand highest); no round markers.
class AztecBonusGame : public ThemedBonusGame {
protected:
    std::shared_ptr<ThemedBonusItem> makeItem(std::uint32_t index) override;
    vp::Point itemPosition(std::uint32_t index) const override;
};

}  // namespace velmar
