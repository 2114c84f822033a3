/*
 * Finds the badge clip for an achievement by walking a constant table and taking the first row
 * that fits both type and goal.
 */
#include "view/slots/popups/elements/AchievmentBadges.h"

#include <array>

namespace velmar {

namespace {
struct Badge {
    std::string_view type;
    std::uint32_t params;  // 0: any
    std::string_view clip;
};
constexpr std::array<Badge, 15> kBadges = {{
    {"collectGift", 25, "mcGet25Gifts"},
    {"collectGift", 50, "mcGet50Gifts"},
    {"collectGift", 100, "mcGet100Gifts"},
    {"facebookLike", 0, "mcFacebookItem"},
    {"friendInvite", 5, "mcGet5Friends"},
    {"friendInvite", 15, "mcGet15Friends"},
    {"friendInvite", 25, "mcGet25Friends"},
    {"moneyGet", 10000, "mcMoney10K"},
    {"moneyGet", 50000, "mcMoney50K"},
    {"moneyGet", 100000, "mcMoney100K"},
    {"moneyGet", 500000, "mcMoney500K"},
    {"moneyGet", 1000000, "mcMoney1000K"},
    {"sendGift", 50, "mcSend50Gifts"},
    {"sendGift", 100, "mcSend100Gifts"},
    {"sendGift", 150, "mcSend150Gifts"},
}};
}  // namespace

// The goal must match exactly and is not a threshold: "collectGift" with 50 gives "mcGet50Gifts",
// with 60 nothing. "facebookLike" has 0 in its row and so accepts any number.
std::optional<std::string> AchievmentBadges::badgeFor(std::string_view type, std::uint32_t params) {
    for (const auto& b : kBadges)
        if (b.type == type && (b.params == 0 || b.params == params)) return std::string(b.clip);
    return std::nullopt;
}

}  // namespace velmar
