#include "platform/ext/SocialSdk.h"

#include <algorithm>
#include <cstdlib>

namespace vp {

namespace {
bool envOn(const char* name) {
    const char* v = std::getenv(name);
    return v && std::string(v) == "1";
}
}  // namespace

SocialSdkStandIn::Config SocialSdkStandIn::configFromEnvironment(const std::string& prefix) {
    Config c;
    c.supported = envOn((prefix + "_SUPPORTED").c_str());
    c.storedSession = envOn((prefix + "_SESSION").c_str());
    return c;
}

void SocialSdkStandIn::initFacebook(const std::string& appId, const std::string& secondSetting) {
    record("initFacebook:" + appId + (secondSetting.empty() ? "" : "," + secondSetting));
}

std::string SocialSdkStandIn::usersJson(const std::vector<SocialUser>& users) {
    Json list = Json::array();
    for (auto& u : users) {
        Json o = {{"id", u.id}, {"name", u.name}, {"gender", u.gender}, {"installed", u.installed}};
        for (auto& [k, v] : u.properties) o[k] = v;
        list.push_back(std::move(o));
    }
    return json::write(Json{{"data", list}});
}

void SocialSdkStandIn::requestOwnProfile() {
    record("requestOwnProfile");
    if (config_.requestsFail || !session_) return post({SocialEventKind::RequestFailed, "me", std::nullopt, ""});
    post({SocialEventKind::RawAnswer, "me", std::vector<SocialUser>{config_.me}, usersJson({config_.me})});
}

void SocialSdkStandIn::requestFriends(const std::string& fields) {
    record("requestFriends:" + fields);
    if (config_.requestsFail || !session_) return post({SocialEventKind::RequestFailed, "me/friends", std::nullopt, ""});
    post({SocialEventKind::RawAnswer, "me/friends", config_.friends, usersJson(config_.friends)});
}

void SocialSdkStandIn::graphRequest(const std::string& path, const std::string& method, const Json& params,
                                    const std::string& permission) {
    record("graphRequest:" + method + " " + path + " " + json::write(params) + " " + permission);
    if (config_.requestsFail) return post({SocialEventKind::RequestFailed, path, std::nullopt, ""});
    post({SocialEventKind::RawAnswer, path, std::nullopt, "{\"id\":\"1\"}"});
}

void SocialSdkStandIn::requestDialog(const std::string& message, const std::string& title, const std::string& filter) {
    record("requestDialog:" + message + "|" + title + "|" + filter);
    switch (config_.dialog) {
    case DialogOutcome::Finish: return post({SocialEventKind::DialogFinished, "", std::nullopt, ""});
    case DialogOutcome::Cancel: return post({SocialEventKind::DialogCancelled, "", std::nullopt, ""});
    case DialogOutcome::Fail: return post({SocialEventKind::DialogFailed, "", std::nullopt, ""});
    }
}

void SocialSdkStandIn::login(const std::string& readPermission) {
    record("login:" + readPermission);
    switch (config_.login) {
    case LoginOutcome::Success:
        session_ = true;
        return post({SocialEventKind::LoggedIn, "", std::nullopt, ""});
    case LoginOutcome::Cancel: return post({SocialEventKind::LoginCancelled, "", std::nullopt, ""});
    case LoginOutcome::Fail: return post({SocialEventKind::LoginFailed, "", std::nullopt, ""});
    }
}

void SocialSdkStandIn::logout() {
    record("logout");
    session_ = false;
    post({SocialEventKind::LoggedOut, "", std::nullopt, ""});
}

namespace {
constexpr const char* kStatus = "status";

struct StatusEvent : Event {
    explicit StatusEvent(SocialSdkEvent s) : Event(kStatus), status(std::move(s)) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<StatusEvent>(*this); }
    SocialSdkEvent status;
};
}  // namespace

Connection SocialSdkStandIn::subscribe(SocialSdkHandler handler) {
    return events_->addEventListener(kStatus, [handler = std::move(handler)](Event& e) {
        handler(static_cast<StatusEvent&>(e).status);
    });
}

void SocialSdkStandIn::post(SocialSdkEvent e) {
    posted_.callLater(0, [this, e = std::move(e)] { events_->dispatchEvent(StatusEvent(e)); });
}

}  // namespace vp
