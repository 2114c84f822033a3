/*
 * Makes the same kind of item for every index and looks its place up unchecked in a table of five,
 * so the index must stay 0 to 4.
 */
#include "modules/common/view/aztec/AztecBonusGame.h"

#include <array>

#include "modules/common/view/aztec/AztecBonusItem.h"

namespace velmar {

std::shared_ptr<ThemedBonusItem> AztecBonusGame::makeItem(std::uint32_t) { return std::make_shared<AztecBonusItem>(); }

vp::Point AztecBonusGame::itemPosition(std::uint32_t index) const {
    static constexpr std::array<vp::Point, kItems> kPlaces{{{112, 396}, {380, 365}, {652, 396}, {269, 316}, {579, 316}}};
    return kPlaces[index];
}

}  // namespace velmar
