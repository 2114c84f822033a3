#pragma once

#include <memory>

#include "platform/mvc/Command.h"

namespace vp {
class Injector;
class EventDispatcher;
}

namespace velmar {

class ServerDataService;

// "ServerEvent.ERROR": unlocks; a failure with a non-zero code shows the
// "no connection" popup, whose close empties the request queue, locks the screen
// and closes the slot game (whose "userInfo" answer lifts that lock).
class ProcessServerErrorCommand : public vp::Command {
public:
    void inject(vp::Injector& in);
    void execute() override;

    std::shared_ptr<ServerDataService> dataAccessor;

private:
    std::shared_ptr<vp::EventDispatcher> contextBus_;
};

}  // namespace velmar
