/*
 * Loads the player's profile and sends posts through the page's script, with each API or login
 * answer arriving in a callback. getCurrentUserData leads to onCurrentUserInfo, then onFriends,
 * which announces the profile; a failure on the way ends in fail instead. A post goes through
 * checkPermissions, perhaps a new login, then tryPost, and its outcome is told by finishPost.
 * These callbacks run at most once and test owner_'s weak token first, so an answer that comes
 * after the service is gone does not touch it. inject must run first, since bridge_ is used
 * without a test.
 */
#include "services/FBServiceWeb.h"

#include <algorithm>

#include "events/ServerEvent.h"
#include "events/SocialDataEvent.h"
#include "model/vo/FriendVO.h"
#include "model/vo/ServerErrorVO.h"
#include "model/vo/SocialDataVO.h"
#include "platform/core/Time.h"
#include "platform/ext/PageBridge.h"
#include "platform/mvc/Injector.h"
#include "services/AnalyticsTracker.h"
#include "utils/Environment.h"

namespace velmar {

namespace {
using vp::Json;
namespace json = vp::json;

constexpr const char* kPublishPermission = "publish_actions";
constexpr std::size_t kMaxId = 64;

// A social-network id: decimal digits only, so that it cannot reshape the picture
// address or a graph path it is put into.
std::optional<std::string> socialId(const Json* v) {
    // Takes the result of a find directly, so a missing field gives none. A JSON number is refused
    // as well: "123" passes, while 123, "12a" and a string of 65 digits do not.
    if (!v || !v->is_string()) return std::nullopt;
    const auto& s = v->get_ref<const std::string&>();
    if (s.empty() || s.size() > kMaxId || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return s;
}

Text textOf(const Json& o, const char* key) {
    const Json* v = json::find(o, key);
    // A missing field and one of another type both give an empty Text, so a partial profile is
    // still accepted.
    return v && v->is_string() ? Text(v->get<std::string>()) : Text();
}

// A whole age from 0 to 200, else 0.
std::int32_t ageOf(const Json& range, const char* key) {
    const Json* v = json::find(range, key);
    if (!v || !v->is_number()) return 0;
    const double d = v->get<double>();
    // The range is tested before the cast, because casting a double that does not fit the integer
    // is undefined. Fractions are cut: 21.7 gives 21, 201 gives 0.
    return d >= 0 && d <= 200 ? static_cast<std::int32_t>(d) : 0;
}

bool likesPage(const Json& me) {
    const Json* data = json::find(json::find(me, "likes"), "data");
    if (!data || !data->is_array()) return false;
    // Looks only at the likes in this answer; no further ones are requested. Entries without a
    // string id are passed over.
    for (const Json& like : *data) {
        const Json* id = json::find(like, "id");
        if (id && id->is_string() && id->get_ref<const std::string&>() == Environment::APP_PAGE_ID) return true;
    }
    return false;
}

// Calls the wrapped answer once at most: a page that answers twice is heard once.
template <class F>
auto once(F f) {
    // The flag and the function sit behind shared pointers so that copies of the wrapper count as
    // one. The flag is set before the call, which also stops a second answer arriving during the
    // first. The pointer also lets a mutable lambda be called from this const one.
    return [f = std::make_shared<F>(std::move(f)), done = std::make_shared<bool>(false)](const auto&... args) {
        if (*done) return;
        *done = true;
        (*f)(args...);
    };
}
}  // namespace

FBServiceWeb::FBServiceWeb() = default;
FBServiceWeb::~FBServiceWeb() = default;

void FBServiceWeb::inject(vp::Injector& injector) {
    FBServiceBase::inject(injector);
    if (injector.hasMapping<AnalyticsTracker>()) analytics_ = injector.get<AnalyticsTracker>();
    bridge_ = injector.hasMapping<vp::PageBridge>() ? injector.get<vp::PageBridge>() : vp::hostPage();
    bridge_->socialInit(FB_APP_ID());
}

std::optional<std::string> FBServiceWeb::token() const {
    // A token from a post's login wins over the given one. An empty _token counts as none, and
    // tryPost then gives up without calling the page.
    if (_auth) return _auth;
    if (!_token.empty()) return _token;
    return std::nullopt;
}

void FBServiceWeb::write(const std::string& text) {
    logger_.debug("{}", text);
    bridge_->call("console.log", Json::array({text}));
}

// Both the profile and the friends step report here, under the same step name and with code 0; the
// message tells them apart.
void FBServiceWeb::fail(const std::string& message) {
    logger_.error("onCurrentUserInfoCallback: {}", message);
    ServerEvent e(ServerEvent::ERROR, "onCurrentUserInfoCallback", EventData(std::make_shared<ServerErrorVO>(0, message)));
    dispatch(e);
}

void FBServiceWeb::getCurrentUserData(const std::string& token) {
    // Kept because the friends request and later posts need it after this call has returned.
    _token = token;
    bridge_->socialApi("/me", {{"fields", "id,first_name,last_name,gender,age_range,likes"}, {"access_token", token}}, "GET",
                       once([this, weak = owner_.weak()](const Json& result, const Json& failure) {
                           if (!weak.expired()) onCurrentUserInfo(result, failure);
                       }));
}

void FBServiceWeb::onCurrentUserInfo(const Json& result, const Json& failure) {
    // The failure is tested first, then the shape, then the id; nothing is stored until all three
    // pass.
    if (!failure.is_null()) return fail("the profile request failed: " + json::write(failure));
    if (!result.is_object()) return fail("no profile in the answer");
    const auto id = socialId(json::find(result, "id"));
    if (!id) return fail("the profile has no usable id");
    // Set before the friends are asked for, so checkLoggedInFacebook says yes even if that request
    // fails.
    profileArrived_ = true;

    auto profile = std::make_shared<SocialDataVO>();
    profile->uid = *id;
    profile->firstName = textOf(result, "first_name");
    profile->lastName = textOf(result, "last_name");
    profile->gender = textOf(result, "gender");
    if (const Json* range = json::find(result, "age_range"); range && range->is_object()) {
        // A bound that is absent stays 0: a range with only "min" 21 gives minAge 21 and maxAge 0.
        profile->minAge = ageOf(*range, "min");
        profile->maxAge = ageOf(*range, "max");
    }
    profile->photo = pictureAddress(*id);
    profile->hasPageLike = likesPage(result);
    // onFriends picks the profile up from here. Until then it can be read through userData() but
    // has not been announced.
    _userData = profile;

    bridge_->socialApi("/me/friends", {{"fields", "id,name,installed"}, {"access_token", _token}}, "GET",
                       once([this, weak = owner_.weak()](const Json& r, const Json& f) {
                           if (!weak.expired()) onFriends(r, f);
                       }));
}

void FBServiceWeb::onFriends(const Json& result, const Json& failure) {
    // A failure or a null answer ends the load without the profile event, although the profile
    // itself was read.
    if (!failure.is_null()) return fail("the friends request failed: " + json::write(failure));
    if (result.is_null()) return fail("no friends answer");
    auto profile = _userData;
    // Emptied first, so the list holds only this answer's friends.
    profile->fbFriends.clear();
    // An answer of another type counts as no friends, and the profile is still announced.
    if (result.is_array()) {
        for (const Json& entry : result) {
            const auto id = socialId(json::find(entry, "id"));
            if (!id) continue;  // not a person the game can show
            auto f = std::make_shared<FriendVO>();
            f->uid = *id;
            f->userName = textOf(entry, "name");
            f->avatarPath = pictureAddress(*id);
            const Json* installed = json::find(entry, "installed");
            // Only a JSON true counts; 1 or "true" leaves the friend as not installed.
            f->installed = installed && installed->is_boolean() && installed->get<bool>();
            profile->fbFriends.push_back(std::move(f));
        }
    }
    SocialDataEvent ready(SocialDataEvent::APP_USER_PROFILE_READY, EventData(profile));
    dispatch(ready);
    if (analytics_) analytics_->startGameSession();
    logger_.info("profile {} {} with {} friends", profile->uid.value_or(""), profile->fullName(), profile->fbFriends.size());
}

void FBServiceWeb::showFriendInviteDialog() {
    bridge_->socialDialog("apprequests",
                          {{"message", "Come to play Velmar Slots!"}, {"title", "Invite your friends to Velmar Slots"}}, {});
}

// Asks the page which permissions are held and gives one yes or no for the whole list. The failure
// argument is not read: without a usable result the answer is no.
void FBServiceWeb::checkPermissions(const std::vector<std::string>& permissions, std::function<void(bool)> done) {
    bridge_->socialApi("/me/permissions", Json::object(), "GET",
                       once([permissions, done = std::move(done), weak = owner_.weak()](const Json& result, const Json&) {
                           if (weak.expired()) return;
                           // The grants are expected in the first element of an array, each as the
                           // number 1: [{"publish_actions": 1}] says yes, while an empty array, a
                           // missing key or a JSON true says no.
                           bool granted = result.is_array() && !result.empty() && result[0].is_object();
                           for (const auto& p : permissions) {
                               if (!granted) break;
                               const Json* v = json::find(result[0], p);
                               granted = v && v->is_number() && v->get<double>() == 1;
                           }
                           // Reached only while the service is alive, which is why the lambda in
                           // post can use this without a test of its own.
                           done(granted);
                       }));
}

void FBServiceWeb::post(const char* action, Json params, FBCallback callback) {
    write("post");
    // The lambda moves params and the callback out of itself, which works because checkPermissions
    // runs it at most once.
    checkPermissions({kPublishPermission}, [this, action = std::string(action), params = std::move(params),
                                            callback = std::move(callback)](bool granted) mutable {
        if (granted) return tryPost(action, std::move(params), std::move(callback));
        write("post: not all permission were given");
        const std::int64_t now = vp::wallMillis();
        // For example, after a login started at 10000000 a post at 13599999 is refused, being
        // 3599999 ms later, and one at 13600000 may log in again. The starting value 0 lets the
        // first login through.
        if (now - _lastLoginTimestamp < LOGIN_MIN_DELAY) {
            write("post: not enough time since last login - won't relogin");
            write("post: won' even try to post");
            // Two nulls tell the callback that nothing was posted and that the network gave no
            // error.
            return finishPost(action, nullptr, nullptr, callback);
        }
        write("post: enough time since last login - relogin");
        // Noted when the login starts, not when it succeeds, so a failed login also begins the
        // wait and posts made meanwhile do not start another.
        _lastLoginTimestamp = now;
        bridge_->socialLogin(kPublishPermission,
                             once([this, weak = owner_.weak(), action, params = std::move(params),
                                   callback = std::move(callback)](const Json& auth) mutable {
                                 if (weak.expired()) return;
                                 const Json* t = json::find(auth, "accessToken");
                                 if (!t || !t->is_string() || t->get_ref<const std::string&>().empty()) {
                                     write("post: something went wrong");
                                     write("post: won' even try to post");
                                     return finishPost(action, nullptr, nullptr, callback);
                                 }
                                 // Kept for later posts, since token() prefers it.
                                 _auth = t->get<std::string>();
                                 // The permission is not asked for again after the login; the post
                                 // is simply tried, and a refusal comes back as its failure.
                                 tryPost(action, std::move(params), std::move(callback));
                             }));
    });
}

void FBServiceWeb::tryPost(const std::string& action, Json params, FBCallback callback) {
    write("post: try to post - may not happen due to permissions");
    const auto inUse = token();
    if (!inUse) return finishPost(action, nullptr, nullptr, callback);
    params["access_token"] = *inUse;
    // The action becomes part of the path, for example "/me/velmarslots:Earn".
    bridge_->socialApi(std::string("/me/") + FB_APP_NAMESPACE + ":" + action, params, "POST",
                       once([this, weak = owner_.weak(), action, callback](const Json& result, const Json& failure) {
                           if (!weak.expired()) finishPost(action, result, failure, callback);
                       }));
}

void FBServiceWeb::finishPost(const std::string& action, const Json& result, const Json& failure, const FBCallback& callback) {
    // Posted means a result and no failure; a result that comes with a failure counts as failed.
    const bool posted = !result.is_null() && failure.is_null();
    write(std::string("post: ") + (posted ? "posted" : "failed to post") + " action \"" + action + "\"");
    // The callback is optional and receives both values unchanged, whatever the outcome.
    if (callback) callback(result, failure);
}

// The four posts differ only in action and parameter names. For example, postGetBigWin with "b1"
// and 500 sends big_win "b1" and score 500 under the "Get" action, and tryPost adds the token.
void FBServiceWeb::postEarnAchievement(const std::string& achievementId, FBCallback callback) {
    write("postEarnAchievement");
    post(FB_ACTION_EARN, {{"achievement", achievementId}}, std::move(callback));
}
void FBServiceWeb::postGetBigWin(const std::string& bigWinId, std::int32_t score, FBCallback callback) {
    write("postGetBigWin");
    post(FB_ACTION_GET, {{"big_win", bigWinId}, {"score", score}}, std::move(callback));
}
void FBServiceWeb::postWinFreeSpeens(const std::string& freeSpinsId, std::int32_t score, FBCallback callback) {
    write("postWinFreeSpeens");
    post(FB_ACTION_WIN, {{"on_free_spins", freeSpinsId}, {"score", score}}, std::move(callback));
}
void FBServiceWeb::postInviteFriend(const std::string& friendId, FBCallback callback) {
    write("postInviteFriend");
    post(FB_ACTION_INVITE, {{"profile", friendId}}, std::move(callback));
}

}  // namespace velmar
