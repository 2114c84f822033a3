/*
 * Turns session and event calls into text entries in one list, in call order, so a test can
 * compare names, parameters and sequence as plain strings.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/AnalyticsTracker.h"

namespace vt {

// An analytics binding that records its calls; `onStartGameSession` stands for the
// "startSession" request that a real binding queues.
class RecordingAnalytics : public velmar::AnalyticsTracker {
public:
    std::vector<std::string> calls;
    std::function<void()> onStartGameSession;

    void init() override { calls.push_back("init"); }
    void startSession() override { calls.push_back("startSession"); }
    void endSession() override { calls.push_back("endSession"); }
    // The empty overrides leave no entry, so `calls` can't show whether they ran.
    void setAppVersion(const std::string&) override {}
    void setUserId(const std::string&) override {}
    void setAge(int) override {}
    void setGender(bool) override {}
    void setLocation(double, double, double) override {}
    void logEvent(const std::string& name, const std::optional<vp::Json>& parameters, bool timed) override {
        // A timed "spin" without parameters gives "logEvent:spin timed"; parameters, when present,
        // stand as JSON between the name and "timed".
        calls.push_back("logEvent:" + name + (parameters ? " " + vp::json::write(*parameters) : "") + (timed ? " timed" : ""));
    }
    void endTimedEvent(const std::string& name, const std::optional<vp::Json>& parameters) override {
        calls.push_back("endTimedEvent:" + name + (parameters ? " " + vp::json::write(*parameters) : ""));
    }
    void logPopupOpen(const std::string&) override {}
    void logPopupClose(const std::string&) override {}
    void logMoneyBuy(double) override {}
    void purchaseSuccess(const std::string&, const std::string&) override {}
    void startGameSession() override {
        calls.push_back("startGameSession");
        // The entry is added first, so the callback already finds it in `calls`; an unset callback
        // is skipped because calling an empty std::function throws.
        if (onStartGameSession) onStartGameSession();
    }
    void gameSessionStarted(velmar::ServerEvent&) override {}
    void onPause() override {}
    void onResume() override {}
};

}  // namespace vt
