#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class FBService;
class IStore;
class ServerDataService;

// Asks the server for the start settings, then offers the social login and the
// guest entry; closes its dialog when a login completes or the guest is chosen.
class LoginPopupContentMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    std::shared_ptr<ServerDataService> dataService;
    std::shared_ptr<ApplicationModel> mainModel;
    std::shared_ptr<FBService> fbService;
    std::shared_ptr<IStore> store;
};

}  // namespace velmar
