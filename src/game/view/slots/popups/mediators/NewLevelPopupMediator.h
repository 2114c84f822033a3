#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;

// Shows the slot that the new level unlocks: the first slot of the catalogue
// opened at that level.
class NewLevelPopupMediator : public vp::Mediator {
public:
    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    void checkNewGameUnlocked();
    std::shared_ptr<ApplicationModel> model;
};

}  // namespace velmar
