#pragma once

#include <functional>
#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/io/Json.h"
#include "services/FBServiceBase.h"

namespace vp {
class SocialSdk;
struct SocialSdkEvent;
struct SocialUser;
}  // namespace vp

namespace velmar {

class ApplicationModel;
class ServerDataService;
class AnalyticsTracker;
class ISupersonicAdsService;

// The social binding of the device build, over the device's social-network SDK: the
// stored-login road (the profile, then the friends, behind a screen lock), the login
// of a guest for the merge (getPUID), the friend-invite dialog and the open-graph
// posts. Without SDK support it reports no session and its operations do nothing.
class FBServiceMobile : public FBServiceBase {
public:
    using PuidCallback = std::function<void(std::shared_ptr<SocialDataVO>)>;

    FBServiceMobile();
    ~FBServiceMobile() override;
    // Uses the SDK the injector binds, else the desktop stand-in the settings describe.
    void inject(vp::Injector& injector);

    void getCurrentUserData(const std::string& token) override;
    void showFriendInviteDialog() override;
    bool checkLoggedInFacebook() override;
    void loginFacebook() override;
    void logoutFacebook() override;
    void postEarnAchievement(const std::string& achievementId, FBCallback callback) override;
    void postGetBigWin(const std::string& bigWinId, std::int32_t score, FBCallback callback) override;
    void postWinFreeSpeens(const std::string& freeSpinsId, std::int32_t score, FBCallback callback) override;
    void postInviteFriend(const std::string& friendId, FBCallback callback) override;

    // Hands the player's social profile, or none, to `callback`: at once when a session
    // is held (the profile read before), else after a login and a read of "me".
    virtual void getPUID(PuidCallback callback);

    vp::SocialSdk* sdk() const { return sdk_.get(); }

private:
    using Handler = void (FBServiceMobile::*)(const vp::SocialSdkEvent&);

    void onFacebookEvent(const vp::SocialSdkEvent& e);
    void onLoginFacebookEvent(const vp::SocialSdkEvent& e);
    void onRecievedCurrentUserData(const vp::SocialSdkEvent& e);
    void onRecievedCurrentUserFriend(const vp::SocialSdkEvent& e);
    void announceProfile(const std::vector<vp::SocialUser>& friends);
    void subscribeMergeHandler();
    void deliverPUID(std::shared_ptr<SocialDataVO> profile);
    void post(const char* action, vp::Json params);
    // A failure event: two screen unlocks and a log line.
    void requestFailed(const vp::SocialSdkEvent& e);
    void lock();
    void unlock();
    void reportFailure(const char* step, const std::string& message, std::uint32_t code);
    // The stored-login road cannot go on: "ServerEvent.ERROR" with kProfileFailedCode.
    void profileFailed(const std::string& message);
    // A social request that failed counts as a transport failure of the start.
    static constexpr std::uint32_t kProfileFailedCode = 100;

    std::shared_ptr<vp::SocialSdk> sdk_;
    std::shared_ptr<ApplicationModel> model_;
    std::shared_ptr<ServerDataService> dataService_;
    std::shared_ptr<vp::ModuleBus> moduleBus_;
    std::shared_ptr<AnalyticsTracker> analytics_;
    std::shared_ptr<ISupersonicAdsService> supersonic_;

    Handler getUserDataCallBack = nullptr;
    Handler getFriendsDataCallBack = nullptr;
    PuidCallback puidCallback;
    bool loginFromNative = false;  // the merge road has been used in this run
    vp::ScopedConnection general_;  // onFacebookEvent, from the first profile load on
    vp::ScopedConnection merge_;    // onLoginFacebookEvent, from a login until its delivery
};

}  // namespace velmar
