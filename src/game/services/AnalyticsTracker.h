#pragma once

#include <optional>
#include <string>

#include "platform/io/Json.h"

namespace velmar {

class ServerEvent;

// Usage analytics and the game server's game sessions. One binding per build.
// Parameter maps are JSON objects; a missing map is nullopt.
class AnalyticsTracker {
public:
    virtual ~AnalyticsTracker() = default;

    virtual void init() = 0;
    virtual void startSession() = 0;
    virtual void endSession() = 0;
    virtual void setAppVersion(const std::string& version) = 0;
    virtual void setUserId(const std::string& id) = 0;
    virtual void setAge(int age) = 0;
    virtual void setGender(bool isMale) = 0;
    virtual void setLocation(double latitude, double longitude, double accuracy) = 0;
    virtual void logEvent(const std::string& name, const std::optional<vp::Json>& parameters = std::nullopt,
                          bool timed = false) = 0;
    virtual void endTimedEvent(const std::string& name, const std::optional<vp::Json>& parameters = std::nullopt) = 0;
    virtual void logPopupOpen(const std::string& popupName) = 0;
    virtual void logPopupClose(const std::string& popupName) = 0;
    virtual void logMoneyBuy(double amount) = 0;
    virtual void purchaseSuccess(const std::string& productId, const std::string& provider) = 0;
    // Marks the session started and queues "startSession"; the answer goes to gameSessionStarted.
    virtual void startGameSession() = 0;
    // The whole "startSession" answer.
    virtual void gameSessionStarted(ServerEvent& answer) = 0;
    virtual void onPause() = 0;
    virtual void onResume() = 0;
};

}  // namespace velmar
