#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class ILocalNotificationsService;
class IPushesNotificationService;
class MoneyMachine;

// Restarts the money machine on every model update, passes its collect to the
// lobby's request hub and its notification times to the device.
class MoneyMachineMediator : public vp::Mediator {
public:
    static constexpr const char* kMessage = "You got free Bonus Money. Collect it now!";
    static constexpr const char* kTitle = "Velmar Slots";
    static constexpr std::int64_t COLLECT_NOTICE_DELAY_MS = 210 * 60000;

    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

    int collectCounter = 0;

private:
    MoneyMachine& machine() const;
    void onCollect(vp::Event& e);

    std::shared_ptr<ApplicationModel> mainModel;
    std::shared_ptr<ILocalNotificationsService> localPusheService;
    std::shared_ptr<IPushesNotificationService> pushesNotificationsService;
};

}  // namespace velmar
