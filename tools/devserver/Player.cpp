/*
 * Adds coins to a player with a ceiling and converts the whole record to JSON and back. toJson
 * writes the members under fixed keys, and fromJson reads the same keys onto a default-constructed
 * Player, so an absent key leaves that member's default. PlayerStore drives both directions: save
 * calls toJson for each player, and load calls fromJson for each entry of the state file. A new
 * member needs a line in both functions, or it is lost over a save and load.
 */
#include "Player.h"

#include <algorithm>
#include <limits>

namespace velmar::devserver {

void Player::credit(std::uint64_t amount) {
    // The sum is taken in 64 bits so that it can pass the 32-bit limit before being cut:
    // 4294967290 plus 10 gives 4294967300, which is stored as 4294967295 rather than wrapping to
    // 4.
    const std::uint64_t sum = static_cast<std::uint64_t>(credits) + amount;
    credits = static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max()));
}

vp::Json Player::toJson() const {
    vp::Json slotsJson = vp::Json::object();
    // JSON object keys are text, so slot 7 is stored under "7"; fromJson turns the key back into a
    // number.
    for (auto& [id, p] : slots) slotsJson[std::to_string(id)] = {{"stars", p.stars}, {"rating", p.rating}, {"maxLines", p.maxLines}};
    // The JSON library makes an object of a braced list only when each element is a pair starting
    // with a string. An entry of another shape would turn the whole record into an array.
    return {
        {"uid", uid}, {"mode", mode}, {"credits", credits}, {"keys", keys}, {"rating", rating}, {"level", level},
        {"maxBetPerLine", maxBetPerLine}, {"defaultBetPerLine", defaultBetPerLine},
        {"moneyMachineSpeed", moneyMachineSpeed}, {"moneyMachineBank", moneyMachineBank}, {"lastBonusMs", lastBonusMs},
        {"giftsCount", giftsCount}, {"giftRecievedAchievment", giftRecievedAchievment},
        {"giftSendAchievment", giftSendAchievment}, {"likeAchievment", likeAchievment},
        {"friendsAchievment", friendsAchievment}, {"needScratchCard", needScratchCard},
        {"notifications", notifications}, {"sessionsCount", sessionsCount}, {"lastSessionMs", lastSessionMs},
        {"slotVisits", slotVisits}, {"name", name}, {"avatarPath", avatarPath}, {"birthday", birthday},
        {"minAge", minAge}, {"maxAge", maxAge}, {"sex", sex}, {"hasPageLike", hasPageLike},
        {"mergedInto", mergedInto},
        {"quest", {{"type", quest.type}, {"startMs", quest.startMs}, {"durationS", quest.durationS},
                   {"aim", quest.aim}, {"progress", quest.progress}, {"reward", quest.reward},
                   {"isUpdated", quest.isUpdated}, {"isComplete", quest.isComplete}}},
        {"slots", slotsJson},
        {"gifts", gifts}, {"nextGiftId", nextGiftId}, {"giftsSent", giftsSent}, {"giftsCollected", giftsCollected},
        {"scratchPicks", scratchPicks}, {"shop", shop},
    };
}

namespace {
// An absent or null key leaves out as it was, which is how defaults survive. find on a value that
// is no object finds nothing, so such an entry yields a default Player with an empty uid, which
// PlayerStore::load rejects.
template <class T>
void read(const vp::Json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<T>();
}
}  // namespace

// Throws nlohmann::json::exception on a value of the wrong type; the store reports it.
Player Player::fromJson(const vp::Json& j) {
    Player p;
    read(j, "uid", p.uid);
    read(j, "mode", p.mode);
    read(j, "credits", p.credits);
    read(j, "keys", p.keys);
    read(j, "rating", p.rating);
    read(j, "level", p.level);
    read(j, "maxBetPerLine", p.maxBetPerLine);
    read(j, "defaultBetPerLine", p.defaultBetPerLine);
    read(j, "moneyMachineSpeed", p.moneyMachineSpeed);
    read(j, "moneyMachineBank", p.moneyMachineBank);
    read(j, "lastBonusMs", p.lastBonusMs);
    read(j, "giftsCount", p.giftsCount);
    read(j, "giftRecievedAchievment", p.giftRecievedAchievment);
    read(j, "giftSendAchievment", p.giftSendAchievment);
    read(j, "likeAchievment", p.likeAchievment);
    read(j, "friendsAchievment", p.friendsAchievment);
    read(j, "needScratchCard", p.needScratchCard);
    // The list and object members are tested for their kind instead of going through read: a wrong
    // kind silently keeps the empty default, where a wrong kind of number or text throws.
    if (auto it = j.find("notifications"); it != j.end() && it->is_array()) p.notifications = *it;
    read(j, "sessionsCount", p.sessionsCount);
    read(j, "lastSessionMs", p.lastSessionMs);
    read(j, "slotVisits", p.slotVisits);
    read(j, "mergedInto", p.mergedInto);
    read(j, "name", p.name);
    read(j, "avatarPath", p.avatarPath);
    read(j, "birthday", p.birthday);
    read(j, "minAge", p.minAge);
    read(j, "maxAge", p.maxAge);
    read(j, "sex", p.sex);
    read(j, "hasPageLike", p.hasPageLike);
    // Without a quest object the player keeps the default one, 50 spins for a reward of 1000; a
    // partial object overrides just the keys it has.
    if (auto q = j.find("quest"); q != j.end() && q->is_object()) {
        read(*q, "type", p.quest.type);
        read(*q, "startMs", p.quest.startMs);
        read(*q, "durationS", p.quest.durationS);
        read(*q, "aim", p.quest.aim);
        read(*q, "progress", p.quest.progress);
        read(*q, "reward", p.quest.reward);
        read(*q, "isUpdated", p.quest.isUpdated);
        read(*q, "isComplete", p.quest.isComplete);
    }
    if (auto g = j.find("gifts"); g != j.end() && g->is_array()) p.gifts = *g;
    read(j, "nextGiftId", p.nextGiftId);
    read(j, "giftsSent", p.giftsSent);
    read(j, "giftsCollected", p.giftsCollected);
    if (auto sp = j.find("scratchPicks"); sp != j.end() && sp->is_array()) p.scratchPicks = *sp;
    // Only the outer object is checked here; the lists inside it are put right by shopOf in the
    // shop's methods when they are used.
    if (auto sh = j.find("shop"); sh != j.end() && sh->is_object()) p.shop = *sh;
    if (auto s = j.find("slots"); s != j.end() && s->is_object()) {
        for (auto it = s->begin(); it != s->end(); ++it) {
            // A new SlotProgress for each slot, so a missing key gives zero and not the value of
            // the slot before.
            SlotProgress sp;
            read(it.value(), "stars", sp.stars);
            read(it.value(), "rating", sp.rating);
            read(it.value(), "maxLines", sp.maxLines);
            // std::stoul throws std::invalid_argument or std::out_of_range on a key that is no
            // usable number. These are not JSON exceptions, so a caller has to catch
            // std::exception, as PlayerStore::load does.
            p.slots[static_cast<std::uint32_t>(std::stoul(it.key()))] = sp;
        }
    }
    return p;
}

}  // namespace velmar::devserver
