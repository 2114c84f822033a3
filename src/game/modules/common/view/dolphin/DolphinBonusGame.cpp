/*
 * Supplies the shared bonus game with its Dolphin items and their fixed places.
 */
#include "modules/common/view/dolphin/DolphinBonusGame.h"

#include <array>

#include "modules/common/view/dolphin/DolphinBonusItem.h"

namespace velmar {

std::shared_ptr<ThemedBonusItem> DolphinBonusGame::makeItem(std::uint32_t) { return std::make_shared<DolphinBonusItem>(); }

// `index` counts from 0 and must stay below kItems; nothing checks it.
vp::Point DolphinBonusGame::itemPosition(std::uint32_t index) const {
    static constexpr std::array<vp::Point, kItems> kPlaces{{{85, 283}, {216, 427}, {422, 404}, {618, 416}, {738, 213}}};
    return kPlaces[index];
}

}  // namespace velmar
