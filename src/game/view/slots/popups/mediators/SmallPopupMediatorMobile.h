#pragma once

#include <memory>

#include "view/slots/popups/mediators/SmallPopupMediator.h"

namespace velmar {

class IStore;
class ServerDataService;

// The device build's small-popup mediator: the rate and update requests open the
// store's pages, and a popup leaving the display asks the server for the player's data.
class SmallPopupMediatorMobile : public SmallPopupMediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    std::shared_ptr<IStore> store;
    std::shared_ptr<ServerDataService> dataService;
};

}  // namespace velmar
