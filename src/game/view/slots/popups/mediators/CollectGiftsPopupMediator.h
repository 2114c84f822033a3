#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;

// Fills its gift list from "PopupEvent.GIFTS_LIST_RESPONSE", passes collect and
// remove on to the lobby, and publishes the balance when the popup goes.
class CollectGiftsPopupMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    std::shared_ptr<ApplicationModel> mainModel;
};

}  // namespace velmar
