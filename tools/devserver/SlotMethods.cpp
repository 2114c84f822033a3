// The slot machine's game: spins, the pick-a-prize bonus and the double-up. The
// server is the ledger: every amount comes from its own state, never from the
// client's fields, and is credited when it is decided.
#include "SlotMethods.h"

#include <algorithm>
#include <limits>
#include <cmath>

#include "GameServer.h"

namespace velmar::devserver {

namespace {
using vp::Json;
namespace json = vp::json;

// Ids 1 to 3 are the special symbols and plain ones start at 4, so `symbol <= kBonus` in drawReels
// tests for a special. The ids also index the payout table, so renumbering them means changing
// both.
constexpr int kWild = 1, kScatter = 2, kBonus = 3;

// Rows on reels 1-5 of the 30 pay lines, in line-number order.
constexpr int kLines[30][5] = {
    {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2}, {0, 0, 1, 0, 0},
    {2, 2, 1, 2, 2}, {1, 2, 2, 2, 1}, {1, 0, 0, 0, 1}, {0, 1, 0, 1, 0}, {2, 1, 2, 1, 2}, {2, 2, 1, 0, 0},
    {0, 0, 1, 2, 2}, {2, 1, 1, 1, 0}, {0, 1, 1, 1, 2}, {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {1, 0, 1, 0, 1},
    {1, 2, 1, 2, 1}, {1, 0, 1, 2, 1}, {1, 2, 1, 0, 1}, {1, 0, 2, 0, 1}, {1, 2, 0, 2, 1}, {0, 2, 0, 2, 0},
    {2, 0, 2, 0, 2}, {0, 2, 2, 2, 0}, {2, 0, 0, 0, 2}, {0, 1, 2, 2, 1}, {2, 1, 0, 0, 1}, {0, 0, 1, 2, 1},
};

// Prize per line stake for 3, 4 and 5 of a kind, by symbol id (wild 1, plain 4-11).
std::uint32_t payout(int symbol, std::size_t count) {
    // Indexed by symbol id, then by count - 3. Rows 2 and 3 are zero because scatter and bonus
    // symbols pay nothing on a line; basic counts them over the whole board instead. Four of
    // symbol 4 give 40, so a line stake of 10 pays 400.
    static const std::uint32_t table[12][3] = {{0, 0, 0},    {20, 100, 500}, {0, 0, 0},   {0, 0, 0},
                                               {10, 40, 150}, {8, 30, 120},  {6, 25, 100}, {5, 20, 80},
                                               {4, 15, 60},   {3, 10, 40},   {2, 8, 30},   {2, 5, 20}};
    // evaluateLines passes runs of any length from 0 to 5. Without this check a count below 3
    // would wrap in the unsigned subtraction and read outside the table.
    if (symbol < 1 || symbol > 11 || count < 3 || count > 5) return 0;
    return table[symbol][count - 3];
}

// Free spins awarded, by the slot's current line maximum (what the client counts too).
std::uint32_t freeSpinAward(std::uint32_t maxLines) {
    // These are the maximums that addExperience raises a slot to, plus 9. With any other maximum,
    // three scatters award nothing.
    if (maxLines == 9 || maxLines == 18) return 5;
    if (maxLines == 30) return 10;
    return 0;
}

// Reads a non-negative number into `out` and drops its fraction, so 2.7 becomes 2. On failure
// `out` keeps its old value, and the caller must refuse the request.
bool readUint(const Json& req, const char* key, std::uint32_t& out) {
    const Json* v = json::find(req, key);
    // A NaN would slip through both range comparisons below, so it has to be stopped here.
    if (!v || !v->is_number() || !std::isfinite(v->get<double>())) return false;
    const double d = v->get<double>();
    // The range is checked before the cast, since converting a double that doesn't fit the
    // unsigned type is undefined.
    if (d < 0 || d > 4294967295.0) return false;
    out = static_cast<std::uint32_t>(d);
    return true;
}

// Borrowed pointers, both set once openSlot has returned nullopt. After a refusal they may still
// be null.
struct SlotAt {
    const SlotEntry* slot = nullptr;
    SlotProgress* progress = nullptr;
};

// The shared first step of basic, risk and bonus: it finds the slot, checks that the player may
// enter and fills `at`. A returned Outcome is the refusal to send back; nullopt means go on.
std::optional<Outcome> openSlot(Call& c, SlotAt& at) {
    std::uint32_t slotId = 0;
    if (!readUint(c.request, "slotId", slotId)) return Outcome::refuse(kBadArguments, "no slotId");
    at.slot = c.server.catalogue().slot(slotId);
    if (!at.slot) return Outcome::refuse(kBadArguments, "unknown slot");
    // Either the level or enough keys opens a slot, and the keys aren't spent here. The minimum of
    // 1 matters when startKeys is 0: a player below the start level still needs one key.
    if (c.player->level < at.slot->startLevel && c.player->keys < std::max<std::uint32_t>(at.slot->startKeys, 1))
        return Outcome::refuse(kRefused, "slot locked");
    at.progress = &c.server.progress(*c.player, *at.slot);
    return std::nullopt;
}

// The 14 award keys, with the player's level fields and the slot's progress now.
Json awardKeys(const Player& p, const SlotProgress& pr) {
    // The event keys (new level, new game, star reward) start out as "nothing happened";
    // addExperience overwrites them when something does. The other values are a snapshot, so call
    // this after changing the player or the slot.
    const LevelInfo info = Catalogue::level(p.level);
    return {{"stars", pr.stars},
            {"rating", pr.rating},
            {"hasNewLevel", 0},
            {"moneyMachineBank", p.moneyMachineBank},
            {"maxBetPerLine", p.maxBetPerLine},
            {"newGameUnlocked", 0},
            {"levelNumber", p.level},
            {"nextLevelRating", info.nextLevelRating},
            {"currentLevelRating", info.currentLevelRating},
            {"hasStarReward", false},
            {"starRewardKeys", 0},
            {"starRewardCoins", 0},
            {"starRewardLines", 0},
            {"achivment", 0}};
}

// The player's quest of `type` moves on by `amount`: the answer carries the new
// progress, and reaching the aim completes the quest and credits its reward.
void advanceQuest(Player& p, const char* type, std::uint64_t amount, Json& answer) {
    Quest& q = p.quest;
    // A finished quest stops here, which is what keeps its reward from being credited twice. The
    // answer then carries no questProgress key.
    if (q.type != type || q.isComplete || amount == 0) return;
    // The sum is made in 64 bits and capped at the signed 32-bit maximum, so a huge win can't turn
    // the progress negative. A negative stored progress counts as 0.
    const std::uint64_t progress = static_cast<std::uint64_t>(std::max(q.progress, 0)) + amount;
    q.progress = static_cast<std::int32_t>(std::min<std::uint64_t>(progress, std::numeric_limits<std::int32_t>::max()));
    answer["questProgress"] = q.progress;
    if (q.progress < q.aim) return;
    q.isComplete = true;
    q.isUpdated = true;
    p.credit(static_cast<std::uint64_t>(std::max(q.reward, 0)));
}

// Experience for a paid bet: the player's rating and levels, the slot's rating and stars.
void addExperience(Call& c, SlotAt& at, std::uint64_t bet, Json& awards) {
    // Levels come first and the star second. The level part replaces the whole `awards` object, so
    // running it after the star part would wipe the star keys.
    Player& p = *c.player;
    p.rating += static_cast<double>(bet);
    std::uint32_t reward = 0;
    // One large bet can pass several levels, and their rewards add up. The rating is never
    // reduced, so the loop relies on Catalogue::level reaching a nextLevelRating above it.
    while (p.rating >= Catalogue::level(p.level).nextLevelRating) {
        ++p.level;
        const LevelInfo info = Catalogue::level(p.level);
        reward += info.reward;
        p.maxBetPerLine = info.maxBetPerLine;
        p.moneyMachineBank = info.moneyMachineBank;
    }
    if (reward > 0) {
        p.credit(reward);
        std::uint32_t unlocked = 0;
        // Looks only at the level finally reached. If several slots start there, the last in
        // catalogue order is reported; 0 means none.
        for (const SlotEntry& s : c.server.catalogue().slots())
            if (s.startLevel == p.level) unlocked = s.id;
        awards = awardKeys(p, *at.progress);
        awards["hasNewLevel"] = reward;
        awards["newGameUnlocked"] = unlocked;
    }

    SlotProgress& pr = *at.progress;
    // With five stars the slot is complete and its rating stays at the 100 set below.
    if (pr.stars >= 5) return;
    // The slot's rating is a percentage towards the next star, and each star costs 2000 more than
    // the one before. A bet of 100 adds 5 points at no stars, but only about 1.67 at two stars,
    // where the cost is 6000.
    const double starCost = 2000.0 * (pr.stars + 1);
    pr.rating += 100.0 * static_cast<double>(bet) / starCost;
    if (pr.rating < 100) {
        awards["rating"] = pr.rating;
        return;
    }
    // A call gives at most one star, and points above 100 are dropped: 98 plus 5 gives the star
    // and restarts at 0. The fifth star leaves the rating at 100.
    ++pr.stars;
    pr.rating = pr.stars >= 5 ? 100 : 0;
    // Grows with the star just earned: 500 for the first, 2500 for the fifth.
    const std::uint32_t coins = 500 * pr.stars;
    std::uint32_t lines = 0;
    // Only the third star adds lines: below 18 goes to 18, and 18 up to 29 goes to 30. `lines`
    // reports the new maximum, not the increase, and stays 0 if nothing changed.
    if (pr.stars == 3 && pr.maxLines < 30) lines = pr.maxLines = pr.maxLines < 18 ? 18 : 30;
    p.credit(coins);
    p.keys += 1;
    awards["stars"] = pr.stars;
    awards["rating"] = pr.rating;
    awards["hasStarReward"] = true;
    awards["starRewardKeys"] = 1;
    awards["starRewardCoins"] = coins;
    awards["starRewardLines"] = lines;
}

// Gives three arrays of five ids, top row first.
Json rowsToJson(const Reels& reels) {
    Json pics = Json::array();
    for (const auto& row : reels) pics.push_back(Json(std::vector<int>(row.begin(), row.end())));
    return pics;
}

// Plays one spin: settle the stake, draw, credit the win, update the visit, then experience and
// quests. Every refusal comes before the first change to the balance or the visit, so a refused
// spin costs nothing.
Outcome basic(Call& c) {
    SlotAt at;
    if (auto refused = openSlot(c, at)) return *refused;
    Player& p = *c.player;
    SlotRig& rig = c.server.slotRig();
    SlotVisit& visit = rig.visit(p.uid, p.mode, at.slot->id);

    // Owed free spins go first, and the stake and lines in the request are then not even read. The
    // flag is taken before the counter drops, because the later steps still need to know which
    // kind of spin this was.
    const bool freeSpin = visit.freeSpinsOwed > 0;
    std::uint32_t stake = 0, lines = 0;
    if (freeSpin) {
        stake = visit.runStake;
        lines = visit.runLines;
    } else {
        if (!readUint(c.request, "betPerLine", stake) || !readUint(c.request, "lineCount", lines))
            return Outcome::refuse(kBadArguments, "betPerLine and lineCount are numbers");
        if (lines < 1 || lines > at.progress->maxLines) return Outcome::refuse(kBadArguments, "lineCount out of range");
        if (stake < 1 || stake > p.maxBetPerLine) return Outcome::refuse(kBadArguments, "betPerLine out of range");
        // Multiplied in 64 bits because two 32-bit factors can overflow; the balance check must
        // see the true bet. A stake of 50 on 9 lines costs 450.
        const std::uint64_t bet = static_cast<std::uint64_t>(stake) * lines;
        if (p.credits < bet) return Outcome::refuse(kRefused, "not enough credits");
        p.credits -= static_cast<std::uint32_t>(bet);
        visit.pendingWin = 0;  // the client collects before it spins again
    }

    const Reels reels = rig.drawReels();
    const LineWins wins = evaluateLines(reels, lines, stake);
    const int bonusSymbols = countSymbol(reels, kBonus);
    const int scatters = countSymbol(reels, kScatter);
    const bool bonus = bonusSymbols >= 3;
    // Uses the line maximum from before addExperience. If this spin earns the star that raises 18
    // lines to 30, its award is still 5.
    const std::uint32_t award = scatters >= 3 ? freeSpinAward(at.progress->maxLines) : 0;

    // The win is in the balance from here on. pendingWin only records how much of it is still on
    // show, which is why risk has to take money back on a loss. Free spins add to it across the
    // run.
    p.credit(wins.total);
    visit.pendingWin += wins.total;
    // Only a paid spin without a free-spin award can be doubled. Each free spin clears the flag,
    // so a run's total can't be risked.
    visit.riskable = !freeSpin && award == 0 && visit.pendingWin > 0;
    if (freeSpin) --visit.freeSpinsOwed;
    if (award > 0) {
        // The paid spin fixes stake and lines for the whole run. Scatters during a free spin only
        // add spins: with one left and an award of 10, the counter goes 1, 0, 10.
        if (!freeSpin) {
            visit.runStake = stake;
            visit.runLines = lines;
        }
        visit.freeSpinsOwed += award;
    }
    if (bonus) {
        visit.bonusOpen = true;
        visit.bonusStep = 1;
        visit.bonusStake = stake;
    }

    Json awards = awardKeys(p, *at.progress);
    // Free spins cost nothing and so earn no experience.
    if (!freeSpin) addExperience(c, at, static_cast<std::uint64_t>(stake) * lines, awards);

    Json rows = Json::array();
    for (const auto& r : wins.rows) rows.push_back(Json(r));
    // The symbol counts are capped at 5 because a queued board, unlike a drawn one, can hold
    // several specials on one reel.
    Json answer = {{"spinType", freeSpin ? "freespin" : "basic"},
                   {"win", wins.total},
                   {"pics", rowsToJson(reels)},
                   {"winAtLines", Json(wins.prizes)},
                   {"winLines", Json(wins.lines)},
                   {"winSymbolsAtLines", rows},
                   {"stake", stake},
                   {"lineCount", lines},
                   {"bonus", bonus},
                   {"bonusSymbolCount", bonus ? std::min(bonusSymbols, 5) : 0},
                   {"freespin", award > 0},
                   {"freespinSymbolCount", award > 0 ? std::min(scatters, 5) : 0}};
    answer.update(awards);
    // The quest has a single type, so at most one of these two calls moves it.
    advanceQuest(p, "spins", 1, answer);
    advanceQuest(p, "money", wins.total, answer);
    return Outcome::ok(std::move(answer));
}

// Doubles or loses the pending win. A draw or a win leaves it riskable, so the player can go again
// until a loss, the next spin or a bonus prize.
Outcome risk(Call& c) {
    SlotAt at;
    if (auto refused = openSlot(c, at)) return *refused;
    Player& p = *c.player;
    SlotRig& rig = c.server.slotRig();
    SlotVisit& visit = rig.visit(p.uid, p.mode, at.slot->id);
    std::uint32_t step = 0;
    if (!readUint(c.request, "step", step) || step < 1) return Outcome::refuse(kBadArguments, "step from 1");
    // The server's own pending win is risked, whatever the client names.
    if (!visit.riskable || visit.pendingWin == 0) return Outcome::refuse(kRefused, "nothing to risk");
    // This amount was credited when it was won. With 300 pending, a loss debits 300, a draw moves
    // nothing, and a win credits another 300 and leaves 600 pending.
    const std::uint64_t risked = visit.pendingWin;
    std::uint64_t result = 0;
    switch (rig.drawRisk()) {
    case RiskOutcome::Lose:
        // The player may have spent some of the win by now, so the debit stops at a balance of 0.
        p.credits -= static_cast<std::uint32_t>(std::min<std::uint64_t>(risked, p.credits));
        visit.riskable = false;
        break;
    case RiskOutcome::Draw: result = risked; break;
    case RiskOutcome::Win:
        result = std::min<std::uint64_t>(2 * risked, 4294967295ULL);
        p.credit(result - risked);
        break;
    }
    visit.pendingWin = result;
    Json answer = {{"win", result}, {"bet", 0}};
    answer.update(awardKeys(p, *at.progress));
    return Outcome::ok(std::move(answer));
}

Outcome bonus(Call& c) {
    SlotAt at;
    if (auto refused = openSlot(c, at)) return *refused;
    Player& p = *c.player;
    SlotRig& rig = c.server.slotRig();
    SlotVisit& visit = rig.visit(p.uid, p.mode, at.slot->id);
    std::uint32_t step = 0, item = 0;
    if (!readUint(c.request, "step", step) || !readUint(c.request, "itemIndex", item) || item < 1 || item > 5)
        return Outcome::refuse(kBadArguments, "step and itemIndex 1-5");
    if (!visit.bonusOpen) return Outcome::refuse(kRefused, "no bonus game open");
    // Each paying pick moves bonusStep on, so repeating an answered request is refused instead of
    // paying twice.
    if (step != visit.bonusStep) return Outcome::refuse(kRefused, "not the expected step");
    // The stake of the spin that opened the game, not the client's betPerLine.
    const auto board = rig.drawBonusBoard(visit.bonusStake);
    // Every step draws a new board, and the pick is 1-based. The answer shows all five prizes only
    // after the choice is made.
    const std::uint32_t prize = board[item - 1];
    p.credit(prize);
    visit.pendingWin += prize;
    if (prize > 0) visit.riskable = false;  // the client pays a bonus in, never risks it
    // An empty item ends the game, and so does the fifth pick; otherwise the next request must
    // name the following step.
    if (prize == 0 || step == 5) visit.bonusOpen = false;
    else ++visit.bonusStep;
    return Outcome::ok({{"result", prize}, {"stepArray", Json(std::vector<std::uint32_t>(board.begin(), board.end()))}, {"itemIndex", item}});
}

}  // namespace

Reels SlotRig::drawReels() {
    if (!nextReels.empty()) {
        Reels r = nextReels.front();
        nextReels.pop_front();
        return r;
    }
    // Plain symbols mostly; a special at most once per reel.
    std::uniform_int_distribution<int> plain(4, 11), special(0, 99);
    Reels r{};
    for (int reel = 0; reel < 5; ++reel) {
        bool used = false;
        for (int row = 0; row < 3; ++row) {
            // Rolls 0-3 give a wild, 4-7 a scatter and 8-10 a bonus, in percent. Once a reel holds
            // a special, its remaining cells stay plain, so three scatters need three different
            // reels.
            const int roll = special(rng_);
            int symbol = plain(rng_);
            if (!used && roll < 4) symbol = kWild;
            else if (!used && roll < 8) symbol = kScatter;
            else if (!used && roll < 11) symbol = kBonus;
            used = used || symbol <= kBonus;
            r[row][reel] = symbol;
        }
    }
    return r;
}

RiskOutcome SlotRig::drawRisk() {
    if (!nextRisks.empty()) {
        RiskOutcome o = nextRisks.front();
        nextRisks.pop_front();
        return o;
    }
    const int roll = std::uniform_int_distribution<int>(0, 99)(rng_);
    // 48% lose, 8% draw, 44% win: on average 96 comes back for each 100 risked.
    return roll < 48 ? RiskOutcome::Lose : roll < 56 ? RiskOutcome::Draw : RiskOutcome::Win;
}

std::array<std::uint32_t, 5> SlotRig::drawBonusBoard(std::uint32_t stake) {
    if (!nextBonusBoards.empty()) {
        auto b = nextBonusBoards.front();
        nextBonusBoards.pop_front();
        return b;
    }
    std::array<std::uint32_t, 5> b{};
    std::uniform_int_distribution<int> roll(0, 99), mult(5, 50);
    // A quarter of the items are empty; the rest pay 5 to 50 times the stake, so 12 at stake 20
    // gives 240. A stake of 0 counts as 1, because a zero prize would end the game.
    for (auto& prize : b) prize = roll(rng_) < 25 ? 0 : static_cast<std::uint32_t>(mult(rng_)) * std::max<std::uint32_t>(stake, 1);
    return b;
}

// Counts over all 15 cells, whatever lines are played.
int countSymbol(const Reels& reels, int symbol) {
    int n = 0;
    for (const auto& row : reels)
        for (int s : row) n += s == symbol;
    return n;
}

LineWins evaluateLines(const Reels& reels, std::uint32_t lines, std::uint32_t stake) {
    LineWins w;
    // The cap keeps the index inside the 30 patterns.
    for (std::uint32_t n = 0; n < std::min<std::uint32_t>(lines, 30); ++n) {
        const int* pattern = kLines[n];
        // The run from the left: wilds stand for the first plain symbol.
        int symbol = kWild;
        std::size_t count = 0;
        for (int reel = 0; reel < 5; ++reel) {
            const int s = reels[pattern[reel]][reel];
            // Wilds don't stand in for scatter or bonus, so either one ends the run.
            if (s == kScatter || s == kBonus) break;
            // Wild, wild, 7, 7, 4 becomes a run of four 7s and pays 20 times the stake. A run of
            // wilds alone keeps symbol 1 and its own prizes.
            if (s != kWild) {
                if (symbol == kWild) symbol = s;
                else if (s != symbol) break;
            }
            ++count;
        }
        const std::uint64_t prize = static_cast<std::uint64_t>(payout(symbol, count)) * stake;
        if (prize == 0) continue;
        // The three lists stay parallel: entry i of each describes the same winning line.
        w.lines.push_back(n + 1);
        w.prizes.push_back(prize);
        w.rows.emplace_back(pattern, pattern + count);
        w.total += prize;
    }
    return w;
}

void addSlotMethods(GameServer& server) {
    // Both names share one handler; visits are kept apart by the player's mode, not by the method
    // name.
    for (const char* suffix : {"", "Demo"}) {
        server.addMethod(std::string("basic") + suffix, {true, basic});
        server.addMethod(std::string("risk") + suffix, {true, risk});
        server.addMethod(std::string("bonus") + suffix, {true, bonus});
    }
}

}  // namespace velmar::devserver
