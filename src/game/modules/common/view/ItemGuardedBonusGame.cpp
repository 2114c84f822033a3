/*
 * Turns an item's own select event into a reported pick, using the position fixed at wiring time.
 */
#include "modules/common/view/ItemGuardedBonusGame.h"

#include "modules/common/events/SlotEvent.h"
#include "modules/common/view/ThemedBonusItem.h"

namespace velmar {

bool ItemGuardedBonusGame::picksEnabled() const {
    for (const auto& item : _bonusItemArray) {
        if (item->armed()) return true;
    }
    return false;
}

void ItemGuardedBonusGame::wireItem(const std::shared_ptr<ThemedBonusItem>& item, std::uint32_t index) {
    itemListeners() += item->addEventListener(SlotEvent::BONUS_CARD_SELECT, [this, index](vp::Event&) { itemClickHandler(index); });
}

void ItemGuardedBonusGame::itemClickHandler(std::uint32_t index) {
    // Disarming comes before the report, so listeners reacting to the pick already find every item
    // closed.
    for (auto& item : _bonusItemArray) item->setClickEnabled(false);
    reportPick(index);
}

}  // namespace velmar
