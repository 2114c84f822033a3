/*
 * Defines the event that announces profiles and the user's logout, with the profile data in one
 * untyped payload. The template base supplies clone() and the log text; a clone of a JSON or
 * record payload shares the data instead of copying it.
 */
#pragma once

#include <array>
#include <string>

#include "events/AppEvent.h"

namespace velmar {

// Profiles announced by the identity services.
class SocialDataEvent : public AppEventT<SocialDataEvent> {
public:
    static constexpr const char* kClassName = "SocialDataEvent";

    static constexpr const char* APP_USER_LOGOUT = "SocialDataEvent.APP_USER_LOGOUT";
    static constexpr const char* APP_USER_PROFILE_READY = "SocialDataEvent.APP_USER_PROFILE_READY";
    static constexpr const char* USER_PROFILE_READY = "SocialDataEvent.USER_PROFILE_READY";
    static constexpr const char* MULT_USERS_PROFILES_READY = "SocialDataEvent.MULT_USERS_PROFILES_READY";

    // Every type, in the order of the class.
    static constexpr std::array<const char*, 4> kTypes = {
        APP_USER_LOGOUT,
        APP_USER_PROFILE_READY,
        USER_PROFILE_READY,
        MULT_USERS_PROFILES_READY,
    };

    // Without further arguments the event has no payload, does not bubble and cannot be cancelled.
    explicit SocialDataEvent(std::string type, EventData eventData = {}, bool bubbles = false, bool cancelable = false)
        : AppEventT(std::move(type), std::move(eventData), bubbles, cancelable) {}
};

}  // namespace velmar
