#pragma once

#include "platform/mvc/Mediator.h"

namespace velmar {

// Stops the top panel's coin at its still frame when it reaches the stage.
class MoneyIconMediator : public vp::Mediator {
public:
    void onRegister() override;
};

}  // namespace velmar
