#pragma once

#include <array>
#include <string>

#include "events/AppEvent.h"

namespace velmar {

// The stage is ready; a friend invitation is asked for.
class ViewEvent : public AppEventT<ViewEvent> {
public:
    static constexpr const char* kClassName = "ViewEvent";

    static constexpr const char* STAGE_INFO_IS_READY = "ViewEvent.STAGE_INFO_IS_READY";
    static constexpr const char* FRIEND_INVITE_REQUEST = "ViewEvent.FRIEND_INVITE_REQUEST";

    // Every type, in the order of the class.
    static constexpr std::array<const char*, 2> kTypes = {
        STAGE_INFO_IS_READY,
        FRIEND_INVITE_REQUEST,
    };

    explicit ViewEvent(std::string type, EventData eventData = {}, bool bubbles = false, bool cancelable = false)
        : AppEventT(std::move(type), std::move(eventData), bubbles, cancelable) {}
};

}  // namespace velmar
