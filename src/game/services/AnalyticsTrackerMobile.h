#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "services/AnalyticsTrackerBase.h"

namespace vp {
class Analytics;
}

namespace velmar {

// The device binding: events go to the native analytics extension (the desktop
// stand-in unless the injector maps one); the game-session times live in the local
// stores "sessionStartedDate" and "pauseDate" (field "startTime", ms since the epoch).
class AnalyticsTrackerMobile : public AnalyticsTrackerBase {
public:
    static constexpr const char* SESSION_STARTED_STORE = "sessionStartedDate";
    static constexpr const char* PAUSE_STORE = "pauseDate";
    static constexpr const char* TIME_FIELD = "startTime";

    AnalyticsTrackerMobile();
    ~AnalyticsTrackerMobile() override;
    void inject(vp::Injector& injector);

    void init() override;
    void startSession() override;
    void endSession() override;
    void setAppVersion(const std::string& version) override;
    void setUserId(const std::string& id) override;
    void setAge(int age) override;
    void setGender(bool isMale) override;
    void setLocation(double latitude, double longitude, double accuracy) override;
    void logEvent(const std::string& name, const std::optional<vp::Json>& parameters = std::nullopt,
                  bool timed = false) override;
    void endTimedEvent(const std::string& name, const std::optional<vp::Json>& parameters = std::nullopt) override;
    void gameSessionStarted(ServerEvent& answer) override;
    void onPause() override;
    void onResume() override;

    // Every value as text; a missing or empty map is no map.
    static std::optional<vp::Json> convertParams(const std::optional<vp::Json>& parameters);

private:
    static std::optional<std::int64_t> storedTime(const char* store);
    static void storeTime(const char* store, std::int64_t ms);

    std::shared_ptr<vp::Analytics> extension_;
    bool supported_ = false;  // known once init has asked the extension
};

}  // namespace velmar
