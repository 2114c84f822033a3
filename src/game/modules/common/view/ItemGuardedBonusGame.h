#pragma once

#include "modules/common/view/ThemedBonusGame.h"

namespace velmar {

// A themed bonus game whose items take their own pointer input: each item sets
// its own hover look and reports its pick with "SlotEvent.BONUS_CARD_SELECT".
// The view listens for that event only, disarms all five items on it and passes
// the pick on. The items' arming flags are the only guard; the view gives the
// items no hand cursor and keeps no pick flag of its own.
class ItemGuardedBonusGame : public ThemedBonusGame {
public:
    // While any item is armed.
    bool picksEnabled() const override;

protected:
    void wireItem(const std::shared_ptr<ThemedBonusItem>& item, std::uint32_t index) override;
    void itemClickHandler(std::uint32_t index) override;
    void itemOverHandler(std::uint32_t) override {}
    void itemOutHandler(std::uint32_t) override {}
};

}  // namespace velmar
