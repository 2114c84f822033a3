// The stand-in's spins, bonus picks and double-up steps, through the request handler.
#include <gtest/gtest.h>

#include <set>

#include "GameServer.h"

using namespace velmar::devserver;
using vp::Json;

namespace {

// Columns of distinct symbols, no symbol on two neighbouring reels: no line wins.
constexpr Reels kBlank = {{{4, 7, 4, 7, 4}, {5, 8, 5, 8, 5}, {6, 9, 6, 9, 6}}};

// The board is taken by value, so kBlank stays unchanged and calls can be nested, the inner board
// being the outer one's start. Rows run 0 to 2 and reels 0 to 4.
Reels with(Reels r, int row, std::initializer_list<int> reels, int symbol) {
    for (int reel : reels) r[row][reel] = symbol;
    return r;
}

// GoogleTest builds a new fixture for each test, so credits, rigged results and faults never carry
// over from one test to the next.
struct SlotMethodsTest : ::testing::Test {
    GameServer server{ServerConfig{}};

    // The given fields overwrite defaults of the same name. An empty {} arrives here as a null
    // Json, which update would reject, hence the object check.
    static Json request(const std::string& method, Json fields) {
        Json r = {{"req", method}, {"app", "123456789"}, {"platform", "androidPlay"}, {"mode", "native"},
                  {"key", "abcdefgh_ijklmn"}, {"uid", "guest-1"}, {"time", 1}, {"rand", 3}, {"clientVersion", "v1.0003"}};
        if (fields.is_object()) r.update(fields);
        return r;
    }
    Json call(const std::string& method, Json fields) { return server.call(request(method, std::move(fields))); }
    // A missing err reads as -1 and so fails like a real error. The check is not fatal: the test
    // goes on with whatever response there is.
    Json ok(const std::string& method, Json fields) {
        Json env = call(method, fields);
        EXPECT_EQ(env.value("err", -1), 0) << method << " " << env.dump();
        return env["response"];
    }
    // Queues one board and plays it at once, so the result is known beforehand. The call goes
    // through ok, so spins that should be refused must use call instead and queue no board.
    Json spin(std::uint32_t bet, std::uint32_t lines, const Reels& reels, std::uint32_t slotId = 1) {
        server.locked([&](GameServer& g) { g.slotRig().nextReels.push_back(reels); return 0; });
        return ok("basic", {{"betPerLine", bet}, {"lineCount", lines}, {"bonusSupported", true}, {"slotId", slotId}});
    }
    // The player is dereferenced without a null check, so guest-1 must already exist; that is why
    // the tests send userInfo first.
    std::uint32_t credits() {
        return server.locked([](GameServer& g) { return g.players().find("guest-1", "native")->credits; });
    }
};

}  // namespace

TEST_F(SlotMethodsTest, PaidSpinsDebitTheBetCreditTheWinAndAnswerEveryKey) {
    ok("userInfo", {});
    const std::uint32_t start = credits();
    Json lose = spin(2, 9, kBlank);
    // The bet is stake times lines: 2 * 9 = 18.
    EXPECT_EQ(credits(), start - 18);
    EXPECT_EQ(lose["spinType"], "basic");
    EXPECT_EQ(lose["win"], 0);
    EXPECT_EQ(lose["pics"], Json({{4, 7, 4, 7, 4}, {5, 8, 5, 8, 5}, {6, 9, 6, 9, 6}}));
    std::set<std::string> keys;
    for (auto it = lose.begin(); it != lose.end(); ++it) keys.insert(it.key());
    // The whole key set is compared, so a key added to the answer fails here just as a dropped one
    // does.
    EXPECT_EQ(keys, (std::set<std::string>{"spinType", "win", "pics", "winAtLines", "winLines", "winSymbolsAtLines",
                                           "stake", "lineCount", "bonus", "bonusSymbolCount", "freespin",
                                           "freespinSymbolCount", "questProgress", "stars", "rating", "hasNewLevel", "moneyMachineBank",
                                           "maxBetPerLine", "newGameUnlocked", "levelNumber", "nextLevelRating",
                                           "currentLevelRating", "hasStarReward", "starRewardKeys", "starRewardCoins",
                                           "starRewardLines", "achivment"}));

    // Five small bars across the middle: line 1 only, five of a kind at 20 a line stake.
    Json win = spin(2, 9, with(kBlank, 1, {0, 1, 2, 3, 4}, 11));
    EXPECT_EQ(win["winLines"], Json({1}));
    EXPECT_EQ(win["winAtLines"], Json({40}));
    EXPECT_EQ(win["winSymbolsAtLines"], Json({{1, 1, 1, 1, 1}}));
    EXPECT_EQ(win["win"], 40);
    // Two bets of 18 go out and 40 comes back, which leaves start + 4.
    EXPECT_EQ(credits(), start - 18 - 18 + 40);
    // A wild stands in; a scatter ends the run.
    const auto wins = evaluateLines(with(with(kBlank, 1, {0, 2, 3}, 11), 1, {1}, 1), 9, 1);
    ASSERT_EQ(wins.lines, std::vector<std::uint32_t>({1}));
    // Reel 4 keeps its blank symbol, so the run is 11, 1, 11, 11 and the row has four entries, one
    // for each reel of the run.
    EXPECT_EQ(wins.rows[0], std::vector<int>({1, 1, 1, 1}));
    // With the 2 on the middle reel, two 11s are left on either side, too short a run to pay.
    EXPECT_EQ(evaluateLines(with(with(kBlank, 1, {0, 1, 3, 4}, 11), 1, {2}, 2), 9, 1).total, 0u);
}

