#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/Json.h"

namespace vp {

// The device's usage-analytics extension. Parameter maps are JSON objects (text
// values as a rule); a missing map is nullopt.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual bool isSupported() const = 0;
    virtual void setSessionContinueSeconds(int seconds) = 0;
    virtual void startSession(const std::string& apiKey) = 0;
    virtual void setEventLoggingEnabled(bool on) = 0;
    virtual void endSession() = 0;
    virtual void setAppVersion(const std::string& version) = 0;
    virtual void setUserId(const std::string& id) = 0;
    virtual void setUserAge(int age) = 0;
    virtual void setUserGender(const std::string& gender) = 0;  // "m" or "f"
    virtual void setLocation(double latitude, double longitude, double horizontalAccuracy, double verticalAccuracy) = 0;
    virtual void logEvent(const std::string& name, const std::optional<Json>& parameters) = 0;
    virtual void startTimedEvent(const std::string& name, const std::optional<Json>& parameters) = 0;
    virtual void endTimedEvent(const std::string& name, const std::optional<Json>& parameters) = 0;
};

// The stand-in of the desktop and the tests: not supported by default. It records
// every call as one JSON object ({"call": name, ...}) and, when a log file is
// named, appends it there as one line.
class AnalyticsStandIn final : public Analytics {
public:
    struct Config {
        bool supported = false;
        std::filesystem::path logFile;
    };

    AnalyticsStandIn() = default;
    explicit AnalyticsStandIn(Config c) : config_(std::move(c)) {}
    // The variable names the log file and turns the stand-in on.
    static Config configFromEnvironment(const char* logFileVariable);

    bool isSupported() const override { return config_.supported; }
    void setSessionContinueSeconds(int seconds) override { record({{"call", "setSessionContinueSeconds"}, {"seconds", seconds}}); }
    void startSession(const std::string&) override { record({{"call", "startSession"}}); }  // the key is not recorded
    void setEventLoggingEnabled(bool on) override { record({{"call", "setEventLoggingEnabled"}, {"on", on}}); }
    void endSession() override { record({{"call", "endSession"}}); }
    void setAppVersion(const std::string& version) override { record({{"call", "setAppVersion"}, {"version", version}}); }
    void setUserId(const std::string& id) override { record({{"call", "setUserId"}, {"id", id}}); }
    void setUserAge(int age) override { record({{"call", "setUserAge"}, {"age", age}}); }
    void setUserGender(const std::string& gender) override { record({{"call", "setUserGender"}, {"gender", gender}}); }
    void setLocation(double latitude, double longitude, double horizontalAccuracy, double verticalAccuracy) override;
    void logEvent(const std::string& name, const std::optional<Json>& parameters) override;
    void startTimedEvent(const std::string& name, const std::optional<Json>& parameters) override;
    void endTimedEvent(const std::string& name, const std::optional<Json>& parameters) override;

    const std::vector<Json>& calls() const { return calls_; }

private:
    void event(const char* call, const std::string& name, const std::optional<Json>& parameters);
    void record(Json call);

    Config config_;
    std::vector<Json> calls_;
};

}  // namespace vp
