// The stand-in's lobby methods: gifts between players, scratch cards, achievements
// and the leaderboard, all from the server's own ledger.
#include <gtest/gtest.h>

#include "GameServer.h"

using namespace velmar::devserver;
using vp::Json;

namespace {

// Runs a GameServer inside the test process. Requests pass through layers: request() builds the
// JSON, send() hands it to server.call(), and ok() or refusal() reads the envelope. GoogleTest
// constructs the fixture anew for each test, so no player, gift or card carries over from one test
// to the next.
struct LobbyServer : ::testing::Test {
    ServerConfig config() {
        ServerConfig c;
        c.clock = [] { return std::int64_t{1772359200000}; };
        return c;
    }
    GameServer server{config()};

    static Json request(const std::string& method, Json fields, const std::string& uid, const std::string& mode) {
        Json r = {{"req", method}, {"app", "123456789"}, {"platform", "androidPlay"}, {"mode", mode},
                  {"key", "abcdefgh_ijklmn"}, {"uid", uid}, {"time", 1}, {"rand", 3}, {"clientVersion", "v1.0003"}};
        // Merged last, so a test's fields can add to the defaults or replace them.
        r.update(fields);
        return r;
    }
    Json send(const std::string& method, Json fields, const std::string& uid, const std::string& mode = "facebook") {
        return server.call(request(method, std::move(fields), uid, mode));
    }
    // A reply without "err" reads as -1 and fails as well. The check is an EXPECT, so the test
    // goes on after a failure.
    Json ok(const std::string& method, Json fields, const std::string& uid, const std::string& mode = "facebook") {
        Json env = send(method, std::move(fields), uid, mode);
        EXPECT_EQ(env.value("err", -1), 0) << method << ": " << env.dump();
        return env["response"];
    }
    std::uint32_t refusal(const std::string& method, Json fields, const std::string& uid) {
        return vp::json::uintField(send(method, std::move(fields), uid), "err");
    }
    // Reads the balance in the default "facebook" mode.
    std::uint32_t credits(const std::string& uid) { return ok("userInfo", Json::object(), uid)["money"].get<std::uint32_t>(); }
};

}  // namespace

TEST_F(LobbyServer, GiftsTravelBetweenPlayersAndAreCreditedOnce) {
    ok("userStartup", {{"name", "Ann"}}, "fb-ann");
    ok("userStartup", {{"name", "Bob"}}, "fb-bob");
    // Read after userStartup, so the later sums measure the gift alone.
    const std::uint32_t bobBefore = credits("fb-bob");
    // Unknown players and the sender herself get nothing.
    ok("sendGift", {{"recipientUid", {"fb-bob", "fb-nobody", "fb-ann", 12}}}, "fb-ann");
    // Bad entries inside a list are skipped, but a bare string in place of the list fails the
    // whole request.
    EXPECT_EQ(refusal("sendGift", {{"recipientUid", "fb-bob"}}, "fb-ann"), kBadArguments);

    const Json inbox = ok("giftsList", Json::object(), "fb-bob");
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0]["senderUid"], "fb-ann");
    EXPECT_EQ(inbox[0]["senderName"], "Ann");
    EXPECT_EQ(ok("userInfo", Json::object(), "fb-bob")["giftsCount"], 1);
    EXPECT_TRUE(ok("giftsList", Json::object(), "fb-ann").empty());

    const auto id = inbox[0]["id"].get<std::uint32_t>();
    EXPECT_EQ(ok("collectGift", {{"giftId", id}, {"sendBack", true}}, "fb-bob"), (Json{{"result", "ok"}}));
    EXPECT_EQ(credits("fb-bob"), bobBefore + inbox[0]["amount"].get<std::uint32_t>());
    // The id is used up by the first collect, so the repeat is refused and the balance below stays
    // put.
    EXPECT_EQ(refusal("collectGift", {{"giftId", id}, {"sendBack", true}}, "fb-bob"), kBadArguments);
    EXPECT_EQ(credits("fb-bob"), bobBefore + inbox[0]["amount"].get<std::uint32_t>());

    // The answer went back to Ann, who throws it away.
    const Json back = ok("giftsList", Json::object(), "fb-ann");
    // Bob tried to collect twice with sendBack set, yet one answer arrived: the refused repeat
    // sent nothing.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]["senderUid"], "fb-bob");
    EXPECT_EQ(refusal("removeGift", {{"giftId", 999}}, "fb-ann"), kBadArguments);
    ok("removeGift", {{"giftId", back[0]["id"]}}, "fb-ann");
    EXPECT_TRUE(ok("giftsList", Json::object(), "fb-ann").empty());
}