TEST_F(SlotMethodsTest, RefusesWhatTheRulesDoNotAllow) {
    ok("userInfo", {});
    struct Case {
        Json fields;
        const char* why;
    };
    const Case cases[] = {
        {{{"betPerLine", 1}, {"lineCount", 10}, {"slotId", 1}}, "more lines than the slot has"},
        {{{"betPerLine", 0}, {"lineCount", 9}, {"slotId", 1}}, "no stake"},
        {{{"betPerLine", 11}, {"lineCount", 9}, {"slotId", 1}}, "above the level's bet limit"},
        {{{"betPerLine", "1"}, {"lineCount", 9}, {"slotId", 1}}, "stake as text"},
        {{{"betPerLine", 1}, {"lineCount", 9}, {"slotId", 99}}, "unknown slot"},
        {{{"betPerLine", 1}, {"lineCount", 9}, {"slotId", 15}}, "locked slot"},
    };
    // A missing err reads as 0 here, so an answer without a code counts as accepted and fails the
    // check.
    for (const auto& c : cases) EXPECT_NE(call("basic", c.fields).value("err", 0), 0) << c.why;
    // One credit short of the 2 * 9 = 18 the next spin costs. The balance must still be 17
    // afterwards, so a refused spin takes nothing.
    server.locked([](GameServer& g) { g.players().find("guest-1", "native")->credits = 17; return 0; });
    EXPECT_NE(call("basic", {{"betPerLine", 2}, {"lineCount", 9}, {"slotId", 1}}).value("err", 0), 0);
    EXPECT_EQ(credits(), 17u);
    // No spin has won yet, so the 1000 the client names gives it nothing to double.
    EXPECT_NE(call("risk", {{"win", 1000}, {"step", 1}, {"slotId", 1}}).value("err", 0), 0) << "nothing to risk";
    EXPECT_NE(call("bonus", {{"betPerLine", 1}, {"step", 1}, {"itemIndex", 1}, {"slotId", 1}}).value("err", 0), 0)
        << "no bonus game";
}

// Covers the award, a second award inside the run, the return to paid spins and the longer run of
// a 30-line slot.
TEST_F(SlotMethodsTest, FreeSpinsAreOwedAndPlayedAtTheRunsStakeWithoutDebit) {
    ok("userInfo", {});
    const Reels scatters = with(kBlank, 0, {0, 2, 4}, 2);
    Json award = spin(3, 9, scatters);
    EXPECT_EQ(award["freespin"], true);
    EXPECT_EQ(award["freespinSymbolCount"], 3);
    const std::uint32_t afterAward = credits();
    // The run's stake and lines, whatever the client names; an award inside the run adds 5.
    Json first = spin(1, 1, scatters);
    EXPECT_EQ(first["spinType"], "freespin");
    EXPECT_EQ(first["stake"], 3);
    EXPECT_EQ(first["lineCount"], 9);
    // The run is 10 spins long: 5 from the first award and 5 from the second. One is used by the
    // scatter spin above, eight here and the last one below.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(spin(1, 1, kBlank)["spinType"], "freespin") << i;
    EXPECT_EQ(credits(), afterAward);
    EXPECT_EQ(spin(1, 1, kBlank)["spinType"], "freespin");
    EXPECT_EQ(spin(1, 1, kBlank)["spinType"], "basic");
    // The first paid spin uses the client's own stake and lines again: 1 * 1 = 1.
    EXPECT_EQ(credits(), afterAward - 1);
    // A 30-line slot awards 10.
    server.locked([](GameServer& g) { g.players().find("guest-1", "native")->level = 2; return 0; });
    spin(1, 30, scatters, 3);
    // Blank boards award nothing more, so the loop counts just the spins owed. The spin that ends
    // it is already a paid one and is not counted.
    int run = 0;
    while (spin(1, 30, kBlank, 3)["spinType"] == "freespin") ++run;
    EXPECT_EQ(run, 10);
}

