#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class ServerDataService;
struct ShortCoinOffer;
class SlotSelector;

// Fills the carousel from the model on every update, relays a playable tile's
// selection to the context bus and answers a locked tile with the short coin offer.
class SlotSelectorMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    SlotSelector& selector() const;
    void onLockedSlot(vp::Event& e);

    std::shared_ptr<ApplicationModel> appModel;
    std::shared_ptr<ServerDataService> dataService;
    std::shared_ptr<ShortCoinOffer> shortCoinOffer;
};

}  // namespace velmar
