#pragma once

#include "platform/mvc/Mediator.h"

namespace velmar {

class RollsContainer;

// Connects the reels to the module bus: stops them on the sequencer's result,
// blinks the symbols of each winning line, reports the stop and turns a
// downward swipe into a spin request.
class RollsContainerMediator : public vp::Mediator {
public:
    void onRegister() override;
    void onRemove() override;

private:
    RollsContainer& rolls() const;
};

}  // namespace velmar