// Steps and items count from 1, and a pick is accepted only for the step that is due.
TEST_F(SlotMethodsTest, BonusPicksFollowTheStepsAtTheAwardingStake) {
    ok("userInfo", {});
    Json award = spin(4, 9, with(kBlank, 2, {1, 2, 3}, 3));
    EXPECT_EQ(award["bonus"], true);
    EXPECT_EQ(award["bonusSymbolCount"], 3);
    const std::uint32_t before = credits();
    server.locked([](GameServer& g) {
        // One board per step, with one prize per item. The picks below take item 1 of the first
        // (40), item 2 of the second (25) and item 1 of the third (0).
        g.slotRig().nextBonusBoards = {{40, 0, 5, 0, 0}, {0, 25, 0, 0, 0}, {0, 0, 0, 0, 7}};
        return 0;
    });
    auto pick = [&](std::uint32_t step, std::uint32_t item) {
        // The stake of 10 differs from the awarding 4 on purpose: the prizes below must come out
        // as rigged, whatever the client names.
        return call("bonus", {{"betPerLine", 10}, {"step", step}, {"itemIndex", item}, {"slotId", 1}});
    };
    // Both refused picks come before the first good one, which must still get step 1 and the first
    // board. A refusal therefore uses up neither.
    EXPECT_NE(pick(2, 1).value("err", 0), 0) << "out of step";
    EXPECT_NE(pick(1, 6).value("err", 0), 0) << "no sixth item";
    Json first = pick(1, 1)["response"];
    EXPECT_EQ(first, Json({{"result", 40}, {"stepArray", {40, 0, 5, 0, 0}}, {"itemIndex", 1}}));
    EXPECT_EQ(pick(2, 2)["response"]["result"], 25);
    EXPECT_EQ(pick(3, 1)["response"]["result"], 0);  // the game ends
    EXPECT_NE(pick(4, 5).value("err", 0), 0);
    // 40 + 25 = 65. The picks are credited, and the zero that ends the game takes nothing back.
    EXPECT_EQ(credits(), before + 65);
}

TEST_F(SlotMethodsTest, RiskUsesTheServersOwnPendingWin) {
    ok("userInfo", {});
    spin(2, 9, with(kBlank, 1, {0, 1, 2, 3, 4}, 11));  // a win of 40
    // Read after the win has been paid, so the 40 at risk is already part of this balance.
    const std::uint32_t before = credits();
    server.locked([](GameServer& g) {
        g.slotRig().nextRisks = {RiskOutcome::Win, RiskOutcome::Draw, RiskOutcome::Lose};
        return 0;
    });
    Json won = ok("risk", {{"win", 1000000}, {"step", 1}, {"slotId", 1}});
    // Doubled from the 40 the server holds, not from the million in the request. As 40 was paid
    // before, the balance rises by another 40.
    EXPECT_EQ(won["win"], 80);
    EXPECT_EQ(won["bet"], 0);
    EXPECT_TRUE(won.contains("stars") && won.contains("rating") && won.contains("achivment"));
    EXPECT_EQ(credits(), before + 40);
    // A draw leaves the pending win at 80.
    EXPECT_EQ(ok("risk", {{"win", 80}, {"step", 2}, {"slotId", 1}})["win"], 80);
    EXPECT_EQ(ok("risk", {{"win", 80}, {"step", 3}, {"slotId", 1}})["win"], 0);
    // Losing takes back the full 80: before + 40 - 80 = before - 40. Nothing is pending after
    // that, so step 4 is refused.
    EXPECT_EQ(credits(), before - 40);
    EXPECT_NE(call("risk", {{"win", 80}, {"step", 4}, {"slotId", 1}}).value("err", 0), 0);
}

