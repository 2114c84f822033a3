// The methods the client sends from start-up up to a slot's opening.
#include <algorithm>
#include <cmath>
#include <set>

#include "GameServer.h"

namespace velmar::devserver {

namespace {
using vp::Json;
namespace json = vp::json;

// The limit counts bytes, not characters, so a UTF-8 name with accented letters reaches it sooner.
// Exactly 512 bytes still passes.
constexpr std::size_t kMaxText = 512;
// Bounds the raw list in friendsInfo, before repeats are dropped: 5000 entries pass, 5001 refuse
// the whole request.
constexpr std::size_t kMaxFriends = 5000;

// The user keys of "userStartup"; "userInfo" sends the same without the three one-shot keys.
Json userKeys(const Player& p, std::int64_t nowMs, bool startup) {
    const LevelInfo info = Catalogue::level(p.level);
    Json u = {
        {"money", p.credits},
        {"keys", p.keys},
        {"rating", p.rating},
        {"nextLevelRating", info.nextLevelRating},
        {"currentLevelRating", info.currentLevelRating},
        {"level", p.level},
        {"serverTime", GameServer::formatTime(nowMs)},
        {"lastBonusTime", GameServer::formatTime(p.lastBonusMs)},
        {"giftsCount", p.giftsCount},
        {"giftRecievedAchievment", p.giftRecievedAchievment},
        {"giftSendAchievment", p.giftSendAchievment},
        {"maxBetPerLine", p.maxBetPerLine},
        {"defaultBetPerLine", p.defaultBetPerLine},
        {"moneyMachineSpeed", p.moneyMachineSpeed},
        {"moneyMachineBank", p.moneyMachineBank},
    };
    if (startup) {
        u["likeAchievment"] = p.likeAchievment;
        u["needScratchCard"] = p.needScratchCard;
        // A value that is not an array, such as null, goes out as an empty list, so the key holds
        // an array in every start-up answer.
        u["notifications"] = p.notifications.is_array() ? p.notifications : Json::array();
    }
    return u;
}

// A text field that may be absent or null; false when present with another type or too long.
bool optionalText(const Json& req, const char* key, std::string& out) {
    const Json* v = json::find(req, key);
    // Leaves out untouched, so the caller must preload it with the value to keep when the client
    // sends nothing.
    if (!v || v->is_null()) return true;
    if (!v->is_string() || v->get_ref<const std::string&>().size() > kMaxText) return false;
    out = v->get<std::string>();
    return true;
}

// Follows the same contract as optionalText: absent or null keeps what the caller put in out.
// Booleans count as 1 or 0, which lets "hasPageLike" arrive either as true or as 1. Text, lists
// and non-finite numbers give false.
bool optionalNumber(const Json& req, const char* key, double& out) {
    const Json* v = json::find(req, key);
    if (!v || v->is_null()) return true;
    if (v->is_boolean()) {
        out = v->get<bool>() ? 1 : 0;
        return true;
    }
    if (!v->is_number() || !std::isfinite(v->get<double>())) return false;
    out = v->get<double>();
    return true;
}

// Reads every field into a local first and writes to the player only once all of them have passed.
// A request with one bad field is therefore refused with the stored profile unchanged.
Outcome userStartup(Call& c) {
    Player& p = *c.player;
    std::string name = p.name, avatar = p.avatarPath, sex = p.sex;
    double birthday = p.birthday, minAge = p.minAge, maxAge = p.maxAge, like = p.hasPageLike ? 1 : 0;
    if (!optionalText(c.request, "name", name) || !optionalText(c.request, "avatarPath", avatar) ||
        !optionalText(c.request, "sex", sex) || !optionalNumber(c.request, "birthday", birthday) ||
        !optionalNumber(c.request, "minAge", minAge) || !optionalNumber(c.request, "maxAge", maxAge) ||
        !optionalNumber(c.request, "hasPageLike", like))
        return Outcome::refuse(kBadArguments, "bad profile fields");
    p.name = name;
    p.avatarPath = avatar;
    p.sex = sex;
    p.birthday = birthday;
    // The number passes through wrapUint first because casting an out-of-range double straight to
    // a 32-bit integer is undefined behaviour.
    p.minAge = static_cast<std::int32_t>(json::wrapUint(minAge));
    p.maxAge = static_cast<std::int32_t>(json::wrapUint(maxAge));
    p.hasPageLike = like != 0;
    // The answer must be built before the list below is emptied, or the client would never receive
    // the pending notifications.
    Json answer = userKeys(p, c.nowMs, true);
    p.notifications = Json::array();  // each notification is shown once
    return Outcome::ok(std::move(answer));
}

// A guest start from the login dialog: a new guest account, whose id the answer carries.
Outcome userStartupDemo(Call& c) {
    Player fresh = c.server.freshPlayer(c.nowMs);
    if (c.server.config().socialCast) welcomePlayer(fresh);
    std::string uid;
    // The empty uid forces the first pass; after that the loop runs until the id is unused. Two
    // guests starting in the same millisecond 5000 get "guest-5000-1" and "guest-5000-2".
    for (std::uint32_t n = 1; uid.empty() || c.server.players().find(uid, "native"); ++n)
        uid = "guest-" + std::to_string(c.nowMs) + "-" + std::to_string(n);
    Player& p = c.server.players().findOrCreate(uid, "native", fresh);
    p.uid = uid;
    // friendsInfo looks at this mode: anything but "facebook" gets an empty friends list, so a
    // guest has none.
    p.mode = "native";
    Json answer = userKeys(p, c.nowMs, true);
    answer["uid"] = uid;
    p.notifications = Json::array();
    return Outcome::ok(std::move(answer));
}

// Passing false leaves the notifications out of the answer, and nothing clears them here, so they
// stay pending for the next "userStartup".
Outcome userInfo(Call& c) { return Outcome::ok(userKeys(*c.player, c.nowMs, false)); }

Outcome slotMenu(Call& c) {
    Json list = Json::array();
    for (const SlotEntry& s : c.server.catalogue().slots()) {
        // The static slot data is the same for everyone, while lines, stars and rating come from
        // this player's own progress in the slot.
        const SlotProgress& pr = c.server.progress(*c.player, s);
        list.push_back({
            {"id", s.id},
            {"slotName", s.slotName},
            {"iconUrl", Catalogue::iconPath(s)},
            {"startLevel", s.startLevel},
            {"startKeys", s.startKeys},
            {"assetsURL", Catalogue::assetsPath(s)},
            {"soundsURL", Catalogue::soundsPath(s)},
            {"bgURL", Catalogue::backgroundPath(s)},
            {"maxLinesCount", pr.maxLines},
            {"stars", pr.stars},
            {"rating", pr.rating},
            {"fbFreeSpinsId", ""},
            {"fbBigWinId", ""},
        });
    }
    return Outcome::ok(std::move(list));
}

// Absent or null "uids" gives an empty list, not an error, while another type is refused whatever
// the player's mode. Ids that match no "facebook" player are left out silently, so the answer can
// be shorter than the request.
Outcome friendsInfo(Call& c) {
    const Json* uids = json::find(c.request, "uids");
    if (uids && !uids->is_null() && (!uids->is_array() || uids->size() > kMaxFriends))
        return Outcome::refuse(kBadArguments, "uids must be a list");
    Json friends = Json::array();
    if (c.player->mode == "facebook" && uids && uids->is_array()) {
        std::vector<const Player*> found;
        std::set<std::string> seen;
        for (const Json& u : *uids) {
            // The type test must come first, since get<std::string>() throws on other types.
            // insert() reports false for an id already seen, so a repeated id yields one friend.
            if (!u.is_string() || !seen.insert(u.get<std::string>()).second) continue;
            const bool self = u.get<std::string>() == c.player->uid;
            if (self && !c.server.config().friendsIncludeSelf) continue;
            if (const Player* f = c.server.players().find(u.get<std::string>(), "facebook")) found.push_back(f);
        }
        // Highest rating first, and equal ratings keep the order of the request: 50, 70, 50
        // becomes 70, then the first 50, then the second.
        std::stable_sort(found.begin(), found.end(), [](const Player* a, const Player* b) { return a->rating > b->rating; });
        for (const Player* f : found)
            friends.push_back({{"uid", f->uid}, {"userName", f->name}, {"level", f->level}, {"avatarPath", c.server.pictureUrl(f->avatarPath)},
                               {"rating", f->rating}, {"money", std::to_string(f->credits)}});
    }
    return Outcome::ok({{"freindAchievment", c.player->friendsAchievment}, {"friends", std::move(friends)}});
}

Outcome questInfo(Call& c) {
    Quest& q = c.player->quest;
    // Fractions of a second are kept until the final rounding up. With a duration of 3600 s and
    // 90,500 ms gone, 3509.5 s are left and the client is told 3510.
    double left = static_cast<double>(q.durationS) - static_cast<double>(c.nowMs - q.startMs) / 1000.0;
    if (left <= 0) {  // the quest ran out: the next one starts now
        // Assigning through the reference replaces the player's stored quest, so progress and the
        // completion flags fall back to their defaults, and the duration read below is the new
        // quest's.
        q = Quest{};
        q.type = c.server.config().questType;
        q.startMs = c.nowMs;
        left = static_cast<double>(q.durationS);
    }
    // Never 0 seconds: the quest badge asks again every second while it shows zero.
    const auto time = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(left)));
    return Outcome::ok({{"type", q.type}, {"time", time}, {"aim", q.aim}, {"progress", q.progress},
                        {"reward", q.reward}, {"isUpdated", q.isUpdated}, {"isComplete", q.isComplete}});
}

