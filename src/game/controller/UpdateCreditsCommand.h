#pragma once

#include <memory>

#include "platform/mvc/Command.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;

// "SlotEvent.UPDATE_CREDITS_INFO" (module bus): the player's credits become the payload.
class UpdateCreditsCommand : public vp::Command {
public:
    void inject(vp::Injector& in);
    void execute() override;

private:
    std::shared_ptr<ApplicationModel> model_;
};

}  // namespace velmar
