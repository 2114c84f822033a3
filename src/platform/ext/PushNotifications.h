#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vp {

// The device's push and local-notification extension.
class PushNotifications {
public:
    virtual ~PushNotifications() = default;
    // Notifications exist only on phones and tablets.
    virtual bool isSupported() const = 0;
    // One more notification; none is ever replaced or cancelled.
    virtual void sendLocalNotification(const std::string& message, std::int32_t fireUnixSeconds,
                                       const std::string& title, int recurrence = 0) = 0;
    virtual void setBadgeNumber(int number) = 0;
    // The outcome (a device token or a refusal) is reported to nobody.
    virtual void registerForPush(const std::string& projectId) = 0;
};

// The stand-in of the desktop and the tests: it records every call and, when a
// log file is named, appends each notification there as one JSON line.
class PushNotificationsStandIn final : public PushNotifications {
public:
    struct Config {
        std::string manufacturer;  // the device: supported when it names an Android or iOS device
        std::filesystem::path logFile;
    };
    struct Notification {
        std::string message;
        std::int32_t fireUnixSeconds = 0;
        std::string title;
        int recurrence = 0;
    };

    PushNotificationsStandIn() = default;
    explicit PushNotificationsStandIn(Config c) : config_(std::move(c)) {}
    // The variable names the log file.
    static Config configFromEnvironment(const char* logFileVariable, std::string manufacturer);

    bool isSupported() const override;
    void sendLocalNotification(const std::string& message, std::int32_t fireUnixSeconds, const std::string& title,
                               int recurrence = 0) override;
    void setBadgeNumber(int number) override { badges_.push_back(number); }
    void registerForPush(const std::string& projectId) override { registrations_.push_back(projectId); }

    const std::vector<Notification>& notifications() const { return notifications_; }
    // Every badge number set, in order.
    const std::vector<int>& badgeNumbers() const { return badges_; }
    const std::vector<std::string>& registrations() const { return registrations_; }

private:
    Config config_;
    std::vector<Notification> notifications_;
    std::vector<int> badges_;
    std::vector<std::string> registrations_;
};

}  // namespace vp
