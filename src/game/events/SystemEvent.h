#pragma once

#include <array>
#include <string>

#include "events/AppEvent.h"

namespace velmar {

// Screen lock requests on the main context bus.
class SystemEvent : public AppEventT<SystemEvent> {
public:
    static constexpr const char* kClassName = "SystemEvent";

    static constexpr const char* RESTART_APP = "SystemEvent.RESTART_APP";
    static constexpr const char* LOCK_APP = "SystemEvent.LOCK_APP";
    static constexpr const char* UNLOCK_APP = "SystemEvent.UNLOCK_APP";
    static constexpr const char* FULL_UNLOCK_APP = "SystemEvent.FULL_UNLOCK_APP";

    // Every type, in the order of the class.
    static constexpr std::array<const char*, 4> kTypes = {
        RESTART_APP,
        LOCK_APP,
        UNLOCK_APP,
        FULL_UNLOCK_APP,
    };

    explicit SystemEvent(std::string type, EventData eventData = {}, bool bubbles = false, bool cancelable = false)
        : AppEventT(std::move(type), std::move(eventData), bubbles, cancelable) {}
};

}  // namespace velmar
