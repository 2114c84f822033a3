/*
 * Supplies the items of the row and their places from a fixed table, whose gaps alternate between
 * 165 and 166; index must be below kItems.
 */
#include "modules/common/view/vampires/VampiresBonusGame.h"

#include <array>

#include "modules/common/view/vampires/VampiresBonusItem.h"

namespace velmar {

std::shared_ptr<ThemedBonusItem> VampiresBonusGame::makeItem(std::uint32_t) { return std::make_shared<VampiresBonusItem>(); }

vp::Point VampiresBonusGame::itemPosition(std::uint32_t index) const {
    static constexpr std::array<double, kItems> kX{84, 249, 415, 580, 746};
    return {kX[index], 438};
}

}  // namespace velmar
