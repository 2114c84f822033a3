#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/io/Json.h"

namespace velmar {

// The answer of the social network to a post, as (result, failure). The device
// bindings never call it; no caller passes one.
using FBCallback = std::function<void(const vp::Json& result, const vp::Json& failure)>;

// Who the player is, and the way to the social network. Every part of the game
// learns the player's identity and reaches the network through it; it reports only
// through events ("SocialDataEvent.APP_USER_PROFILE_READY", "PopupEvent.LOGIN_RESPONSE",
// "SystemEvent.LOCK_APP"/"UNLOCK_APP", "ServerEvent.ERROR" with code 0).
class FBService {
public:
    virtual ~FBService() = default;

    // Establishes the identity; ends with "SocialDataEvent.APP_USER_PROFILE_READY".
    virtual void getCurrentUserData(const std::string& token) = 0;
    virtual void showFriendInviteDialog() = 0;
    // Yes: call getCurrentUserData; no: show the login popup.
    virtual bool checkLoggedInFacebook() = 0;
    virtual void loginFacebook() = 0;
    virtual void logoutFacebook() = 0;
    virtual void postEarnAchievement(const std::string& achievementId, FBCallback callback = {}) = 0;
    virtual void postGetBigWin(const std::string& bigWinId, std::int32_t score, FBCallback callback = {}) = 0;
    virtual void postWinFreeSpeens(const std::string& freeSpinsId, std::int32_t score, FBCallback callback = {}) = 0;
    virtual void postInviteFriend(const std::string& friendId, FBCallback callback = {}) = 0;
    // Turns the guest into a social player through the game server.
    virtual void mergeGuestWith(const std::string& platform) = 0;
    virtual void relogin(const std::string& platform) = 0;
};

}  // namespace velmar
