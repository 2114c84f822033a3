#pragma once

#include <cstdint>
#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class ServerDataService;

// Sends each pick of its scratch card as "getScratchResult" and reveals the
// answer to that pick, adding the value to the player's credits field; publishes
// the balance when the card leaves the screen.
class ScratchCardMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    std::shared_ptr<ApplicationModel> mainModel;
    std::shared_ptr<ServerDataService> dataService;
    std::uint64_t pick_ = 0;  // the ticket of the pick whose answer is out
};

}  // namespace velmar
