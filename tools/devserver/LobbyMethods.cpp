// The lobby's methods: the leaderboard, achievements, gifts and scratch cards.
// Every amount comes from the server's own ledger.
#include <algorithm>
#include <array>
#include <vector>

#include "GameServer.h"

namespace velmar::devserver {

namespace {
using vp::Json;
namespace json = vp::json;

// The cap counts list entries before any is looked at: 5000 passes, and 5001 is refused as a
// whole, with no gift delivered.
constexpr std::size_t kMaxRecipients = 5000;
constexpr std::size_t kLeaderboardSize = 10;
constexpr std::uint32_t kGiftAmount = 100;
constexpr std::size_t kScratchPicks = 3;
constexpr std::uint32_t kScratchCells = 9;

// One goal and its prize. The type text picks the ledger value that achieved() looks at, and
// params is the threshold, met at equality: for "sendGift" with 50, the 50th gift sent turns it
// true.
struct Achievement {
    std::uint32_t id;
    const char* type;
    std::uint32_t params;
    std::uint32_t reward;
    const char* description;
};

// The badge table's steps, plus one collect-gifts step without a badge of its own.
constexpr std::array<Achievement, 15> kAchievements = {{
    {1, "sendGift", 50, 500, "Send 50 gifts"},
    {2, "sendGift", 100, 1000, "Send 100 gifts"},
    {3, "sendGift", 150, 1500, "Send 150 gifts"},
    {4, "collectGift", 25, 500, "Collect 25 gifts"},
    {5, "collectGift", 50, 1000, "Collect 50 gifts"},
    {6, "collectGift", 75, 1250, "Collect 75 gifts"},
    {7, "collectGift", 100, 1500, "Collect 100 gifts"},
    {8, "friendInvite", 5, 500, "Invite 5 friends"},
    {9, "friendInvite", 15, 1000, "Invite 15 friends"},
    {10, "friendInvite", 25, 2000, "Invite 25 friends"},
    {11, "moneyGet", 10000, 500, "Own 10,000 coins"},
    {12, "moneyGet", 50000, 1000, "Own 50,000 coins"},
    {13, "moneyGet", 100000, 2000, "Own 100,000 coins"},
    {14, "moneyGet", 500000, 5000, "Own 500,000 coins"},
    {15, "moneyGet", 1000000, 10000, "Own 1,000,000 coins"},
}};
// Kept outside the array, so achievement() and achievmentsList each handle it separately. Its
// params is only shown in answers; achieved() tests the page-like flag instead.
constexpr Achievement kLike{16, "facebookLike", 1, 1000, "Like Velmar Slots"};

// The pointer leads into constant tables and stays valid for the whole run. An unknown id gives
// null, which the caller must test.
const Achievement* achievement(std::uint32_t id) {
    if (id == kLike.id) return &kLike;
    for (const auto& a : kAchievements)
        if (a.id == id) return &a;
    return nullptr;
}

bool achieved(const Player& p, const Achievement& a) {
    // The string_view makes == compare characters; on the raw pointers it would compare addresses.
    const std::string_view type = a.type;
    if (type == "sendGift") return p.giftsSent >= a.params;
    if (type == "collectGift") return p.giftsCollected >= a.params;
    // This looks at the present balance, so a player who falls from 10,000 to 9,999 coins loses
    // the first "moneyGet" step again.
    if (type == "moneyGet") return p.credits >= a.params;
    if (type == "facebookLike") return p.hasPageLike;
    return false;  // invitations have no ledger here
}

// A whole number field of the request, or none when absent or not a whole number >= 0.
std::optional<std::uint32_t> wholeField(const Json& req, const char* key) {
    const Json* v = json::find(req, key);
    if (!v || !v->is_number()) return std::nullopt;
    const double d = v->get<double>();
    // The order matters. !(d >= 0) also catches NaN, and the upper bound comes before the cast,
    // since converting a double that does not fit is undefined. The cast drops the fraction, so
    // 2.5 becomes 2, differs from d and is rejected, while 7.0 passes as 7.
    if (!(d >= 0) || d > 4294967295.0 || d != static_cast<double>(static_cast<std::uint64_t>(d))) return std::nullopt;
    return static_cast<std::uint32_t>(d);
}

// giftsCount is a stored copy of the inbox size, so each change to gifts must be followed by this
// call or the two drift apart.
void syncGiftCount(Player& p) { p.giftsCount = static_cast<std::uint32_t>(p.gifts.size()); }

// The inbox index of gift `id`, or -1.
long giftIndex(const Player& p, std::uint32_t id) {
    for (std::size_t i = 0; i < p.gifts.size(); ++i)
        if (json::uintField(p.gifts[i], "id") == id) return static_cast<long>(i);
    return -1;
}

// The id comes from the recipient's own counter, so ids are unique within one inbox and not across
// players. With nextGiftId at 1 the gift gets 1 and the counter moves to 2; removing a gift does
// not give its id back. The sender's name is the one held at the moment of sending.
void deliverGift(Player& to, const Player& from) {
    to.gifts.push_back({{"id", to.nextGiftId++}, {"senderName", from.name}, {"senderUid", from.uid},
                        {"amount", kGiftAmount}, {"isResponseAvailable", true}});
    syncGiftCount(to);
}

Outcome getLeaderBoard(Call& c) {
    std::vector<const Player*> ranked;
    for (const auto& [key, p] : c.server.players().all())
        if (p.mode == "facebook") ranked.push_back(&p);
    // A stable sort leaves players with equal credits in the store's order, which is by uid. The
    // vector holds pointers into the store, so no player may be removed before the list is built.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Player* a, const Player* b) { return a->credits > b->credits; });
    if (ranked.size() > kLeaderboardSize) ranked.resize(kLeaderboardSize);
    Json list = Json::array();
    for (const Player* p : ranked)
        list.push_back({{"avatarPath", c.server.pictureUrl(p->avatarPath)}, {"uid", p->uid}, {"userName", p->name}, {"level", p->level},
                        {"money", std::to_string(p->credits)}});
    return Outcome::ok(std::move(list));
}

Outcome achievmentsList(Call& c) {
    Json list = Json::array();
    // userAchieved is worked out afresh from the caller's ledger on each request; no record of
    // reached goals is consulted.
    auto add = [&](const Achievement& a) {
        list.push_back({{"type", a.type}, {"reward", a.reward}, {"params", a.params}, {"userAchieved", achieved(*c.player, a)},
                        {"description", a.description}});
    };
    for (const auto& a : kAchievements) add(a);
    add(kLike);
    return Outcome::ok(std::move(list));
}

Outcome getAchievmentById(Call& c) {
    const auto id = wholeField(c.request, "achievmentId");
    // A missing, malformed or unknown id ends in the same null and so in the same refusal.
    const Achievement* a = id ? achievement(*id) : nullptr;
    if (!a) return Outcome::refuse(kBadArguments, "unknown achievement");
    return Outcome::ok({{"type", a->type}, {"description", a->description}, {"params", a->params}, {"reward", a->reward},
                        {"fbAchievementId", "velmar_achievement_" + std::to_string(a->id)}});
}

Outcome giftsList(Call& c) { return Outcome::ok(c.player->gifts.is_array() ? c.player->gifts : Json::array()); }

// Takes the gift out of the inbox, credits its amount and counts it, then may answer the sender
// with a gift. As the gift is gone after the first call, a repeat with the same id is refused and
// pays nothing.
Outcome collectGift(Call& c) {
    Player& p = *c.player;
    const auto id = wholeField(c.request, "giftId");
    const long at = id ? giftIndex(p, *id) : -1;
    if (at < 0) return Outcome::refuse(kBadArguments, "unknown gift");
    // This has to be a copy: the erase below destroys the inbox entry, while the amount and the
    // sender are still read afterwards.
    const Json gift = p.gifts[static_cast<std::size_t>(at)];
    p.gifts.erase(p.gifts.begin() + at);
    syncGiftCount(p);
    p.credit(json::uintField(gift, "amount"));
    ++p.giftsCollected;
    if (json::flagField(gift, "isResponseAvailable") && json::flagField(c.request, "sendBack")) {
        const auto sender = json::textField(gift, "senderUid");
        // An absent sender, the player's own uid or a uid with no social account just brings no
        // return gift; the collection itself still succeeds.
        if (sender && *sender != p.uid)
            if (Player* back = c.server.players().find(*sender, "facebook")) deliverGift(*back, p);
    }
    return Outcome::ok({{"result", "ok"}});
}

// Finds the gift as collectGift does but drops it without crediting coins or raising
// giftsCollected.
Outcome removeGift(Call& c) {
    Player& p = *c.player;
    const auto id = wholeField(c.request, "giftId");
    const long at = id ? giftIndex(p, *id) : -1;
    if (at < 0) return Outcome::refuse(kBadArguments, "unknown gift");
    p.gifts.erase(p.gifts.begin() + at);
    syncGiftCount(p);
    return Outcome::ok({{"result", "ok"}});
}

Outcome sendGift(Call& c) {
    const Json* list = json::find(c.request, "recipientUid");
    if (!list || !list->is_array() || list->size() > kMaxRecipients) return Outcome::refuse(kBadArguments, "recipientUid must be a list");
    Player& sender = *c.player;
    // Each entry stands alone: one that is no string, is the sender's own uid or is unknown is
    // skipped without an error. A list of one known friend, one stranger and the sender delivers
    // one gift and raises giftsSent by 1.
    for (const Json& uid : *list) {
        if (!uid.is_string() || uid.get<std::string>() == sender.uid) continue;
        if (Player* to = c.server.players().find(uid.get<std::string>(), "facebook")) {
            deliverGift(*to, sender);
            ++sender.giftsSent;
        }
    }
    return Outcome::ok({{"result", "ok"}});
}

Outcome getUsersForGifts(Call&) { return Outcome::ok(Json::array()); }

Outcome getScratchResult(Call& c) {
    Player& p = *c.player;
    const auto cell = wholeField(c.request, "itemId");
    if (!cell || *cell >= kScratchCells) return Outcome::refuse(kBadArguments, "itemId must be a cell from 0 to 8");
    // scratchPicks holds the open cells of the current card, so its size is the number of picks
    // used. A finished card with no successor keeps its three entries and is stopped here.
    if (p.scratchPicks.size() >= kScratchPicks) return Outcome::refuse(kRefused, "the card is used up");
    // Each accepted pick pays the prize, so opening the same cell twice must be refused before
    // anything is credited.
    for (const Json& done : p.scratchPicks)
        if (json::toUint(&done) == *cell) return Outcome::refuse(kRefused, "the cell is open already");
    p.scratchPicks.push_back(*cell);
    const std::uint32_t prize = c.server.config().scratchPrize;
    p.credit(prize);
    bool another = false;
    // With cells 0 and 4 open, picking 8 makes three and ends the card. If another card follows,
    // the list is emptied, so all nine cells can be picked again.
    if (p.scratchPicks.size() == kScratchPicks) {
        another = c.server.config().anotherScratchCard;
        if (another) p.scratchPicks = Json::array();
        else p.needScratchCard = false;  // used up: the next start brings none
    }
    return Outcome::ok({{"moneyValue", prize}, {"itemId", *cell}, {"hasAnotherCard", another}});
}

}  // namespace

// The handlers use c.player without testing it, so a call must carry a player by the time it
// reaches them.
void addLobbyMethods(GameServer& server) {
    server.addMethod("getLeaderBoard", {true, getLeaderBoard});
    server.addMethod("achievmentsList", {true, achievmentsList});
    server.addMethod("getAchievmentById", {true, getAchievmentById});
    server.addMethod("giftsList", {true, giftsList});
    server.addMethod("collectGift", {true, collectGift});
    server.addMethod("removeGift", {true, removeGift});
    server.addMethod("sendGift", {true, sendGift});
    server.addMethod("getUsersForGifts", {true, getUsersForGifts});
    server.addMethod("getScratchResult", {true, getScratchResult});
}

}  // namespace velmar::devserver
