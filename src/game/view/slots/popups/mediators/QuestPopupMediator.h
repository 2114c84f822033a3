#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class QuestPopup;

// Gives the quest popup the player's level and starts it; closing the popup of a
// freshly completed quest marks it seen, leaves the slot machine and shows the
// completion notice half a second later.
class QuestPopupMediator : public vp::Mediator {
public:
    static constexpr double NOTIFICATION_DELAY = 0.5;

    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    QuestPopup& popup() const;
    void closeHandler();

    std::shared_ptr<ApplicationModel> model;
};

}  // namespace velmar
