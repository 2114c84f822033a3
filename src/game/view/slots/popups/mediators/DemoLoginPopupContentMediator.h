#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class FBService;

// Merges the guest into a social account on the prompt's login button and
// closes the prompt when the login completes.
class DemoLoginPopupContentMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    std::shared_ptr<FBService> fbService;
};

}  // namespace velmar