TEST_F(SlotMethodsTest, TheQuestMovesOnWithTheSpinsAndItsAimPaysTheReward) {
    ok("userInfo", {});
    server.locked([](GameServer& g) {
        // Taken by reference, so the edits reach the server's own quest. An aim of 2 lets the
        // second spin complete it.
        Quest& q = g.players().find("guest-1", "native")->quest;
        q.type = "spins", q.aim = 2, q.progress = 0, q.reward = 700;
        return 0;
    });
    EXPECT_EQ(spin(1, 9, kBlank)["questProgress"], 1);
    const std::uint32_t before = credits();
    EXPECT_EQ(spin(1, 9, kBlank)["questProgress"], 2);
    EXPECT_EQ(credits(), before - 9 + 700) << "the reward at the aim";
    Json quest = ok("questInfo", {});
    EXPECT_TRUE(quest["isComplete"].get<bool>());
    EXPECT_TRUE(quest["isUpdated"].get<bool>());
    EXPECT_FALSE(spin(1, 9, kBlank).contains("questProgress")) << "a complete quest moves no more";
}

// Each case turns on one fault for the basic method, spins once and checks both the altered answer
// and the untouched balance.
TEST_F(SlotMethodsTest, OddAnswerSwitchesChangeOnlyTheAnswer) {
    ok("userInfo", {});
    const Reels bars = with(kBlank, 1, {0, 1, 2}, 11);  // line 1, three of a kind: 2 a line stake
    struct Case {
        const char* fault;
        Reels reels;
        Json expected;  // the keys of the answer the switch changes
    };
    // Keep unawarded-freespins last: the paid spin after the loop is then the very next one after
    // the false claim.
    const Case cases[] = {
        {"fraction:win", bars, {{"win", 2.5}, {"winAtLines", {2}}}},
        {"fraction:winAtLines", bars, {{"win", 2}, {"winAtLines", {2.5}}}},
        {"overflow:stake", kBlank, {{"stake", 1e300}}},
        {"lines-over-win", bars, {{"win", 2}, {"winAtLines", {1000000}}, {"winLines", {1}}}},
        {"lines-over-win", kBlank, {{"win", 0}, {"winAtLines", {1000000}}, {"winLines", {1}}, {"winSymbolsAtLines", {{1, 1, 1}}}}},
        {"star-reward:lines=1000", kBlank, {{"hasStarReward", true}, {"starRewardLines", 1000}}},
        {"star-reward:coins=4294967295", kBlank, {{"hasStarReward", true}, {"starRewardCoins", 4294967295u}}},
        {"unawarded-freespins", kBlank, {{"freespin", true}, {"freespinSymbolCount", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::uint32_t before = credits();
        server.locked([&](GameServer& g) {
            g.slotRig().nextReels.push_back(c.reels);
            return g.faults().setFromText(std::string("basic=") + c.fault);
        });
        // Goes through handle with a form body and parses the reply text, so the checks see the
        // answer as sent and not the Json that call returns.
        const Json env = *vp::json::parse(
            server.handle("data=" + request("basic", {{"betPerLine", 1}, {"lineCount", 9}, {"slotId", 1}}).dump()).body);
        ASSERT_EQ(env["err"], 0);
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it) EXPECT_EQ(env["response"][it.key()], it.value()) << it.key();
        // The server books what it decided, not what the answer says.
        const std::uint32_t won = c.reels == bars ? 2 : 0;
        // The bet is 1 * 9. Bars give 9 - 2 = 7 credits less and blanks 9 less, whichever amount
        // the answer shows.
        EXPECT_EQ(credits(), before - 9 + won);
    }
    // The free spins the answer claims were never owed: the next spin is paid.
    server.locked([&](GameServer& g) { g.faults().clearAll(); return 0; });
    EXPECT_EQ(spin(1, 9, kBlank)["spinType"], "basic");
    // In order: an empty field name, no field at all, an unknown reward, a value that is not a
    // number, and an argument to a switch that takes none.
    for (const char* bad : {"fraction:", "overflow", "star-reward:rows=3", "star-reward:lines=x", "lines-over-win:1"})
        EXPECT_FALSE(Fault::parse(bad)) << bad;
}
