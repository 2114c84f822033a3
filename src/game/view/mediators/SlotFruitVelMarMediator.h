#pragma once

#include "platform/mvc/Mediator.h"

namespace velmar {

// Starts its page as it reaches the stage and ends it as it leaves.
class SlotFruitVelMarMediator : public vp::Mediator {
public:
    void onRegister() override;
    void onRemove() override;
};

}  // namespace velmar
