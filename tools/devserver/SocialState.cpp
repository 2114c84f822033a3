// The social side of the stand-in for local play: a cast of social players who
// fill the leaderboard, rank among the player's friends and send gifts, and what a
// player seen for the first time finds waiting (a scratch card, the start-up
// notices, gifts from the cast).
#include <array>

#include "GameServer.h"

namespace velmar::devserver {

namespace {
using vp::Json;

// The pointers refer to string literals, so entries can be used at any time without copying.
struct CastMember {
    const char* uid;
    const char* name;
    std::uint32_t level;
    std::uint32_t credits;
    double rating;
};

// Social ids as the network hands them out: fifteen digits.
constexpr std::array<CastMember, 12> kCast = {{
    {"100000000000001", "Ava Morgan", 42, 1875400, 98000},
    {"100000000000002", "Leo Brandt", 37, 1204750, 81000},
    {"100000000000003", "Mia Castell", 33, 986200, 70500},
    {"100000000000004", "Noah Reyes", 29, 745900, 61000},
    {"100000000000005", "Zoe Lindqvist", 24, 512300, 48000},
    {"100000000000006", "Ethan Park", 21, 433050, 40500},
    {"100000000000007", "Isla Novak", 18, 301800, 33000},
    {"100000000000008", "Omar Haddad", 15, 248600, 26500},
    {"100000000000009", "Lena Fischer", 12, 187250, 19000},
    {"100000000000010", "Hugo Marin", 9, 122400, 12500},
    {"100000000000011", "Ruby Okafor", 6, 76900, 7000},
    {"100000000000012", "Finn Dalby", 3, 31200, 2500},
}};

// welcomePlayer takes every second cast member as a sender, so with a cast of 12 this can't go
// above 6.
constexpr std::uint32_t kWelcomeGifts = 4;
constexpr std::uint32_t kWelcomeGiftAmount = 100;
}  // namespace

// Takes the 0-based cast index, but file names count from 1: index 0 gives avatars/cast_1.png.
// There is no leading slash; callers add what they need.
std::string castPicture(std::size_t index) { return "avatars/cast_" + std::to_string(index + 1) + ".png"; }

void addSocialCast(PlayerStore& players, const Player& fresh) {
    for (std::size_t i = 0; i < kCast.size(); ++i) {
        const CastMember& m = kCast[i];
        // Members already in the store keep their current state, so calling this again only fills
        // gaps.
        if (players.find(m.uid, "facebook")) continue;
        // `fresh` supplies every field not set below.
        Player& p = players.findOrCreate(m.uid, "facebook", fresh);
        p.uid = m.uid;
        p.mode = "facebook";
        p.name = m.name;
        p.avatarPath = castPicture(i);
        p.level = m.level;
        p.credits = m.credits;
        p.rating = m.rating;
    }
}

// Keeps the order of kCast.
std::vector<std::string> socialCastUids() {
    std::vector<std::string> uids;
    for (const auto& m : kCast) uids.emplace_back(m.uid);
    return uids;
}

// Maps a request for a user's picture to a local image path. Cast members have their own image,
// other known social users share one, and an unknown id gives nullopt.
std::optional<std::string> socialPicturePath(std::string_view requestPath, const std::set<std::string>& socialUsers) {
    constexpr std::string_view kSuffix = "/picture";
    // Asks for at least one character of id between the leading slash and the suffix. The length
    // test comes first because the subtraction after it would wrap on a shorter path.
    if (requestPath.size() <= kSuffix.size() + 1 || requestPath.substr(requestPath.size() - kSuffix.size()) != kSuffix)
        return std::nullopt;
    // For /100000000000003/picture, 24 characters minus 8 and 1 leaves the 15 of the id, and the
    // result is /avatars/cast_3.png.
    const std::string_view uid = requestPath.substr(1, requestPath.size() - kSuffix.size() - 1);
    for (std::size_t i = 0; i < kCast.size(); ++i)
        if (uid == kCast[i].uid) return "/" + castPicture(i);
    if (socialUsers.count(std::string(uid))) return "/" + std::string(kSocialUserPicture);
    return std::nullopt;
}

// Replaces the notices and gifts outright, so it suits only a player who has none worth keeping.
void welcomePlayer(Player& p) {
    p.needScratchCard = true;
    p.notifications = Json::array({
        {{"id", 1}, {"notificationType", "money"}, {"imagePath", ""}},
        {{"id", 2}, {"notificationType", "info"}, {"imagePath", std::string(kNoticePicture)}},
    });
    p.gifts = Json::array();
    // Senders are cast entries 0, 2, 4 and 6, with amounts 100, 200, 300 and 400; the first and
    // third can be answered. Taking ids from nextGiftId keeps later gifts from reusing them.
    for (std::uint32_t i = 0; i < kWelcomeGifts; ++i) {
        const CastMember& from = kCast[i * 2];
        p.gifts.push_back({{"id", p.nextGiftId++}, {"senderName", from.name}, {"senderUid", from.uid},
                           {"amount", kWelcomeGiftAmount * (i + 1)}, {"isResponseAvailable", i % 2 == 0}});
    }
    // Has to follow the loop, so that the count matches the list.
    p.giftsCount = static_cast<std::uint32_t>(p.gifts.size());
}

// Turns a relative picture path into a full address on the configured host. Empty paths, full
// addresses and a server without a picture host pass through unchanged. The slash is added here,
// so paths should come without one, as castPicture returns them.
std::string GameServer::pictureUrl(const std::string& path) const {
    if (path.empty() || path.rfind("https:", 0) == 0 || path.rfind("http:", 0) == 0 || config_.pictureHost.empty())
        return path;
    return "https://" + config_.pictureHost + "/" + path;
}

}  // namespace velmar::devserver
