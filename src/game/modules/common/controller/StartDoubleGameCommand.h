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

// "SlotEvent.HAND_RESULT" (slot context bus, {index, step}): risks the pending win
// with "risk"; the sequencer takes the answer.
class StartDoubleGameCommand : public vp::Command {
public:
    void inject(vp::Injector& injector);
    void execute() override;

private:
    std::shared_ptr<ApplicationModel> model_;
    std::shared_ptr<SlotModel> slotModel_;
    std::shared_ptr<ServerDataService> dataService_;
};

}  // namespace velmar
