#pragma once

#include <array>

namespace velmar {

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

    // All 40, in the order above.
    static constexpr std::array<const char*, 40> kAll = {
        USER_INFO,          USER_STARTUP,        USER_STARTUP_DEMO,
        BASIC,              BASIC_DEMO,          RISK,
        BONUS,              RISK_DEMO,           BONUS_DEMO,
        SUPERBONUS,         SLOTMENU,            GETMONEYBONUS,
        LEADERBOARD,        EXCHANGERATE,        PLATFORM_PURCHASES,
        EXCHANGE_SPECIAL_OFFER, SPECIAL_OFFER,   ACCEPT_PAYMENT,
        BUY_COINS,          GET_FRIENDS_DATA,    GET_ACHIEVMENTS_LIST,
        RECIEVE_GIFTS_LIST, SEND_GIFT,           COLLECT_GIFT,
        REMOVE_GIFT,        GET_USERS_FOR_GIFTS, GET_ACHIEVMENT_BY_ID,
        SCRATCH_ITERATION,  ACTIVE_SESSION,      IPHONE_VALIDATE,
        PLAYMARKET_VALIDATE, OFFER_CANCEL,       GET_OFFER_DATA,
        AMAZON_VALIDATE,    REGISTER_FOR_PUSHES, ADD_VIRTUAL_MONEY,
        GET_STARTUP_PARAMS, START_NEW_SESSION,   QUEST_INFO,
        IMPORT_ACCOUNT};
};

}  // namespace velmar
