#pragma once

#include <memory>

#include "platform/core/OwnerToken.h"
#include "services/FBServiceBase.h"

namespace velmar {

class FBServiceMobile;
class DemoServiceMobile;
class ServerDataService;

// The identity service of the device build: at the first check it chooses the
// social binding when the SDK holds a session and the guest binding otherwise,
// forwards every call to the chosen one, and merges a guest into a social account
// through the game server.
class SocialServiceMobile : public FBServiceBase {
public:
    SocialServiceMobile();
    ~SocialServiceMobile() override;
    void inject(vp::Injector& injector);

    // Always yes: a device without a stored social session starts as a guest at once.
    bool checkLoggedInFacebook() override;
    void getCurrentUserData(const std::string& token) override;
    void showFriendInviteDialog() override;
    void loginFacebook() override;
    void logoutFacebook() override;
    void postEarnAchievement(const std::string& achievementId, FBCallback callback) override;
    void postGetBigWin(const std::string& bigWinId, std::int32_t score, FBCallback callback) override;
    void postWinFreeSpeens(const std::string& freeSpinsId, std::int32_t score, FBCallback callback) override;
    void postInviteFriend(const std::string& friendId, FBCallback callback) override;
    void mergeGuestWith(const std::string& platform) override;
    void relogin(const std::string& platform) override;

    // The binding that receives forwarded calls; none before the first check.
    FBService* current() const { return current_; }

private:
    void receivePuid(const std::shared_ptr<SocialDataVO>& profile);

    std::shared_ptr<FBServiceMobile> facebookService_;
    std::shared_ptr<DemoServiceMobile> demoService_;
    std::shared_ptr<ServerDataService> dataService_;
    FBService* current_ = nullptr;  // one of the two bindings above
    vp::OwnerToken owner_;  // last
};

}  // namespace velmar
