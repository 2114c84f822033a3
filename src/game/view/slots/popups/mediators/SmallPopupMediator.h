#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class SmallPopup;

// The small popup's close on the buses: "no connection" closes the slot machine,
// every other kind re-publishes the player's balance.
class SmallPopupMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;

protected:
    SmallPopup& popup() const;
    std::shared_ptr<ApplicationModel> model;

private:
    void onClose();
};

}  // namespace velmar
