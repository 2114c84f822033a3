#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mobile/notifications/ILocalNotificationsService.h"

namespace vp {
class Injector;
class PushNotifications;
}  // namespace vp

namespace velmar {

class IStore;

// The device build's local notifications over the device's push extension (the
// injector's vp::PushNotifications, else the desktop stand-in). On a device the
// extension does not support every call does nothing.
class LocalNotificationsServiceMobileiOs : public ILocalNotificationsService {
public:
    void inject(vp::Injector& injector);

    void scheduleLocalPusheNotification(std::int64_t dateMillis, const std::string& message,
                                        const std::string& title = "") override;
    // The badge number goes to 1 and then to 0, whatever it read.
    void resetBadge() override;
    // Push registration on an Android device, with the bundle id as project id.
    void registration() override;

    // The fire time the extension takes: whole seconds since the epoch (the second at
    // or below the date), held within its signed 32 bits so far dates never wrap.
    static std::int32_t fireSeconds(std::int64_t dateMillis);

    const std::shared_ptr<vp::PushNotifications>& extension() const { return extension_; }

private:
    std::shared_ptr<vp::PushNotifications> extension_;
    std::shared_ptr<IStore> store_;
};

}  // namespace velmar
