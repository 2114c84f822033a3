/*
 * Runs the social login, the profile load and the posts over a device SDK whose answers come back
 * as events. Two subscriptions take them: general_ for the stored login, merge_ for a login
 * started by loginFacebook or getPUID. In the first, getCurrentUserData asks for "me", that answer
 * leads to the friends request, and announceProfile sends the finished profile out; two handler
 * members tell which answer is still awaited. In the second, the login leads to a read of "me" and
 * ends in deliverPUID. inject must run before the rest, and a null sdk_ turns the SDK operations
 * off.
 */
#include "services/FBServiceMobile.h"

#include <exception>

#include "events/PopupEvent.h"
#include "events/ServerEvent.h"
#include "events/SocialDataEvent.h"
#include "events/SystemEvent.h"
#include "model/ApplicationModel.h"
#include "model/vo/FriendVO.h"
#include "model/vo/ServerErrorVO.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "platform/core/DateText.h"
#include "platform/ext/SocialSdk.h"
#include "platform/mvc/Injector.h"
#include "services/AnalyticsTracker.h"
#include "services/ServerDataService.h"
#include "services/virtualmoney/ISupersonicAdsService.h"
#include "utils/GameSettings.h"

namespace velmar {

namespace {
constexpr const char* kReadPermission = "basic_info";
constexpr const char* kPublishPermission = "publish_actions";
constexpr const char* kFriendFields = "id,name,installed";

// A login or dialog the player cancels counts as a failure too, so both event handlers deal with
// it before they look at any other kind.
bool isFailure(vp::SocialEventKind k) {
    using K = vp::SocialEventKind;
    return k == K::LoginFailed || k == K::LoginCancelled || k == K::RequestFailed || k == K::DialogCancelled ||
           k == K::DialogFailed;
}

// uid, gender, installed and the two names, as both roads read them.
std::shared_ptr<SocialDataVO> profileFrom(const vp::SocialUser& u) {
    // The picture is left to the caller: the stored login fills photo, the merge login fills
    // avatarPath.
    auto p = std::make_shared<SocialDataVO>();
    p->uid = u.id;
    p->gender = u.gender;
    p->installed = u.installed;
    p->firstName = u.property("first_name");
    p->lastName = u.property("last_name");
    return p;
}
}  // namespace

FBServiceMobile::FBServiceMobile() = default;
FBServiceMobile::~FBServiceMobile() = default;

void FBServiceMobile::inject(vp::Injector& injector) {
    // inject is not virtual and hides the base's, so the base must be called by name; without it
    // bus_ stays empty and each event is dropped.
    FBServiceBase::inject(injector);
    model_ = injector.get<ApplicationModel>();
    dataService_ = injector.get<ServerDataService>();
    moduleBus_ = injector.get<vp::ModuleBus>();
    // These two are optional: without a mapping the pointer stays null, and announceProfile tests
    // it before use.
    if (injector.hasMapping<AnalyticsTracker>()) analytics_ = injector.get<AnalyticsTracker>();
    if (injector.hasMapping<ISupersonicAdsService>()) supersonic_ = injector.get<ISupersonicAdsService>();

    std::shared_ptr<vp::SocialSdk> sdk;
    if (injector.hasMapping<vp::SocialSdk>()) sdk = injector.get<vp::SocialSdk>();
    else sdk = std::make_shared<vp::SocialSdkStandIn>(GameSettings::current().socialStandIn);
    if (!sdk->isSupported()) {
        logger_.info("Extension is not supported on this platform.");
        return;
    }
    // Set only for a supported SDK. The other methods test sdk_ to learn whether there is a
    // network at all.
    sdk_ = std::move(sdk);
    sdk_->create();
    logger_.info("Extension Initialized.");
    logger_.info("{}", FB_APP_ID());
    sdk_->initFacebook(FB_APP_ID(), "");
}

bool FBServiceMobile::checkLoggedInFacebook() { return sdk_ && sdk_->isSessionAuthenticated(); }

void FBServiceMobile::lock() {
    SystemEvent e(SystemEvent::LOCK_APP);
    dispatch(e);
}

void FBServiceMobile::unlock() {
    SystemEvent e(SystemEvent::UNLOCK_APP);
    dispatch(e);
}

void FBServiceMobile::reportFailure(const char* step, const std::string& message, std::uint32_t code) {
    logger_.error("{}: {}", step, message);
    ServerEvent e(ServerEvent::ERROR, step, EventData(std::make_shared<ServerErrorVO>(code, message)));
    dispatch(e);
}

// Both handlers are cleared before the report, so a late answer finds nothing waiting and a second
// failed request is not reported again.
void FBServiceMobile::profileFailed(const std::string& message) {
    // Without the profile or the friends the start requests never go out: the player
    // is told, as for a lost connection, and closing the message starts again.
    getUserDataCallBack = getFriendsDataCallBack = nullptr;
    reportFailure("getCurrentUserData", message, kProfileFailedCode);
}

void FBServiceMobile::getCurrentUserData(const std::string&) {
    if (!sdk_) return;
    // Subscribed once and kept for later loads; a second subscription would handle each event
    // twice.
    if (!general_.connected()) general_ = sdk_->subscribe([this](const vp::SocialSdkEvent& e) { onFacebookEvent(e); });
    model_->isDemoUser = false;
    lock();
    // Set before the request goes out, so that even an answer delivered inside the call finds its
    // handler.
    getUserDataCallBack = &FBServiceMobile::onRecievedCurrentUserData;
    sdk_->requestOwnProfile();
}

void FBServiceMobile::onRecievedCurrentUserData(const vp::SocialSdkEvent& e) {
    // onFacebookEvent has already checked that users is not null; the list itself may still be
    // empty.
    if (e.users->empty()) return profileFailed("the answer for \"me\" holds no user");
    const vp::SocialUser& me = e.users->front();
    auto profile = profileFrom(me);
    if (const std::string birthday = me.property("birthday"); !birthday.empty()) {
        // A date the parser does not read leaves the birthday unset.
        if (auto ms = vp::parseDateMillis(birthday)) profile->birthday = *ms;
        else logger_.debug("unread birthday \"{}\"", birthday);
    }
    // Text that does not parse as JSON leaves the location unset.
    if (const std::string location = me.property("location"); !location.empty()) {
        if (auto parsed = vp::json::parse(location)) profile->location = std::move(*parsed);
    }
    profile->photo = pictureAddress(me.id);
    // Stored before the friends are known. getPUID can hand out this same object meanwhile, and
    // announceProfile adds the friends to it later.
    _userData = profile;

    getFriendsDataCallBack = &FBServiceMobile::onRecievedCurrentUserFriend;
    if (sdk_->isSessionAuthenticated()) {
        sdk_->requestFriends(kFriendFields);
        return;
    }
    // The session closed under the road: the profile goes on without friends rather
    // than leave the screen locked and the start requests unsent.
    getFriendsDataCallBack = nullptr;
    logger_.warn("the session closed before the friends were read; going on without them");
    announceProfile({});
}

void FBServiceMobile::onRecievedCurrentUserFriend(const vp::SocialSdkEvent& e) { announceProfile(*e.users); }

// Ends the stored-login road, with or without friends: the login response, the unlock, the profile
// event, then the services that follow a known player.
void FBServiceMobile::announceProfile(const std::vector<vp::SocialUser>& friends) {
    if (moduleBus_->hasEventListener(PopupEvent::LOGIN_RESPONSE)) {
        PopupEvent loginResponse(PopupEvent::LOGIN_RESPONSE);
        moduleBus_->dispatchEvent(loginResponse);
    }
    // Releases the lock getCurrentUserData took. It stands before the try block, so an exception
    // below cannot leave that lock held.
    unlock();
    auto profile = _userData;
    try {
        // Friends are appended, not replaced; this relies on each load building a new profile in
        // onRecievedCurrentUserData.
        for (const vp::SocialUser& f : friends) {
            auto friendVO = std::make_shared<FriendVO>();
            friendVO->uid = f.id;
            friendVO->userName = f.name;
            friendVO->installed = f.installed;
            friendVO->avatarPath = pictureAddress(f.id);
            profile->fbFriends.push_back(std::move(friendVO));
        }
        SocialDataEvent ready(SocialDataEvent::APP_USER_PROFILE_READY, EventData(profile));
        dispatch(ready);
        // Once getPUID has been used the flag stays set, so each later profile load also asks the
        // game server for the user.
        if (loginFromNative) dataService_->getUserInfo(profile->uid);
        if (analytics_) analytics_->startGameSession();
        // currentUser is read only after the profile event has gone out. With no user, or one
        // without a uid, init receives an empty string.
        if (supersonic_) supersonic_->init(model_->currentUser ? model_->currentUser->uid.value_or("") : std::string());
    } catch (const std::exception& failure) {
        // An exception from a listener or a service stops here instead of passing into the SDK's
        // event delivery. It is reported with code 0, unlike a failed profile request, which has
        // kProfileFailedCode.
        reportFailure("onRecievedCurrentUserFriend", failure.what(), 0);
    }
}

void FBServiceMobile::requestFailed(const vp::SocialSdkEvent& e) {
    unlock();
    unlock();
    logger_.info("request failed! {}", vp::json::write(vp::toJson(e)));
}

void FBServiceMobile::onFacebookEvent(const vp::SocialSdkEvent& e) {
    using K = vp::SocialEventKind;
    if (isFailure(e.kind)) {
        requestFailed(e);
        // Only a failed request that is still awaited stops the start. For example, "me/friends"
        // counts while getFriendsDataCallBack is set; a cancelled dialog with another path ends
        // with the unlocks and the log line.
        const bool road = (e.path == "me" && getUserDataCallBack) || (e.path == "me/friends" && getFriendsDataCallBack);
        if (road) profileFailed("the " + e.path + " request failed");
        return;
    }
    switch (e.kind) {
    case K::LoggedIn: getCurrentUserData(""); return;
    case K::LoggedOut: {
        SocialDataEvent out(SocialDataEvent::APP_USER_LOGOUT);
        dispatch(out);
        return;
    }
    case K::RawAnswer: {
        logger_.debug("{} res={}", e.path, e.rawJson);
        // An answer that carries no user list is only logged.
        if (!e.users) return;
        Handler* pending = e.path == "me" ? &getUserDataCallBack : e.path == "me/friends" ? &getFriendsDataCallBack : nullptr;
        if (!pending || !*pending) return;
        // The handler is copied and its slot emptied before the call, so a repeated answer is
        // ignored and a handler set during the call is not wiped afterwards.
        const Handler handler = *pending;
        *pending = nullptr;
        (this->*handler)(e);
        return;
    }
    default: return;  // a finished dialog
    }
}

// Needs a non-null sdk_, which both callers check. If a login is already pending its subscription
// is reused.
void FBServiceMobile::subscribeMergeHandler() {
    if (!merge_.connected()) merge_ = sdk_->subscribe([this](const vp::SocialSdkEvent& e) { onLoginFacebookEvent(e); });
    lock();
    sdk_->login(kReadPermission);
}

void FBServiceMobile::getPUID(PuidCallback callback) {
    loginFromNative = true;
    // One callback is held at a time: a second call during a pending login replaces the first
    // one's.
    puidCallback = std::move(callback);
    if (!sdk_) return deliverPUID(nullptr);
    // The callback runs before getPUID returns and may receive null, when a session is held but no
    // profile has been read in this run.
    if (sdk_->isSessionAuthenticated()) return deliverPUID(_userData);
    subscribeMergeHandler();
}

void FBServiceMobile::loginFacebook() {
    // With no callback stored, the login still ends in deliverPUID, which then just drops the
    // subscription; the profile stays in _userData.
    if (sdk_ && !sdk_->isSessionAuthenticated()) subscribeMergeHandler();
}

void FBServiceMobile::onLoginFacebookEvent(const vp::SocialSdkEvent& e) {
    using K = vp::SocialEventKind;
    if (isFailure(e.kind)) {
        requestFailed(e);
        return deliverPUID(nullptr);
    }
    if (e.kind == K::LoggedIn) {
        logger_.info("{}", vp::json::write(vp::toJson(e)));
        // The subscription stays on after the login, because the "me" answer arrives as a later
        // event.
        sdk_->requestOwnProfile();
        return;
    }
    // Other answers, such as a friends list, pass by without ending the login.
    if (e.kind == K::RawAnswer && e.path == "me" && e.users && !e.users->empty()) {
        const vp::SocialUser& me = e.users->front();
        auto profile = profileFrom(me);
        profile->avatarPath = pictureAddress(me.id);
        _userData = profile;
        deliverPUID(profile);
    }
}

void FBServiceMobile::deliverPUID(std::shared_ptr<SocialDataVO> profile) {
    // Subscription and callback are both released before the callback runs, so it may call getPUID
    // again without its new login being undone here.
    merge_.disconnect();
    auto callback = std::move(puidCallback);
    puidCallback = nullptr;
    if (callback) callback(std::move(profile));
}

void FBServiceMobile::showFriendInviteDialog() {
    if (sdk_) sdk_->requestDialog("Come to play Velmar Slots!", "Invite your friends to Velmar Slots", "app_non_users");
}

void FBServiceMobile::logoutFacebook() {
    if (sdk_) sdk_->logout();
}

void FBServiceMobile::post(const char* action, vp::Json params) {
    // For example, postGetBigWin sends to "me/velmarslots:Get" with "big_win" and "score". The
    // result is not passed back to the caller, so the post methods leave their callback unnamed.
    if (sdk_) sdk_->graphRequest(std::string("me/") + FB_APP_NAMESPACE + ":" + action, "POST", params, kPublishPermission);
}

void FBServiceMobile::postEarnAchievement(const std::string& achievementId, FBCallback) {
    post(FB_ACTION_EARN, {{"achievement", achievementId}});
}
void FBServiceMobile::postGetBigWin(const std::string& bigWinId, std::int32_t score, FBCallback) {
    post(FB_ACTION_GET, {{"big_win", bigWinId}, {"score", score}});
}
void FBServiceMobile::postWinFreeSpeens(const std::string& freeSpinsId, std::int32_t score, FBCallback) {
    post(FB_ACTION_WIN, {{"on_free_spins", freeSpinsId}, {"score", score}});
}
void FBServiceMobile::postInviteFriend(const std::string& friendId, FBCallback) {
    post(FB_ACTION_INVITE, {{"profile", friendId}});
}

}  // namespace velmar
