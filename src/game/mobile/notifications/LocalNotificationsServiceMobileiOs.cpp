/*
 * Passes notifications, badge changes and push registration to the device's push extension.
 * inject() must run before the other instance methods, which use extension_ without a null test.
 * The store is optional: without it only registration is skipped.
 */
#include "mobile/notifications/LocalNotificationsServiceMobileiOs.h"

#include <algorithm>
#include <limits>

#include "mobile/IStore.h"
#include "platform/ext/PushNotifications.h"
#include "platform/mvc/Injector.h"
#include "utils/GameSettings.h"

namespace velmar {

void LocalNotificationsServiceMobileiOs::inject(vp::Injector& injector) {
    if (injector.hasMapping<vp::PushNotifications>()) extension_ = injector.get<vp::PushNotifications>();
    else
        extension_ = std::make_shared<vp::PushNotificationsStandIn>(vp::PushNotificationsStandIn::configFromEnvironment(
            GameSettings::kNotificationsLogVariable, GameSettings::current().manufacturer));
    if (injector.hasMapping<IStore>()) store_ = injector.get<IStore>();
}

std::int32_t LocalNotificationsServiceMobileiOs::fireSeconds(std::int64_t dateMillis) {
    std::int64_t seconds = dateMillis / 1000;
    // Division truncates toward zero, so a date before the epoch with a remainder moves down one
    // second: -1500 gives -1 and then -2, while -2000 stays at -2.
    if (dateMillis % 1000 < 0) --seconds;
    // A date past the 32-bit range in 2038 is held at 2147483647 instead of turning negative.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void LocalNotificationsServiceMobileiOs::scheduleLocalPusheNotification(std::int64_t dateMillis,
                                                                        const std::string& message,
                                                                        const std::string& title) {
    if (extension_->isSupported()) extension_->sendLocalNotification(message, fireSeconds(dateMillis), title, 0);
}

void LocalNotificationsServiceMobileiOs::resetBadge() {
    if (!extension_->isSupported()) return;
    // Going through 1 makes the 0 a change of value even when the badge already read 0.
    extension_->setBadgeNumber(1);
    extension_->setBadgeNumber(0);
}

void LocalNotificationsServiceMobileiOs::registration() {
    // store_ is tested because inject() leaves it null when no IStore is mapped.
    if (extension_->isSupported() && store_ && store_->isAndroid()) extension_->registerForPush(store_->bundleID());
}

}  // namespace velmar
