#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/BoundedRecord.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/io/Json.h"

namespace vp {

// A user record as the social network's SDK delivers it.
struct SocialUser {
    std::string id;
    std::string name;
    std::string gender;
    bool installed = false;
    // Further named properties, read as text: "first_name", "last_name", "birthday", "location".
    std::map<std::string, std::string> properties;
    std::string property(const std::string& key) const {
        auto it = properties.find(key);
        return it == properties.end() ? std::string() : it->second;
    }
};

enum class SocialEventKind {
    LoggedIn,
    LoggedOut,
    LoginCancelled,
    LoginFailed,
    RequestFailed,
    RawAnswer,
    DialogFinished,
    DialogCancelled,
    DialogFailed,
};

struct SocialSdkEvent {
    SocialEventKind kind = SocialEventKind::RawAnswer;
    std::string path;                              // graph path of the request answered
    std::optional<std::vector<SocialUser>> users;  // absent when the answer is no list of users
    std::string rawJson;
};

using SocialSdkHandler = std::function<void(const SocialSdkEvent&)>;

// The event's name ("loggedIn", "loginCancelled", ..., "rawAnswer").
const char* kindName(SocialEventKind kind);
// The event as JSON for logs: {"kind", "path", "raw"}.
Json toJson(const SocialSdkEvent& e);

// The device's social-network SDK. Events arrive later on the UI thread, never
// inside the call that caused them.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool isSupported() const = 0;
    virtual void create() = 0;
    virtual void initFacebook(const std::string& appId, const std::string& secondSetting) = 0;
    virtual bool isSessionAuthenticated() const = 0;
    virtual void requestOwnProfile() = 0;                         // answered for path "me"
    virtual void requestFriends(const std::string& fields) = 0;  // answered for path "me/friends"
    virtual void graphRequest(const std::string& path, const std::string& method, const Json& params,
                              const std::string& permission) = 0;
    virtual void requestDialog(const std::string& message, const std::string& title, const std::string& filter) = 0;
    virtual void login(const std::string& readPermission) = 0;
    virtual void logout() = 0;
    // The handler hears every later event until the connection is disconnected.
    [[nodiscard]] virtual Connection subscribe(SocialSdkHandler handler) = 0;
};

// The stand-in used on the desktop and in tests: configured, scripted, and
// recording every call. By default it is not supported, so the player is a guest.
class SocialSdkStandIn final : public SocialSdk {
public:
    enum class LoginOutcome { Success, Cancel, Fail };
    enum class DialogOutcome { Finish, Cancel, Fail };

    struct Config {
        bool supported = false;
        bool storedSession = false;
        SocialUser me;
        std::vector<SocialUser> friends;
        LoginOutcome login = LoginOutcome::Success;
        DialogOutcome dialog = DialogOutcome::Finish;
        bool requestsFail = false;
    };

    SocialSdkStandIn() = default;
    explicit SocialSdkStandIn(Config c) : config_(std::move(c)), session_(config_.storedSession) {}
    // The configuration of this run from the variables <prefix>_SUPPORTED and
    // <prefix>_SESSION ("1"), <prefix>_PROFILE (a JSON file of the player and the
    // friends, see loadProfile), <prefix>_LOGIN ("success", "cancel", "fail"),
    // <prefix>_DIALOG ("finish", "cancel", "fail") and <prefix>_REQUESTS ("fail").
    // Without a profile file the player and two friends of the stand-in's own answer.
    static Config configFromEnvironment(const std::string& prefix);
    // {"me": record, "friends": [record...]}, a record holding "id", "name", "gender",
    // "installed" and the texts "first_name", "last_name", "birthday", "location" (a
    // "location" object is kept as its JSON text). Fills `c.me` and `c.friends`; the
    // reason when the file cannot be read or a record is malformed.
    static std::optional<std::string> loadProfile(const std::string& path, Config& c);
    static std::optional<std::string> readProfile(const Json& profile, Config& c);
    static void useDefaultProfile(Config& c);

    bool isSupported() const override { return config_.supported; }
    void create() override { record("create"); }
    void initFacebook(const std::string& appId, const std::string& secondSetting) override;
    bool isSessionAuthenticated() const override { return config_.supported && session_; }
    void requestOwnProfile() override;
    void requestFriends(const std::string& fields) override;
    void graphRequest(const std::string& path, const std::string& method, const Json& params,
                      const std::string& permission) override;
    void requestDialog(const std::string& message, const std::string& title, const std::string& filter) override;
    void login(const std::string& readPermission) override;
    void logout() override;
    [[nodiscard]] Connection subscribe(SocialSdkHandler handler) override;

    Config& config() { return config_; }
    void setSession(bool on) { session_ = on; }
    // Every call, as "name" or "name:argument".
    const std::vector<std::string>& calls() const { return calls_; }

private:
    void record(std::string call) { appendBounded(calls_, std::move(call)); }
    void post(SocialSdkEvent e);
    static std::string usersJson(const std::vector<SocialUser>& users);

    Config config_;
    bool session_ = false;
    std::shared_ptr<EventDispatcher> events_ = std::make_shared<EventDispatcher>();
    std::vector<std::string> calls_;
    TaskScope posted_;  // last: pending events go first
};

}  // namespace vp
