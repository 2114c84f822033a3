#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "services/AnalyticsTrackerBase.h"
#include "utils/Environment.h"

namespace vp {
class PageBridge;
}

namespace velmar {

// The web binding: every operation is a call of the hosting page's analytics agent
// through the page bridge, made only while the bridge is available. Events carry the
// basic parameters (platform, screen, the open slot) with their values as they are.
// The page reports the browser's position through the "setLocation" callback.
class AnalyticsTrackerWeb : public AnalyticsTrackerBase {
public:
    // The web build's platform key: it selects the API key and is the `platform` parameter.
    static constexpr const char* PLATFORM = Environment::FACEBOK_PLT;
    static constexpr const char* LOCATION_CALLBACK = "setLocation";

    AnalyticsTrackerWeb();
    ~AnalyticsTrackerWeb() override;
    // Uses the page bridge the injector binds, else the page that hosts the run.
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
    void gameSessionStarted(ServerEvent&) override {}
    void onPause() override {}
    void onResume() override {}

    // `parameters` (a missing map, or one that is no map, starts empty) with `platform`,
    // `screen` and, while a slot is open, its `slotName` and `maxLinesCount`.
    vp::Json addBasicParameters(const std::optional<vp::Json>& parameters) const;

private:
    void page(const std::string& fn, vp::Json args);
    // The page's "setLocation" call: latitude, longitude and accuracy, each checked.
    void onPageLocation(const vp::Json& args);

    std::shared_ptr<vp::PageBridge> bridge_;
    vp::ScopedConnection locationCallback_;
};

}  // namespace velmar
