/*
 * Sends analytics to a device extension and measures game sessions across pauses and restarts.
 * Init asks once whether the extension works here; until then, and on devices where it does not,
 * the sending methods do nothing. Pause and session-start times are kept in local stores, so they
 * outlive the process. A long enough pause makes onResume request a new game session, and its
 * answer reaches gameSessionStarted, which reports the previous session's length from the stored
 * times and then records the new start.
 */
#include "services/AnalyticsTrackerMobile.h"

#include <cmath>
#include <exception>

#include "events/ServerEvent.h"
#include "model/vo/SocialDataVO.h"
#include "platform/ext/Analytics.h"
#include "utils/GameSettings.h"
#include "platform/io/KeyValueStore.h"
#include "platform/mvc/Injector.h"
#include "utils/TimeSource.h"

namespace velmar {

AnalyticsTrackerMobile::AnalyticsTrackerMobile() = default;
AnalyticsTrackerMobile::~AnalyticsTrackerMobile() = default;

// The base method is not virtual: calling inject through a base reference would leave the
// extension unset, and init dereferences it.
void AnalyticsTrackerMobile::inject(vp::Injector& injector) {
    AnalyticsTrackerBase::inject(injector);
    if (injector.hasMapping<vp::Analytics>()) extension_ = injector.get<vp::Analytics>();
    else extension_ = std::make_shared<vp::AnalyticsStandIn>(vp::AnalyticsStandIn::configFromEnvironment(GameSettings::kAnalyticsLogVariable));
}

void AnalyticsTrackerMobile::init() {
    // Has to be set before the player is described, because each setter checks it.
    supported_ = extension_->isSupported();
    if (!supported_) {
        logger_.info("analytics is not supported on this device");
        return;
    }
    // An exception ends the description at the failing step; it is logged and startup goes on
    // without the rest.
    try {
        describePlayerAndStartSession();
    } catch (const std::exception& e) {
        logger_.error("{}", vp::json::write(vp::Json{{"error", e.what()}}));
    }
}

void AnalyticsTrackerMobile::startSession() {
    if (!supported_) return;
    // The continue time is given before the session starts, and event logging is switched on
    // before the location event is sent.
    extension_->setSessionContinueSeconds(CONTINUE_SESSION_TIME);
    extension_->startSession(apiKey());
    extension_->setEventLoggingEnabled(true);
    // The location record goes as it is, not as text.
    auto p = profile();
    // Goes straight to the extension, since this class's logEvent would turn the values into text.
    extension_->logEvent("location", p && !p->location.is_null() ? std::optional<vp::Json>(p->location) : std::nullopt);
}

void AnalyticsTrackerMobile::endSession() {
    if (supported_) extension_->endSession();
}

void AnalyticsTrackerMobile::setAppVersion(const std::string& version) {
    if (supported_) extension_->setAppVersion(version);
}

void AnalyticsTrackerMobile::setUserId(const std::string& id) {
    if (supported_) extension_->setUserId(id);
}

void AnalyticsTrackerMobile::setAge(int age) {
    if (!supported_) return;
    // Remembered only on a supported device, so elsewhere userCategory stays at OTHERS.
    userAge = age;
    extension_->setUserAge(age);
}

void AnalyticsTrackerMobile::setGender(bool isMale) {
    if (supported_) extension_->setUserGender(rememberGender(isMale));
}

void AnalyticsTrackerMobile::setLocation(double latitude, double longitude, double accuracy) {
    // The one accuracy value fills both of the extension's last two arguments.
    if (supported_) extension_->setLocation(latitude, longitude, accuracy, accuracy);
}

void AnalyticsTrackerMobile::logEvent(const std::string& name, const std::optional<vp::Json>& parameters, bool timed) {
    if (!supported_) return;
    // A timed event stays open until endTimedEvent is called with the same name.
    if (timed) extension_->startTimedEvent(name, convertParams(parameters));
    else extension_->logEvent(name, convertParams(parameters));
}

void AnalyticsTrackerMobile::endTimedEvent(const std::string& name, const std::optional<vp::Json>& parameters) {
    if (supported_) extension_->endTimedEvent(name, convertParams(parameters));
}

std::optional<vp::Json> AnalyticsTrackerMobile::convertParams(const std::optional<vp::Json>& parameters) {
    if (!parameters || !parameters->is_object() || parameters->empty()) return std::nullopt;
    vp::Json converted = vp::Json::object();
    // A number such as 5 is sent as "5"; a value that has no text form is sent as "null".
    for (const auto& [key, value] : parameters->items()) converted[key] = vp::json::toText(&value).value_or("null");
    return converted;
}

// Runs when the server has answered a session request. The count is stored first, because
// purchaseSuccess reads it later to mark new players.
void AnalyticsTrackerMobile::gameSessionStarted(ServerEvent& answer) {
    const vp::Json* data = answer.serverData.json();
    sessionsCount = data ? vp::json::intField(*data, "sessionsCount") : 0;
    const std::int64_t days = dayCount(vp::json::find(data, "timeFormLastVisit"));

    // Only the first and second sessions send this extra event; the second also tells how many
    // days passed since the last visit.
    if (sessionsCount == 1) {
        logEvent("sessionUserInfo", vp::Json{{"type", "new"}, {"category", userCategory()}});
    } else if (sessionsCount == 2) {
        logEvent("sessionUserInfo", vp::Json{{"type", "retained"}, {"category", userCategory()}, {"retentionAfter", days}});
    }

    vp::Json started = vp::Json::object();
    addUserCommonParams(started);
    const auto paused = storedTime(PAUSE_STORE);
    const auto previousStart = storedTime(SESSION_STARTED_STORE);
    // Needs both times, so a first run sends no duration. A pause 1500000 ms after the stored
    // start is 25 minutes and is sent as 25.
    if (paused && previousStart) started["previousDuration"] = minuteBucket(*paused - *previousStart);
    // A return within the same 24 hours counts as 0 days and is left out.
    if (days != 0) started["restartAfter"] = days;
    logEvent("sessionStarted", started);

    // Written last: the previous start had to be read above before this replaces it.
    storeTime(SESSION_STARTED_STORE, nowMillis());
}

void AnalyticsTrackerMobile::onPause() { storeTime(PAUSE_STORE, nowMillis()); }

void AnalyticsTrackerMobile::onResume() {
    const auto paused = storedTime(PAUSE_STORE);
    // Without a stored pause, or before any session was requested, there is nothing to renew.
    if (!paused || !isStarted) return;
    const std::int64_t seconds = (nowMillis() - *paused) / 1000;
    // Whole seconds are compared and the limit itself still continues: 180999 ms gives 180 and
    // keeps the session, 181000 ms gives 181 and opens a new one. A clock set back gives a
    // negative value and keeps it too.
    if (seconds > CONTINUE_SESSION_TIME) startGameSession();
}

std::optional<std::int64_t> AnalyticsTrackerMobile::storedTime(const char* store) {
    const auto kv = vp::KeyValueStore::open(store);
    const vp::Json* value = kv->get(TIME_FIELD);
    // A missing, non-numeric or non-finite entry counts as no time, so a damaged store only drops
    // the duration or the renewal.
    if (!value || !value->is_number()) return std::nullopt;
    const double ms = vp::json::toReal(value);
    if (!std::isfinite(ms)) return std::nullopt;
    return vp::json::toMillis(ms);
}

void AnalyticsTrackerMobile::storeTime(const char* store, std::int64_t ms) {
    auto kv = vp::KeyValueStore::open(store);
    kv->set(TIME_FIELD, ms);
    // Written out at once, because the system may end a paused app without further notice.
    kv->flush();  // a failure is logged by the store
}

}  // namespace velmar
