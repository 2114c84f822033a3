/*
 * Gives each achievement type name a single spelling; these are plain C strings, so compare them
 * by content, not by pointer.
 */
#pragma once

namespace velmar {

// The five achievement type names.
struct AchievmentType {
    static constexpr const char* SEND_GIFT = "sendGift";
    static constexpr const char* COLLECT_GIFT = "collectGift";
    static constexpr const char* FRIEND_INVITE = "friendInvite";
    static constexpr const char* MONEY_GET = "moneyGet";
    static constexpr const char* FACEBOOK_LIKE = "facebookLike";
};

}  // namespace velmar
