#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/OwnerToken.h"
#include "platform/io/Json.h"
#include "services/FBServiceBase.h"

namespace vp {
class PageBridge;
}

namespace velmar {

class AnalyticsTracker;

// The identity service of the web build, over the social-network script of the page
// that hosts the game (reached through the page bridge): the profile with its age
// range and page like, the friends, the invite dialog, and open-graph posts that ask
// for the publish permission first, logging in again for it at most once an hour.
// Every answer from the page is checked before it is used.
class FBServiceWeb : public FBServiceBase {
public:
    static constexpr std::int64_t LOGIN_MIN_DELAY = 3600000;  // ms between two logins that posts start

    FBServiceWeb();
    ~FBServiceWeb() override;
    // Uses the page bridge the injector binds, else the page that hosts the run.
    void inject(vp::Injector& injector);

    void getCurrentUserData(const std::string& token) override;
    void showFriendInviteDialog() override;
    // Yes once a profile answer has arrived.
    bool checkLoggedInFacebook() override { return profileArrived_; }
    void loginFacebook() override {}
    void logoutFacebook() override {}
    void postEarnAchievement(const std::string& achievementId, FBCallback callback) override;
    void postGetBigWin(const std::string& bigWinId, std::int32_t score, FBCallback callback) override;
    void postWinFreeSpeens(const std::string& freeSpinsId, std::int32_t score, FBCallback callback) override;
    void postInviteFriend(const std::string& friendId, FBCallback callback) override;

    // The token in use: the last login's, else the one given, else none.
    std::optional<std::string> token() const;

private:
    void onCurrentUserInfo(const vp::Json& result, const vp::Json& failure);
    void onFriends(const vp::Json& result, const vp::Json& failure);
    void fail(const std::string& message);
    void checkPermissions(const std::vector<std::string>& permissions, std::function<void(bool)> done);
    void post(const char* action, vp::Json params, FBCallback callback);
    void tryPost(const std::string& action, vp::Json params, FBCallback callback);
    void finishPost(const std::string& action, const vp::Json& result, const vp::Json& failure, const FBCallback& callback);
    // Writes `text` to the page's console.
    void write(const std::string& text);

    std::shared_ptr<vp::PageBridge> bridge_;
    std::shared_ptr<AnalyticsTracker> analytics_;
    std::int64_t _lastLoginTimestamp = 0;
    std::optional<std::string> _auth;  // the token of the last login a post started
    std::string _token;
    bool profileArrived_ = false;
    vp::OwnerToken owner_;  // last
};

}  // namespace velmar
