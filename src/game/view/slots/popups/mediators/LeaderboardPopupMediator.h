#pragma once

#include "platform/mvc/Mediator.h"

namespace velmar {

// Fills its leaderboard from "SlotEvent.LEADERBOARD_DATA_RESULT".
class LeaderboardPopupMediator : public vp::Mediator {
public:
    void onRegister() override;
    void onRemove() override;
};

}  // namespace velmar
