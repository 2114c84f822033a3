#pragma once

#include <memory>

#include "platform/mvc/Command.h"

namespace vp {
class Injector;
class EventDispatcher;
}

namespace velmar {

// "ServerEvent.REQUEST": a request the player waits for locks the screen before it
// leaves; the background methods do not.
class ProcessServerRequestCommand : public vp::Command {
public:
    void inject(vp::Injector& in);
    void execute() override;

private:
    std::shared_ptr<vp::EventDispatcher> contextBus_;
};

}  // namespace velmar
