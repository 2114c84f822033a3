#pragma once

#include <span>
#include <string_view>

#include "platform/io/Json.h"

namespace velmar {

class AnswerRouting;

// One game-server method: what its request and its answer mean to the client.
// The queue, the screen blocker, the error road and the answer router all read it.
struct ServerMethodInfo {
    std::string_view name;
    bool background = false;  // sent without a screen blocker
    bool gameStep = false;    // a spin, double-up or bonus step
    // Where a non-empty answer goes; nullptr: nowhere.
    void (*route)(AnswerRouting& to, const vp::Json& data) = nullptr;
};

// The game server's method names, sent as the request field "req".
struct ServerMethod {
    static constexpr const char* USER_INFO = "userInfo";
    static constexpr const char* USER_STARTUP = "userStartup";
    static constexpr const char* USER_STARTUP_DEMO = "userStartupDemo";
    static constexpr const char* BASIC = "basic";
    static constexpr const char* BASIC_DEMO = "basicDemo";
    static constexpr const char* RISK = "risk";
    static constexpr const char* BONUS = "bonus";
    static constexpr const char* RISK_DEMO = "riskDemo";
    static constexpr const char* BONUS_DEMO = "bonusDemo";
    static constexpr const char* SUPERBONUS = "superbonus";
    static constexpr const char* SLOTMENU = "slotMenu";
    static constexpr const char* GETMONEYBONUS = "getBouns";
    static constexpr const char* LEADERBOARD = "getLeaderBoard";
    static constexpr const char* EXCHANGERATE = "getExchangeRate";
    static constexpr const char* PLATFORM_PURCHASES = "getPlatformPurchases";
    static constexpr const char* EXCHANGE_SPECIAL_OFFER = "exchangeSpecialOffer";
    static constexpr const char* SPECIAL_OFFER = "getSpecialOffer";
    static constexpr const char* ACCEPT_PAYMENT = "acceptPayment";
    static constexpr const char* BUY_COINS = "buyCoins";
    static constexpr const char* GET_FRIENDS_DATA = "friendsInfo";
    static constexpr const char* GET_ACHIEVMENTS_LIST = "achievmentsList";
    static constexpr const char* RECIEVE_GIFTS_LIST = "giftsList";
    static constexpr const char* SEND_GIFT = "sendGift";
    static constexpr const char* COLLECT_GIFT = "collectGift";
    static constexpr const char* REMOVE_GIFT = "removeGift";
    static constexpr const char* GET_USERS_FOR_GIFTS = "getUsersForGifts";
    static constexpr const char* GET_ACHIEVMENT_BY_ID = "getAchievmentById";
    static constexpr const char* SCRATCH_ITERATION = "getScratchResult";
    static constexpr const char* ACTIVE_SESSION = "setActiveSession";
    static constexpr const char* IPHONE_VALIDATE = "iphoneValidateReceiptFix";
    static constexpr const char* PLAYMARKET_VALIDATE = "googleValidateReceipt";
    static constexpr const char* OFFER_CANCEL = "cancelOffer";
    static constexpr const char* GET_OFFER_DATA = "getOfferForUser";
    static constexpr const char* AMAZON_VALIDATE = "amazonValidateReceipt";
    static constexpr const char* REGISTER_FOR_PUSHES = "appInstNotifier";
    static constexpr const char* ADD_VIRTUAL_MONEY = "appVirtualMoney";
    static constexpr const char* GET_STARTUP_PARAMS = "getStartSettings";
    static constexpr const char* START_NEW_SESSION = "startSession";
    static constexpr const char* QUEST_INFO = "questInfo";
    static constexpr const char* IMPORT_ACCOUNT = "import";

    // The descriptor of a method, or nullptr for a name no request uses.
    static const ServerMethodInfo* find(std::string_view name);
    // Every method, in the order above.
    static std::span<const ServerMethodInfo> all();

    // Requests the player does not wait for: they put up no screen blocker.
    static bool isBackground(std::string_view name);
    // Spins, double-up and bonus steps: an empty answer or a failure of code 0 is
    // still a failure, so that a step never leaves the reels waiting.
    static bool isGameStep(std::string_view name);
};

}  // namespace velmar
