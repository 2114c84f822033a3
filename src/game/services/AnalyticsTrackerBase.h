#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "services/AnalyticsTracker.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class ServerDataService;
class SocialDataVO;

// What both bindings share: the constants, the player's category and buckets, the
// popup and purchase events and the game server's game-session request.
class AnalyticsTrackerBase : public AnalyticsTracker {
public:
    // Seconds: the analytics session's continue time, and the background time after
    // which a resume opens a new game session.
    static constexpr int CONTINUE_SESSION_TIME = 180;
    static constexpr const char* LOBBY_SCREEN = "lobby";
    static constexpr const char* SLOT_GAME_SCREEN = "slotGame";
    static constexpr const char* BUY_COINS_POPUP = "buyCoins";
    static constexpr const char* FREE_COINS_POPUP = "freeCoins";
    static constexpr const char* WOMEN_35_PLUS = "Women 35+";
    static constexpr const char* OTHERS = "others";

    void inject(vp::Injector& injector);

    // This build's analytics API key (a build setting per platform key).
    static std::string apiKey();
    // The key of the row of `platform`; empty for a platform without a row.
    static std::string apiKey(std::string_view platform);
    // The credits' bucket: the first step from 3000000 down that the balance reaches; 100 below 1000.
    static std::uint32_t balanceBucket(std::uint32_t credits);
    // Whole minutes of the duration, to the first step of 60, 45, 35, 25, 15, 10, 5, 3, 1 reached; else 0.
    static int minuteBucket(std::int64_t durationMs);
    // Whole days of a millisecond count; missing or not a number gives 0.
    static std::int64_t dayCount(const vp::Json* milliseconds);

    std::string userCategory() const;

    void logPopupOpen(const std::string& popupName) override;
    void logPopupClose(const std::string& popupName) override;
    void logMoneyBuy(double amount) override;
    void purchaseSuccess(const std::string& productId, const std::string& provider) override;
    void startGameSession() override;

    std::int32_t sessionsCount = 0;
    bool isStarted = false;
    std::optional<int> userAge;
    std::optional<std::string> userGender;

protected:
    // The start both bindings make: the client version, the player's id, age and
    // gender (male exactly when the profile says "male"), then the analytics session.
    void describePlayerAndStartSession();
    // Remembers the player's gender as "m" or "f" and gives it back.
    const std::string& rememberGender(bool isMale);
    // `level`, `category` and `credits` (the balance bucket) added to `params`.
    void addUserCommonParams(vp::Json& params) const;
    // The current player's social profile; none before it is known.
    std::shared_ptr<SocialDataVO> profile() const;

    std::shared_ptr<ApplicationModel> model;
    std::shared_ptr<ServerDataService> dataService;
    vp::Logger logger_{"AnalyticsTracker"};
};

}  // namespace velmar
