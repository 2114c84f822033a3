/*
 * Routes social calls to one of two bindings, the Facebook one or the guest one, through the
 * shared pointer current_. inject() must run first, because the login check, merging and relogin
 * use the injected services without testing them. checkLoggedInFacebook() or relogin() then sets
 * current_; until that happens, forwarded calls do nothing. Merging bypasses current_: it asks the
 * Facebook binding for a profile and hands that, with the guest's uid, to the game server.
 */
#include "services/SocialServiceMobile.h"

#include "model/vo/SocialDataVO.h"
#include "platform/mvc/Injector.h"
#include "services/DemoServiceMobile.h"
#include "services/FBServiceMobile.h"
#include "services/ServerDataService.h"

namespace velmar {

SocialServiceMobile::SocialServiceMobile() = default;
SocialServiceMobile::~SocialServiceMobile() = default;

void SocialServiceMobile::inject(vp::Injector& injector) {
    FBServiceBase::inject(injector);
    facebookService_ = injector.get<FBServiceMobile>();
    demoService_ = injector.get<DemoServiceMobile>();
    dataService_ = injector.get<ServerDataService>();
}

// A guest is tested again at each check, so a session opened later moves the player to the social
// binding. Once current_ is the social binding, the first test short-circuits and the session is
// not queried again.
bool SocialServiceMobile::checkLoggedInFacebook() {
    // Once on the social binding, a run never goes back to the guest.
    if (current_ == facebookService_.get() || facebookService_->checkLoggedInFacebook()) current_ = facebookService_.get();
    else current_ = demoService_.get();
    return true;
}

void SocialServiceMobile::getCurrentUserData(const std::string& token) {
    if (current_) current_->getCurrentUserData(token);
}
void SocialServiceMobile::showFriendInviteDialog() {
    if (current_) current_->showFriendInviteDialog();
}
void SocialServiceMobile::loginFacebook() {
    if (current_) current_->loginFacebook();
}
void SocialServiceMobile::logoutFacebook() {
    if (current_) current_->logoutFacebook();
}
// With no binding chosen the callback is dropped without being called, so a caller must not wait
// for it; the other post methods act alike.
void SocialServiceMobile::postEarnAchievement(const std::string& achievementId, FBCallback callback) {
    if (current_) current_->postEarnAchievement(achievementId, std::move(callback));
}
void SocialServiceMobile::postGetBigWin(const std::string& bigWinId, std::int32_t score, FBCallback callback) {
    if (current_) current_->postGetBigWin(bigWinId, score, std::move(callback));
}
void SocialServiceMobile::postWinFreeSpeens(const std::string& freeSpinsId, std::int32_t score, FBCallback callback) {
    if (current_) current_->postWinFreeSpeens(freeSpinsId, score, std::move(callback));
}
void SocialServiceMobile::postInviteFriend(const std::string& friendId, FBCallback callback) {
    if (current_) current_->postInviteFriend(friendId, std::move(callback));
}

void SocialServiceMobile::mergeGuestWith(const std::string&) {
    // The answer may come after this service is gone, so the lambda holds a weak owner token and
    // tests it before touching `this`.
    facebookService_->getPUID([this, owner = owner_.weak()](std::shared_ptr<SocialDataVO> profile) {
        if (!owner.expired()) receivePuid(profile);
    });
}

void SocialServiceMobile::receivePuid(const std::shared_ptr<SocialDataVO>& profile) {
    if (!profile) return;  // login failed or cancelled: the player stays a guest
    const auto& guest = demoService_->userData();
    if (!guest || !guest->uid) return;  // started as a social player: nothing to merge
    dataService_->mergeAccounts(*profile, *guest->uid);
}

// Switches the binding before asking for the user, so calls forwarded while the answer is pending
// already go to the social side. The platform argument is ignored.
void SocialServiceMobile::relogin(const std::string&) {
    current_ = facebookService_.get();
    facebookService_->getCurrentUserData("");
}

}  // namespace velmar
