/*
 * Creates the gates for the base game, ignoring the index because a gate gets its number in its
 * own initInstance.
 */
#include "modules/common/view/gladiator/GladiatorBonusGame.h"

#include "modules/common/view/gladiator/GladiatorBonusItem.h"

namespace velmar {

std::shared_ptr<ThemedBonusItem> GladiatorBonusGame::makeItem(std::uint32_t) { return std::make_shared<GladiatorBonusItem>(); }

}  // namespace velmar