TEST_F(LobbyServer, AScratchCardHasThreeDistinctPicks) {
    const std::uint32_t before = credits("guest-1");
    // Returns the whole envelope, because refused picks are checked by "err" and accepted ones by
    // "response".
    auto pick = [&](Json cell) { return send("getScratchResult", {{"itemId", cell}}, "guest-1", "native"); };
    EXPECT_EQ(vp::json::uintField(pick(9), "err"), kBadArguments);
    EXPECT_EQ(vp::json::uintField(pick(-1), "err"), kBadArguments);
    EXPECT_EQ(vp::json::uintField(pick("2"), "err"), kBadArguments);
    EXPECT_EQ(pick(4)["response"], (Json{{"moneyValue", 250}, {"itemId", 4}, {"hasAnotherCard", false}}));
    // A valid cell picked twice gives kRefused, unlike the malformed cells above, and does not use
    // up a pick: 0 and 8 still follow.
    EXPECT_EQ(vp::json::uintField(pick(4), "err"), kRefused);
    pick(0);
    EXPECT_EQ(pick(8)["response"]["hasAnotherCard"], false);
    // Cell 1 was never picked, so this refusal comes from the card's three picks being spent.
    EXPECT_EQ(vp::json::uintField(pick(1), "err"), kRefused);
    // 3 * 250 = 750: the five refused picks paid nothing.
    EXPECT_EQ(ok("userInfo", Json::object(), "guest-1", "native")["money"], before + 3 * 250);
}

TEST_F(LobbyServer, ALateCardSwitchAnswersLateAndAlwaysPromisesAFreshCard) {
    ASSERT_TRUE(server.locked([](GameServer& s) { return s.faults().setFromText("getScratchResult=late-card"); }));
    for (unsigned cell : {4u, 4u, 4u, 4u}) {  // each pick starts a card afresh, so the same cell is no repeat
        // Goes through handle() with a raw "data=" body, because the delay is a field of Reply and
        // not part of the JSON answer.
        const Reply r = server.handle("data=" + request("getScratchResult", {{"itemId", cell}}, "guest-1", "native").dump());
        EXPECT_EQ(r.delayMs, 3000u);
        EXPECT_EQ(vp::json::parse(r.body).value_or(Json())["response"],
                  (Json{{"moneyValue", 250}, {"itemId", 4}, {"hasAnotherCard", true}}));
    }
    // This fault takes no argument, so a suffix makes the text unparsable.
    EXPECT_FALSE(Fault::parse("late-card:x"));
}

TEST_F(LobbyServer, AchievementsComeFromTheLedger) {
    const Json list = ok("achievmentsList", Json::object(), "fb-ann");
    ASSERT_EQ(list.size(), 16u);
    int achieved = 0;
    for (const Json& a : list) {
        EXPECT_TRUE(a.contains("type") && a.contains("reward") && a.contains("params") && a.contains("description"));
        // A bool adds as 0 or 1, so the sum counts the achieved entries.
        achieved += a["userAchieved"].get<bool>();
    }
    EXPECT_EQ(achieved, 1);  // the 10,000 start coins
    const Json one = ok("getAchievmentById", {{"achievmentId", 11}}, "fb-ann");
    EXPECT_EQ(one["type"], "moneyGet");
    EXPECT_EQ(one["params"], 10000);
    EXPECT_EQ(refusal("getAchievmentById", {{"achievmentId", 0}}, "fb-ann"), kBadArguments);
}

TEST_F(LobbyServer, LeaderboardRanksSocialPlayers) {
    ok("userStartup", {{"name", "Ann"}}, "fb-ann");
    ok("userStartup", {{"name", "Bob"}}, "fb-bob");
    ok("userStartup", Json::object(), "guest-1", "native");
    // Writes the ledger directly under the server's lock. The result of find() is dereferenced, so
    // Bob's userStartup has to come first.
    server.locked([](GameServer& g) { g.players().find("fb-bob", "facebook")->credits = 99999; });
    const Json board = ok("getLeaderBoard", Json::object(), "fb-ann");
    // Three players started up; the "native" guest is left out.
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0]["uid"], "fb-bob");
    // The board sends money as a string, whereas userInfo sends a number.
    EXPECT_EQ(board[0]["money"], "99999");
}
