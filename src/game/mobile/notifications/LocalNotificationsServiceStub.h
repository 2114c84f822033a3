/*
 * Satisfies the local notifications interface with empty overrides, so scheduling, badge resets
 * and registration have no effect.
 */
#pragma once

#include "mobile/notifications/ILocalNotificationsService.h"

namespace velmar {

class LocalNotificationsServiceStub : public ILocalNotificationsService {
public:
    void scheduleLocalPusheNotification(std::int64_t, const std::string&, const std::string& = "") override {}
    void resetBadge() override {}
    void registration() override {}
};

}  // namespace velmar
