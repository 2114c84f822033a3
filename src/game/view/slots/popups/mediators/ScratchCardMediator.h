#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class ServerDataService;

// Sends each pick of its scratch card as "getScratchResult" and reveals the
// answer, adding the value to the player's credits field; publishes the balance
// when the card leaves the screen.
class ScratchCardMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    std::shared_ptr<ApplicationModel> mainModel;
    std::shared_ptr<ServerDataService> dataService;
};

}  // namespace velmar
