#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/mvc/Mediator.h"

namespace vp {
class DisplayObject;
class Injector;
}  // namespace vp

namespace velmar {

class ApplicationModel;
class IVirtualMoneyService;
class ServerDataService;

// Lists the offer walls that work in this build, opens the one tapped and, when
// the popup closes after a wall was opened, asks for the player's fresh data.
class FreeCoinsOffersPopupMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

    bool needUpdate = false;

private:
    std::shared_ptr<ApplicationModel> model;
    std::shared_ptr<ServerDataService> dataService;
    std::vector<std::pair<std::shared_ptr<IVirtualMoneyService>, const char*>> services;
    std::map<const vp::DisplayObject*, std::shared_ptr<IVirtualMoneyService>> btnsToServices;
};

}  // namespace velmar
