/*
 * Holds the analytics logic that does not depend on where events are sent. It sorts balances,
 * durations and ages into coarse groups, builds the popup and purchase events, and hands them to
 * the virtual logEvent and endTimedEvent of the concrete tracker. The player's data is read from
 * the application model at each call, while age, gender and session count are remembered in fields
 * that the concrete trackers fill.
 */
#include "services/AnalyticsTrackerBase.h"

#include <cmath>
#include <string_view>

#include "model/ApplicationModel.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "platform/mvc/Injector.h"
#include "services/ServerDataService.h"
#include "utils/Environment.h"
#include "velmar/AnalyticsKeys.h"

namespace velmar {

void AnalyticsTrackerBase::inject(vp::Injector& injector) {
    model = injector.get<ApplicationModel>();
    dataService = injector.get<ServerDataService>();
}

std::string AnalyticsTrackerBase::apiKey() { return apiKey(Environment::PLATFORM); }

std::string AnalyticsTrackerBase::apiKey(std::string_view platform) {
    // The platform must match a row exactly; the first match wins.
    for (const auto& [row, key] : build::kAnalyticsKeys)
        if (std::string_view(row) == platform) return key;
    return {};
}

// For example, 59999 credits give 30000, 1000 give 1000, and both 999 and 0 give 100.
std::uint32_t AnalyticsTrackerBase::balanceBucket(std::uint32_t credits) {
    for (std::uint32_t step : {3000000u, 1000000u, 500000u, 100000u, 60000u, 30000u, 15000u, 10000u, 5000u, 1000u})
        if (credits >= step) return step;
    return 100;
}

int AnalyticsTrackerBase::minuteBucket(std::int64_t durationMs) {
    // The division drops part minutes: 2699000 ms is 44 minutes, which falls to step 35. A
    // negative duration reaches no step and gives 0.
    const std::int64_t minutes = durationMs / 60000;
    for (int step : {60, 45, 35, 25, 15, 10, 5, 3, 1})
        if (minutes >= step) return step;
    return 0;
}

std::int64_t AnalyticsTrackerBase::dayCount(const vp::Json* milliseconds) {
    const double ms = milliseconds ? vp::json::toReal(milliseconds) : 0.0;
    // Infinity and NaN are stopped here, before the conversion to an integer. A day is 86400000
    // ms, so 172799999 ms still counts as 1 day.
    if (!std::isfinite(ms)) return 0;
    return vp::json::toMillis(ms) / 86400000;
}

std::string AnalyticsTrackerBase::userCategory() const {
    // Until both gender and age have been set the player falls under OTHERS. Age 35 itself is
    // inside the group.
    return userGender == "f" && userAge && *userAge >= 35 ? WOMEN_35_PLUS : OTHERS;
}

// The setters run before startSession, so the player is described when the session opens. Without
// a profile the id is empty and the age 0.
void AnalyticsTrackerBase::describePlayerAndStartSession() {
    auto p = profile();
    setAppVersion(Environment::CLIENT_VERSION);
    setUserId(p ? p->uid.value_or("") : std::string());
    setAge(p ? p->age() : 0);
    setGender(p && p->gender == "male");
    startSession();
}

const std::string& AnalyticsTrackerBase::rememberGender(bool isMale) {
    // Builds a one-character string in the field and returns a reference to it, valid until the
    // gender is set again.
    return userGender.emplace(1, isMale ? 'm' : 'f');
}

void AnalyticsTrackerBase::logPopupOpen(const std::string& popupName) {
    logEvent("openPopup", vp::Json{{"popupName", popupName}}, true);
}

void AnalyticsTrackerBase::logPopupClose(const std::string& popupName) {
    // The name must equal the one logPopupOpen used, since the timed event is ended by name.
    endTimedEvent("openPopup", vp::Json{{"popupName", popupName}});
}

void AnalyticsTrackerBase::logMoneyBuy(double amount) { logEvent("buyCoins", vp::Json{{"amount", amount}}); }

void AnalyticsTrackerBase::purchaseSuccess(const std::string& productId, const std::string& provider) {
    vp::Json params = {{"description", productId}, {"provider", provider}};
    addUserCommonParams(params);
    // The count stays 0 until a session answer fills it, and then no type is added.
    if (sessionsCount == 1) params["type"] = "new";
    logEvent("purchaseComplete", params);
}

void AnalyticsTrackerBase::startGameSession() {
    // Set when the request is made, not when it is answered; the mobile onResume checks it.
    isStarted = true;
    auto p = profile();
    dataService->startGameSession(p ? p->uid : Text());
}

void AnalyticsTrackerBase::addUserCommonParams(vp::Json& params) const {
    const auto& user = model->currentUser;
    // With no current user the level is 0 and the credits fall into the lowest bucket, 100.
    params["level"] = user ? user->level : 0u;
    params["category"] = userCategory();
    params["credits"] = balanceBucket(user ? user->credits : 0u);
}

std::shared_ptr<SocialDataVO> AnalyticsTrackerBase::profile() const {
    return model && model->currentUser ? model->currentUser->socialProfile : nullptr;
}

}  // namespace velmar
