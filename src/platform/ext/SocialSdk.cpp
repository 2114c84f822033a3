/*
 * Plays a social network from a configuration that can be built from environment variables and a
 * JSON profile. Each SDK call is recorded, then its outcome is chosen at once from the
 * configuration and the session flag. The outcome becomes an event that `post` queues, and
 * subscribers receive it later through the dispatcher. Login and logout change the session flag
 * immediately, so the state is ahead of the event that reports it. Graph requests need a session;
 * dialogs and logins do not.
 */
#include "platform/ext/SocialSdk.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/io/Files.h"

namespace vp {

namespace {
// Unset and empty variables look the same to the callers.
std::string envText(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    return v ? std::string(v) : std::string();
}

SocialUser user(std::string id, std::string first, std::string last, std::string gender, bool installed) {
    SocialUser u;
    u.id = std::move(id);
    // Must come before the moves below, which empty `first` and `last`.
    u.name = first + " " + last;
    u.gender = std::move(gender);
    u.installed = installed;
    u.properties["first_name"] = std::move(first);
    u.properties["last_name"] = std::move(last);
    return u;
}

// Returns the reason for a refusal, or nullopt on success. `u` stays untouched until the id has
// proved to be a non-empty text.
std::optional<std::string> readUser(const Json& j, SocialUser& u) {
    if (!j.is_object()) return "a user record is no object";
    const Json* id = json::find(j, "id");
    if (!id || !id->is_string() || id->get_ref<const std::string&>().empty()) return "a user record has no id text";
    // Clears what the caller's record held, so absent keys end up with defaults.
    u = SocialUser{};
    u.id = id->get<std::string>();
    for (auto& [key, value] : j.items()) {
        if (key == "id") continue;
        if (key == "installed") {
            // Only the JSON value true counts; 1 or the text "true" reads as not installed.
            u.installed = value.is_boolean() && value.get<bool>();
            continue;
        }
        // Other values are kept as their JSON text, so the number 5 becomes "5" and an object
        // stays parseable by whoever reads the property.
        std::string text = value.is_string() ? value.get<std::string>() : json::write(value);
        if (key == "name") u.name = std::move(text);
        else if (key == "gender") u.gender = std::move(text);
        else u.properties[key] = std::move(text);
    }
    return std::nullopt;
}
}  // namespace

void SocialSdkStandIn::useDefaultProfile(Config& c) {
    c.me = user("100000000000100", "Robin", "Velmar", "male", true);
    c.me.properties["birthday"] = "04/12/1990";
    // Kept as JSON text, the same form readUser gives a "location" object.
    c.me.properties["location"] = R"({"id":"1","name":"Lisbon, Portugal"})";
    c.friends = {user("100000000000002", "Leo", "Brandt", "male", true),
                 user("100000000000003", "Mia", "Castell", "female", true),
                 user("100000000000101", "Ana", "Ruiz", "female", false)};
}

// Reads everything into locals first, so one bad record leaves `c` as it was.
std::optional<std::string> SocialSdkStandIn::readProfile(const Json& profile, Config& c) {
    const Json* me = json::find(profile, "me");
    if (!me) return "no \"me\" record";
    SocialUser player;
    if (auto bad = readUser(*me, player)) return bad;
    std::vector<SocialUser> friends;
    // A missing or null list is accepted and means no friends; it still replaces the friends `c`
    // held.
    if (const Json* list = json::find(profile, "friends"); list && !list->is_null()) {
        if (!list->is_array()) return "\"friends\" is no list";
        for (const Json& f : *list) {
            SocialUser u;
            if (auto bad = readUser(f, u)) return bad;
            friends.push_back(std::move(u));
        }
    }
    c.me = std::move(player);
    c.friends = std::move(friends);
    return std::nullopt;
}

std::optional<std::string> SocialSdkStandIn::loadProfile(const std::string& path, Config& c) {
    std::string error;
    auto text = files::readFile(path, &error);
    if (!text) return "cannot read " + path + ": " + error;
    auto parsed = json::parse(*text, &error);
    // `error` is empty when the text parsed but is, say, a list, and then no detail is added.
    if (!parsed || !parsed->is_object()) return path + " is no JSON object" + (error.empty() ? "" : ": " + error);
    if (auto bad = readProfile(*parsed, c)) return path + ": " + *bad;
    return std::nullopt;
}

SocialSdkStandIn::Config SocialSdkStandIn::configFromEnvironment(const std::string& prefix) {
    static const Logger log("SocialSdkStandIn");
    Config c;
    c.supported = envText(prefix + "_SUPPORTED") == "1";
    // The constructor copies this into the session flag; later changes through config() do not
    // reach the session.
    c.storedSession = envText(prefix + "_SESSION") == "1";
    // Set before the profile is read: a failed load changes nothing, so this player remains.
    useDefaultProfile(c);
    if (const std::string file = envText(prefix + "_PROFILE"); !file.empty()) {
        if (auto bad = loadProfile(file, c)) log.error("{}; the stand-in's own player answers", *bad);
    }
    const std::string login = envText(prefix + "_LOGIN");
    // An unset variable or "success" keeps the default outcome, Success; an unknown word is logged
    // and keeps it too.
    if (login == "cancel") c.login = LoginOutcome::Cancel;
    else if (login == "fail") c.login = LoginOutcome::Fail;
    else if (!login.empty() && login != "success") log.error("{}_LOGIN: unknown outcome \"{}\"", prefix, login);
    const std::string dialog = envText(prefix + "_DIALOG");
    if (dialog == "cancel") c.dialog = DialogOutcome::Cancel;
    else if (dialog == "fail") c.dialog = DialogOutcome::Fail;
    else if (!dialog.empty() && dialog != "finish") log.error("{}_DIALOG: unknown outcome \"{}\"", prefix, dialog);
    c.requestsFail = envText(prefix + "_REQUESTS") == "fail";
    return c;
}

const char* kindName(SocialEventKind kind) {
    switch (kind) {
    case SocialEventKind::LoggedIn: return "loggedIn";
    case SocialEventKind::LoggedOut: return "loggedOut";
    case SocialEventKind::LoginCancelled: return "loginCancelled";
    case SocialEventKind::LoginFailed: return "loginFailed";
    case SocialEventKind::RequestFailed: return "requestFailed";
    case SocialEventKind::RawAnswer: return "rawAnswer";
    case SocialEventKind::DialogFinished: return "dialogFinished";
    case SocialEventKind::DialogCancelled: return "dialogCancelled";
    case SocialEventKind::DialogFailed: return "dialogFailed";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "unknown";
}

Json toJson(const SocialSdkEvent& e) { return {{"kind", kindName(e.kind)}, {"path", e.path}, {"raw", e.rawJson}}; }

void SocialSdkStandIn::initFacebook(const std::string& appId, const std::string& secondSetting) {
    record("initFacebook:" + appId + (secondSetting.empty() ? "" : "," + secondSetting));
}

std::string SocialSdkStandIn::usersJson(const std::vector<SocialUser>& users) {
    Json list = Json::array();
    for (auto& u : users) {
        Json o = {{"id", u.id}, {"name", u.name}, {"gender", u.gender}, {"installed", u.installed}};
        // Properties are written last and would replace a fixed field of the same name; readUser
        // never stores those four keys as properties.
        for (auto& [k, v] : u.properties) o[k] = v;
        list.push_back(std::move(o));
    }
    return json::write(Json{{"data", list}});
}

void SocialSdkStandIn::requestOwnProfile() {
    record("requestOwnProfile");
    // The session is checked when the request is made, so a logout before delivery does not change
    // the queued answer.
    if (config_.requestsFail || !session_) return post({SocialEventKind::RequestFailed, "me", std::nullopt, ""});
    // The same user travels twice, as a record and as the JSON {"data":[...]}.
    post({SocialEventKind::RawAnswer, "me", std::vector<SocialUser>{config_.me}, usersJson({config_.me})});
}

void SocialSdkStandIn::requestFriends(const std::string& fields) {
    record("requestFriends:" + fields);
    if (config_.requestsFail || !session_) return post({SocialEventKind::RequestFailed, "me/friends", std::nullopt, ""});
    // All configured friends are sent; `fields` is recorded but filters nothing.
    post({SocialEventKind::RawAnswer, "me/friends", config_.friends, usersJson(config_.friends)});
}

void SocialSdkStandIn::graphRequest(const std::string& path, const std::string& method, const Json& params,
                                    const std::string& permission) {
    record("graphRequest:" + method + " " + path + " " + json::write(params) + " " + permission);
    if (config_.requestsFail || !session_) return post({SocialEventKind::RequestFailed, path, std::nullopt, ""});
    // One fixed answer for any path and method. It is no list of users, so `users` stays absent.
    post({SocialEventKind::RawAnswer, path, std::nullopt, "{\"id\":\"1\"}"});
}

void SocialSdkStandIn::requestDialog(const std::string& message, const std::string& title, const std::string& filter) {
    record("requestDialog:" + message + "|" + title + "|" + filter);
    // The configured outcome alone decides; neither the session nor `requestsFail` matters here.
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
        // Set before the event is queued, so a handler of LoggedIn already finds the session open.
        // Cancel and Fail leave an existing session as it is.
        session_ = true;
        return post({SocialEventKind::LoggedIn, "", std::nullopt, ""});
    case LoginOutcome::Cancel: return post({SocialEventKind::LoginCancelled, "", std::nullopt, ""});
    case LoginOutcome::Fail: return post({SocialEventKind::LoginFailed, "", std::nullopt, ""});
    }
}

void SocialSdkStandIn::logout() {
    record("logout");
    session_ = false;
    // Sent even when no session was open.
    post({SocialEventKind::LoggedOut, "", std::nullopt, ""});
}

namespace {
constexpr const char* kStatus = "status";

// Carries the SDK event through the dispatcher; clone copies it whole, keeping the derived type.
struct StatusEvent : Event {
    explicit StatusEvent(SocialSdkEvent s) : Event(kStatus), status(std::move(s)) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<StatusEvent>(*this); }
    SocialSdkEvent status;
};
}  // namespace

Connection SocialSdkStandIn::subscribe(SocialSdkHandler handler) {
    return events_->addEventListener(kStatus, [handler = std::move(handler)](Event& e) {
        // The cast relies on `post` being the only sender on this dispatcher.
        handler(static_cast<StatusEvent&>(e).status);
    });
}

void SocialSdkStandIn::post(SocialSdkEvent e) {
    // The task owns its copy of the event but holds a bare `this`, so it must not outlive this
    // object; `posted_` owns the task for that reason. Handlers are looked up at delivery, so one
    // subscribed after the call but before delivery still hears the event.
    posted_.callLater(0, [this, e = std::move(e)] { events_->dispatchEvent(StatusEvent(e)); });
}

}  // namespace vp
