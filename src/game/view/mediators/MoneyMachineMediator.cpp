/*
 * Links the money machine's view to the model, the context bus and the device's notifications. A
 * model update restarts the counter from the current user, while a collect is passed on and
 * followed by a scheduled notice. Either notification service may be absent, so each use is
 * checked.
 */
#include "view/mediators/MoneyMachineMediator.h"

#include "events/ModelEvent.h"
#include "mobile/notifications/ILocalNotificationsService.h"
#include "mobile/notifications/IPushesNotificationService.h"
#include "model/ApplicationModel.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Injector.h"
#include "utils/TimeSource.h"
#include "view/mediators/ApplicationMediator.h"
#include "view/slots/elements/MoneyMachine.h"

namespace velmar {

void MoneyMachineMediator::inject(vp::Injector& injector) {
    mainModel = injector.get<ApplicationModel>();
    localPusheService = optionalInstance<ILocalNotificationsService>(injector);
    pushesNotificationsService = optionalInstance<IPushesNotificationService>(injector);
}

MoneyMachine& MoneyMachineMediator::machine() const { return view<MoneyMachine>(); }

void MoneyMachineMediator::onRegister() {
    listen(bus(), ModelEvent::MODEL_UPDATED, [this](vp::Event&) { machine().startMoneyCounter(*mainModel->currentUser); });
    listen(machine(), SlotEvent::MONEY_MACHINE_COLLECT, this, &MoneyMachineMediator::onCollect);
    listen(machine(), SlotEvent::BONUS_COMPLETE_LOCAL_PUSH, [this](vp::Event& e) {
        const vp::Json* data = static_cast<SlotEvent&>(e).eventData.json();
        // pushTime is handed over unchanged as the notice time, whereas onCollect adds a delay to
        // the present time. A missing or non-numeric value schedules nothing.
        const vp::Json* at = data ? vp::json::find(*data, "pushTime") : nullptr;
        if (localPusheService && at && at->is_number())
            localPusheService->scheduleLocalPusheNotification(at->get<std::int64_t>(), kMessage, kTitle);
    });
    machine().initInstance();
}

void MoneyMachineMediator::onRemove() { machine().destroy(); }

void MoneyMachineMediator::onCollect(vp::Event& e) {
    dispatch(e);
    // The delay is 210 * 60000 = 12,600,000 ms, so the notice is due three and a half hours after
    // the collect.
    if (localPusheService) localPusheService->scheduleLocalPusheNotification(nowMillis() + COLLECT_NOTICE_DELAY_MS, kMessage, kTitle);
    // Permission is asked on every second collect: the first raises the counter from 0 to 1, the
    // second asks and sets it back to 0.
    if (collectCounter % 2 == 1) {
        if (pushesNotificationsService) pushesNotificationsService->requestPermissions();
        collectCounter = 0;
    } else {
        ++collectCounter;
    }
}

}  // namespace velmar
