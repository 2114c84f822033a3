#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;

// Builds its reel from the open slot's movies when it reaches the screen.
class RollMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    std::shared_ptr<ApplicationModel> model;
};

}  // namespace velmar
