#pragma once

#include <memory>

#include "platform/mvc/Command.h"

namespace vp {
class Injector;
class EventDispatcher;
}

namespace velmar {

class ApplicationModel;

// "SlotEvent.GET_INITIAL_DATA" (module bus): answers "SlotEvent.SET_INITIAL_DATA"
// with the player's credits and level.
class GetInitialDataCommand : public vp::Command {
public:
    void inject(vp::Injector& in);
    void execute() override;

private:
    std::shared_ptr<ApplicationModel> model_;
    std::shared_ptr<vp::EventDispatcher> moduleBus_;
};

}  // namespace velmar
