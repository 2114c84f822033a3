/*
 * Sends analytics by calling JavaScript functions of the hosting page. Each operation packs its
 * arguments into a JSON array and goes through one helper, which drops the call when no page can
 * be reached. Init describes the player and starts the session, then registers a callback and asks
 * the page for the browser's position; the answer is checked and forwarded as the location. Events
 * get the current screen and slot added at the moment they are sent.
 */
#include "services/AnalyticsTrackerWeb.h"

#include <cmath>

#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "platform/ext/PageBridge.h"
#include "platform/mvc/Injector.h"

namespace velmar {

namespace {
using vp::Json;

// A finite number within [low, high], else none.
std::optional<double> numberIn(const Json& v, double low, double high) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // The finite check comes first, so even an upper bound of HUGE_VAL does not let infinity
    // through.
    if (!std::isfinite(d) || d < low || d > high) return std::nullopt;
    return d;
}
}  // namespace

AnalyticsTrackerWeb::AnalyticsTrackerWeb() = default;
AnalyticsTrackerWeb::~AnalyticsTrackerWeb() = default;

// Hides the non-virtual base method, so it must be called on this type for the bridge to be set.
void AnalyticsTrackerWeb::inject(vp::Injector& injector) {
    AnalyticsTrackerBase::inject(injector);
    bridge_ = injector.hasMapping<vp::PageBridge>() ? injector.get<vp::PageBridge>() : vp::hostPage();
}

void AnalyticsTrackerWeb::page(const std::string& fn, Json args) {
    // A call made while the bridge is unavailable is lost; nothing is queued for later.
    if (bridge_ && bridge_->available()) bridge_->call(fn, args);
}

void AnalyticsTrackerWeb::init() {
    describePlayerAndStartSession();
    page("FlurryAgent.setEventLoggingEnabled", Json::array({true}));

    // The lines below use the bridge directly, without the helper's check, so they need one that
    // exists and is available.
    if (!bridge_ || !bridge_->available()) return;
    // A second start replaces the callback of the first: one position, one call.
    locationCallback_ = bridge_->addCallback(LOCATION_CALLBACK, [this](const Json& args) { onPageLocation(args); });
    // The callback is registered before the page learns the object id and is asked for the
    // position, so a quick answer finds it.
    page("GeoLocationWrapper.init", Json::array({bridge_->objectId()}));
    page("GeoLocationWrapper.getLocation", Json::array());
}

void AnalyticsTrackerWeb::onPageLocation(const Json& args) {
    std::optional<double> latitude, longitude, accuracy;
    // The values come from the page and may be anything. [52.5, 13.4, 20] is passed on, while [95,
    // 13.4, 20] is dropped because its latitude exceeds 90. A wrong number of arguments leaves all
    // three empty and ends in the same warning.
    if (args.is_array() && args.size() == 3) {
        latitude = numberIn(args[0], -90, 90);
        longitude = numberIn(args[1], -180, 180);
        accuracy = numberIn(args[2], 0, HUGE_VAL);
    }
    if (!latitude || !longitude || !accuracy) {
        logger_.warn("the page's location call holds no position: ignored");
        return;
    }
    setLocation(*latitude, *longitude, *accuracy);
}

void AnalyticsTrackerWeb::startSession() { page("FlurryAgent.startSession", Json::array({apiKey(PLATFORM)})); }

void AnalyticsTrackerWeb::endSession() { page("FlurryAgent.endSession", Json::array()); }

void AnalyticsTrackerWeb::setAppVersion(const std::string& version) {
    page("FlurryAgent.setAppVersion", Json::array({version}));
}

void AnalyticsTrackerWeb::setUserId(const std::string& id) { page("FlurryAgent.setUserId", Json::array({id})); }

void AnalyticsTrackerWeb::setAge(int age) {
    // Remembered even when the page cannot be reached, so userCategory does not depend on the
    // bridge.
    userAge = age;
    page("FlurryAgent.setAge", Json::array({age}));
}

void AnalyticsTrackerWeb::setGender(bool isMale) {
    page("FlurryAgent.setGender", Json::array({rememberGender(isMale)}));
}

void AnalyticsTrackerWeb::setLocation(double latitude, double longitude, double accuracy) {
    page("FlurryAgent.setLocation", Json::array({latitude, longitude, accuracy}));
}

void AnalyticsTrackerWeb::logEvent(const std::string& name, const std::optional<Json>& parameters, bool timed) {
    // The timed flag travels as the third argument of the same page function, where the mobile
    // tracker calls a separate one.
    page("FlurryAgent.logEvent", Json::array({name, addBasicParameters(parameters), timed}));
}

void AnalyticsTrackerWeb::endTimedEvent(const std::string& name, const std::optional<Json>& parameters) {
    page("FlurryAgent.endTimedEvent", Json::array({name, addBasicParameters(parameters)}));
}

Json AnalyticsTrackerWeb::addBasicParameters(const std::optional<Json>& parameters) const {
    // Works on a copy, so the caller's map is unchanged. The basic keys are written afterwards and
    // replace entries of the same name.
    Json params = parameters && parameters->is_object() ? *parameters : Json::object();
    params["platform"] = PLATFORM;
    // Read at each call, so the end of a timed event can name another screen than its start if a
    // slot was opened or left in between. Without a model the screen is the lobby.
    const auto slot = model ? model->currentSlot : nullptr;
    if (slot) {
        params["screen"] = SLOT_GAME_SCREEN;
        // A slot without a name is reported with an empty one, so the key is present whenever a
        // slot is open.
        params["slotName"] = slot->slotName.value_or("");
        params["maxLinesCount"] = slot->maxLinesCount;
    } else {
        params["screen"] = LOBBY_SCREEN;
    }
    return params;
}

}  // namespace velmar
