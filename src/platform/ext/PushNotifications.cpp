/*
 * Stands in for a device's local notifications by keeping them in memory and, when a log file is
 * configured, appending them there as JSON lines. Nothing is scheduled: the fire time is only
 * recorded. The configuration decides both the claimed support and the file.
 */
#include "platform/ext/PushNotifications.h"

#include <cstdlib>
#include <fstream>

#include "platform/core/BoundedRecord.h"
#include "platform/core/Log.h"
#include "platform/io/Json.h"

namespace vp {

namespace {
const Logger& logger() {
    static const Logger l("PushNotifications");
    return l;
}
}  // namespace

PushNotificationsStandIn::Config PushNotificationsStandIn::configFromEnvironment(const char* logFileVariable,
                                                                                 std::string manufacturer) {
    Config c;
    c.manufacturer = std::move(manufacturer);
    // An unset and an empty variable both leave the path empty, which turns file logging off.
    if (const char* file = std::getenv(logFileVariable); file && *file) c.logFile = file;
    return c;
}

bool PushNotificationsStandIn::isSupported() const {
    // A case-sensitive search anywhere in the text, so an empty manufacturer is unsupported.
    return config_.manufacturer.find("Android") != std::string::npos || config_.manufacturer.find("iOS") != std::string::npos;
}

void PushNotificationsStandIn::sendLocalNotification(const std::string& message, std::int32_t fireUnixSeconds,
                                                     const std::string& title, int recurrence) {
    // Recorded whatever isSupported() says, and before the file is touched.
    appendBounded(notifications_, {message, fireUnixSeconds, title, recurrence});
    logger().info("local notification at {} s: {}", fireUnixSeconds, title);
    if (config_.logFile.empty()) return;
    std::ofstream out(config_.logFile, std::ios::app);
    out << json::write(Json{{"fireUnixSeconds", fireUnixSeconds}, {"message", message}, {"title", title},
                            {"recurrence", recurrence}})
        << '\n';
    if (!out) logger().warn("notification log {} could not be written", config_.logFile.string());
}

}  // namespace vp
