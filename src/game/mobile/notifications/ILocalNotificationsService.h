#pragma once

#include <cstdint>
#include <string>

namespace velmar {

// Local notifications, the icon badge and push registration.
class ILocalNotificationsService {
public:
    virtual ~ILocalNotificationsService() = default;
    // `dateMillis`: the fire time in milliseconds since the epoch. Each call adds one.
    virtual void scheduleLocalPusheNotification(std::int64_t dateMillis, const std::string& message,
                                                const std::string& title = "") = 0;
    virtual void resetBadge() = 0;
    virtual void registration() = 0;
};

}  // namespace velmar
