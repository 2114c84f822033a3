#pragma once

#include <functional>
#include <memory>

#include "services/FBServiceBase.h"

namespace vp {
class SocialSdk;
}

namespace velmar {

// The social binding of the device build, over the device's social-network SDK.
// This build's SDK is the desktop stand-in, which by default is unsupported and
// holds no session, so the switch starts every player as a guest. The social
// login road itself (profile, friends, posts, dialogs) is not built yet: its
// operations do nothing and the merge road delivers no profile.
class FBServiceMobile : public FBServiceBase {
public:
    using PuidCallback = std::function<void(std::shared_ptr<SocialDataVO>)>;

    FBServiceMobile();
    ~FBServiceMobile() override;
    void inject(vp::Injector& injector);

    void getCurrentUserData(const std::string&) override {}
    void showFriendInviteDialog() override {}
    bool checkLoggedInFacebook() override;
    void loginFacebook() override {}
    void logoutFacebook() override {}
    void postEarnAchievement(const std::string&, FBCallback) override {}
    void postGetBigWin(const std::string&, std::int32_t, FBCallback) override {}
    void postWinFreeSpeens(const std::string&, std::int32_t, FBCallback) override {}
    void postInviteFriend(const std::string&, FBCallback) override {}

    // Hands the player's social profile, or none, to `callback`.
    virtual void getPUID(PuidCallback callback);

    vp::SocialSdk* sdk() const { return sdk_.get(); }

private:
    std::shared_ptr<vp::SocialSdk> sdk_;
};

}  // namespace velmar
