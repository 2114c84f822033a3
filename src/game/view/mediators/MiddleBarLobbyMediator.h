#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class MiddleBarLobby;

// Opens the popups of the middle bar's buttons (the guest login prompt for a
// guest), relays the achievements and gift-list requests to the request hub and
// keeps the gift badge up to date.
class MiddleBarLobbyMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    MiddleBarLobby& bar() const;
    void onButton(vp::Event& e);

    std::shared_ptr<ApplicationModel> mainModel;
};

}  // namespace velmar
