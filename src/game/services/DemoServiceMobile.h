#pragma once

#include <memory>

#include "services/FBServiceBase.h"

namespace velmar {

class ApplicationModel;
class AnalyticsTracker;
class ISupersonicAdsService;

// The guest binding: builds the guest's profile around the device guest id and
// announces it, within the call, exactly as a social profile is announced.
class DemoServiceMobile : public FBServiceBase {
public:
    void inject(vp::Injector& injector);

    void getCurrentUserData(const std::string& token) override;
    void showFriendInviteDialog() override {}
    bool checkLoggedInFacebook() override { return true; }
    void loginFacebook() override;
    void logoutFacebook() override;
    void postEarnAchievement(const std::string&, FBCallback) override {}
    void postGetBigWin(const std::string&, std::int32_t, FBCallback) override {}
    void postWinFreeSpeens(const std::string&, std::int32_t, FBCallback) override {}
    void postInviteFriend(const std::string&, FBCallback) override {}

private:
    void initDemoUser();

    std::shared_ptr<ApplicationModel> model_;
    std::shared_ptr<vp::ModuleBus> moduleBus_;
    std::shared_ptr<AnalyticsTracker> analytics_;
    std::shared_ptr<ISupersonicAdsService> supersonic_;
};

}  // namespace velmar
