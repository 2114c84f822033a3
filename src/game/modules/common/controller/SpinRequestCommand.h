#pragma once

#include <memory>

#include "platform/mvc/Command.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class SlotModel;
class ServerDataService;

// "SlotEvent.SPIN" (module bus, a SpinRequestVO): keeps the lines and stake in the
// slot model and asks the server for "basic". The first spin of a visit goes out
// behind "setActiveSession" (the server client keeps that rule).
class SpinRequestCommand : public vp::Command {
public:
    void inject(vp::Injector& injector);
    void execute() override;

private:
    std::shared_ptr<ApplicationModel> model_;
    std::shared_ptr<SlotModel> slotModel_;
    std::shared_ptr<ServerDataService> dataService_;
};

}  // namespace velmar
