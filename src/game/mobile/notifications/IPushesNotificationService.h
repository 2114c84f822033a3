/*
 * Separates registering a device for pushes from requesting permissions, behind one interface.
 */
#pragma once

namespace velmar {

class IPushesNotificationService {
public:
    virtual ~IPushesNotificationService() = default;
    virtual void registerDevice() = 0;
    virtual void requestPermissions() = 0;
};

}  // namespace velmar
