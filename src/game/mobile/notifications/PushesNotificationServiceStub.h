#pragma once

#include "mobile/notifications/IPushesNotificationService.h"

namespace velmar {

// Bound in every build: both requests do nothing.
class PushesNotificationServiceStub : public IPushesNotificationService {
public:
    void registerDevice() override {}
    void requestPermissions() override {}
};

}  // namespace velmar