Outcome startSession(Call& c) {
    Player& p = *c.player;
    // Computed before the two updates below, which overwrite what it reads. The first session
    // reports 0, and a clock that moved backwards also gives 0 instead of a negative time. A last
    // start at 10,000 ms and one now at 25,000 ms give 15,000.
    const std::int64_t since = p.sessionsCount == 0 ? 0 : std::max<std::int64_t>(0, c.nowMs - p.lastSessionMs);
    ++p.sessionsCount;
    p.lastSessionMs = c.nowMs;
    return Outcome::ok({{"sessionsCount", p.sessionsCount}, {"timeFormLastVisit", since}});
}

Outcome getStartSettings(Call& c) {
    const ServerConfig& cfg = c.server.config();
    return Outcome::ok({{"needUpdate", cfg.needUpdate}, {"demoAvailable", cfg.demoAvailable}});
}

Outcome setActiveSession(Call& c) {
    ++c.player->slotVisits;
    return Outcome::ok(true);
}

// The money machine: what accrued since the last collect at the player's speed, at
// most the bank, from the server's clock. The amount the client names is not used.
Outcome getBouns(Call& c) {
    Player& p = *c.player;
    // Cuts the clock to whole seconds: 12,345 ms becomes 12,000.
    const std::int64_t now = c.nowMs / 1000 * 1000;
    const std::int64_t elapsed = now - p.lastBonusMs;
    std::uint64_t coins = 0;
    // The speed is in coins per minute, so 60000 / speed is the milliseconds one coin takes. At
    // speed 30 a coin takes 2000 ms, and 45,000 ms give 22.5, floored to 22; a bank of 20 then
    // cuts that to 20. The guard avoids dividing by zero and converting a negative result to an
    // unsigned type.
    if (p.moneyMachineSpeed > 0 && elapsed > 0)
        coins = static_cast<std::uint64_t>(std::floor(static_cast<double>(elapsed) / (60000.0 / p.moneyMachineSpeed)));
    coins = std::min<std::uint64_t>(coins, p.moneyMachineBank);
    p.credit(coins);
    // The next accrual counts from here, so the same stretch of time is not paid twice.
    p.lastBonusMs = now;
    return Outcome::ok({{"moneyCount", p.credits}});
}
}  // namespace

// The names are matched against what the client sends, so their spelling has to stay as it is. The
// flag is false for the two handlers that do not touch c.player; the others dereference it without
// a check and need a player to be there.
void addStartupMethods(GameServer& server) {
    server.addMethod("userStartup", {true, userStartup});
    server.addMethod("userStartupDemo", {false, userStartupDemo});
    server.addMethod("userInfo", {true, userInfo});
    server.addMethod("slotMenu", {true, slotMenu});
    server.addMethod("friendsInfo", {true, friendsInfo});
    server.addMethod("questInfo", {true, questInfo});
    server.addMethod("startSession", {true, startSession});
    server.addMethod("getStartSettings", {false, getStartSettings});
    server.addMethod("setActiveSession", {true, setActiveSession});
    server.addMethod("getBouns", {true, getBouns});
}

}  // namespace velmar::devserver
