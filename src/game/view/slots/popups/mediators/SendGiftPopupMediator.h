#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;

// Fills its send-gift list with the friends the model offers and, on send,
// records the send times and passes the chosen ids to the lobby.
class SendGiftPopupMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    std::shared_ptr<ApplicationModel> mainModel;
};

}  // namespace velmar
