/*
 * Turns analytics calls into JSON objects and passes them all through record. The three event
 * methods share one helper that adds the optional parameters, while setLocation builds its object
 * directly.
 */
#include "platform/ext/Analytics.h"

#include <cstdlib>
#include <fstream>

#include "platform/core/BoundedRecord.h"
#include "platform/core/Log.h"

namespace vp {

AnalyticsStandIn::Config AnalyticsStandIn::configFromEnvironment(const char* logFileVariable) {
    Config c;
    // An unset and an empty variable count the same: both leave the default config.
    if (const char* file = std::getenv(logFileVariable); file && *file) {
        c.supported = true;
        c.logFile = file;
    }
    return c;
}

void AnalyticsStandIn::setLocation(double latitude, double longitude, double horizontalAccuracy, double verticalAccuracy) {
    record({{"call", "setLocation"},
            {"latitude", latitude},
            {"longitude", longitude},
            {"horizontalAccuracy", horizontalAccuracy},
            {"verticalAccuracy", verticalAccuracy}});
}

void AnalyticsStandIn::logEvent(const std::string& name, const std::optional<Json>& parameters) {
    event("logEvent", name, parameters);
}
void AnalyticsStandIn::startTimedEvent(const std::string& name, const std::optional<Json>& parameters) {
    event("startTimedEvent", name, parameters);
}
void AnalyticsStandIn::endTimedEvent(const std::string& name, const std::optional<Json>& parameters) {
    event("endTimedEvent", name, parameters);
}

void AnalyticsStandIn::event(const char* call, const std::string& name, const std::optional<Json>& parameters) {
    Json line = {{"call", call}, {"name", name}};
    // A missing map leaves the key out, so the log tells it apart from an empty object.
    if (parameters) line["parameters"] = *parameters;
    record(std::move(line));
}

void AnalyticsStandIn::record(Json call) {
    if (!config_.logFile.empty()) {
        std::ofstream out(config_.logFile, std::ios::app);
        out << json::write(call) << '\n';
        // A failed open also leaves the stream in a failed state, so this one test covers opening
        // and writing.
        if (!out) {
            static const Logger logger("AnalyticsStandIn");
            logger.warn("analytics log {} could not be written", config_.logFile.string());
        }
    }
    // Comes last because it moves call, which the file write still reads. The call is kept even if
    // the log failed.
    appendBounded(calls_, std::move(call));
}

}  // namespace vp
