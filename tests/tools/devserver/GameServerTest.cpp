/*
 * Tests the game server's answers without a network: requests are handed over as form bodies, and
 * the replies are read as the values a web front would send out. The fixture's helpers build a
 * valid request, pass it in and unwrap the envelope, while locked() reaches into the server's
 * state for what no request sets. Time comes from a field the tests move by hand, so coins, quests
 * and session gaps can be checked to the exact number. Fixture tests start with a new server, so
 * players last from call to call but not from test to test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "GameServer.h"

using namespace velmar::devserver;
using vp::Json;

namespace {

// 2026-03-01 10:00:00 UTC
constexpr std::int64_t kStart = 1772359200000;

struct ServerFixture : ::testing::Test {
    // Declared ahead of the server, whose clock reads it, so it has its value before the server is
    // built.
    std::int64_t clockMs = kStart;
    ServerConfig config() {
        ServerConfig c;
        c.clock = [this] { return clockMs; };
        return c;
    }
    GameServer server{config()};

    // Starts from a request the server accepts and lays the given fields over it, so a test can
    // spoil one field and leave the others valid. It is static so that the state file test, which
    // has no fixture, can use it too.
    static Json request(const std::string& method, Json fields = Json::object(), const std::string& uid = "guest-1",
                        const std::string& mode = "native") {
        Json r = {{"req", method}, {"app", "123456789"}, {"platform", "androidPlay"}, {"mode", mode},
                  {"key", "abcdefgh_ijklmn"}, {"uid", uid}, {"time", 1}, {"rand", 3}, {"clientVersion", "v1.0003"}};
        // Callers that pass {} hand in a null value, not an empty object, and update() throws on
        // null.
        if (fields.is_object()) r.update(fields);
        return r;
    }
    // Returns the whole envelope, whether success or error. It expects an ordinary answer, so
    // tests of dropped or stalled replies call handle() themselves.
    Json send(const Json& req) {
        Reply r = server.handle("data=" + req.dump());
        EXPECT_EQ(r.action, Reply::Action::Answer);
        auto env = vp::json::parse(r.body);
        EXPECT_TRUE(env) << r.body;
        return env ? *env : Json();
    }
    Json ok(const Json& req) {
        Json env = send(req);
        // The default of -1 makes an envelope without "err" fail as well.
        EXPECT_EQ(env.value("err", -1), 0) << env.dump();
        return env["response"];
    }
};

// Lets tests compare the complete set of keys, so an extra key fails just as a missing one does.
std::set<std::string> keysOf(const Json& o) {
    std::set<std::string> k;
    for (auto it = o.begin(); it != o.end(); ++it) k.insert(it.key());
    return k;
}

}  // namespace

TEST_F(ServerFixture, RefusesMalformedRequestsWithAnErrorEnvelope) {
    // Each row breaks the request in one place, from the form body through the method and the
    // client's identity to the player and the arguments, and names the code that belongs to that
    // stage.
    struct Case { std::string body; std::uint32_t code; } cases[] = {
        {"", kBadRequest},
        {"data=", kBadRequest},
        {"data={not json", kBadRequest},
        {"data=[1,2]", kBadRequest},
        {"json=" + request("userInfo").dump(), kBadRequest},
        {"data=" + Json{{"uid", "x"}}.dump(), kBadRequest},
        {"data=" + request("noSuchMethod").dump(), kUnknownMethod},
        {"data=" + request("userInfo", {{"app", "12345"}}).dump(), kBadClient},
        {"data=" + request("userInfo", {{"key", nullptr}}).dump(), kBadClient},
        {"data=" + request("userInfo", {{"mode", "web"}}).dump(), kBadClient},
        {"data=" + request("userInfo", {{"uid", nullptr}}).dump(), kBadPlayer},
        {"data=" + request("userInfo", {{"uid", ""}}).dump(), kBadPlayer},
        {"data=" + request("userStartup", {{"name", 5}}).dump(), kBadArguments},
        {"data=" + request("friendsInfo", {{"uids", "a,b"}}).dump(), kBadArguments},
    };
    for (auto& c : cases) {
        Reply r = server.handle(c.body);
        // Refusals travel in the envelope, so the HTTP status stays 200 and "response" holds a
        // text in place of the payload.
        EXPECT_EQ(r.status, 200);
        auto env = vp::json::parse(r.body);
        ASSERT_TRUE(env) << c.body;
        EXPECT_EQ((*env)["err"], c.code) << c.body;
        EXPECT_TRUE((*env)["response"].is_string()) << c.body;
    }
    // A method that needs no player answers before any profile exists.
    EXPECT_EQ(ok(request("getStartSettings", {{"uid", nullptr}, {"version", "1.0"}})),
              (Json{{"needUpdate", false}, {"demoAvailable", 1}}));
}

TEST_F(ServerFixture, AppAndKeyAreCheckedAgainstTheConfiguration) {
    // The configuration is changed on a running server and applies from the next request. The
    // default request, accepted until now, is then refused for its app id.
    server.config().appId = "111111111";
    server.config().clientKey = "abcdefgh_ijklmn";
    EXPECT_EQ(send(request("userInfo"))["err"], kBadClient);
    EXPECT_EQ(send(request("userInfo", {{"app", "111111111"}}))["err"], 0);
    // The right app id does not make up for a wrong key.
    EXPECT_EQ(send(request("userInfo", {{"app", "111111111"}, {"key", "zzzzzzzz_zzzzzz"}}))["err"], kBadClient);
}

TEST_F(ServerFixture, AnswerShapesOfEveryStartMethod) {
    // The spelling of these keys is part of the wire format: "giftRecievedAchievment" must stay as
    // it is here.
    const std::set<std::string> userInfoKeys = {
        "money", "keys", "rating", "nextLevelRating", "currentLevelRating", "level", "serverTime", "lastBonusTime",
        "giftsCount", "giftRecievedAchievment", "giftSendAchievment", "maxBetPerLine", "defaultBetPerLine",
        "moneyMachineSpeed", "moneyMachineBank"};
    std::set<std::string> startupKeys = userInfoKeys;
    // The startup answer is that of userInfo with three more keys.
    startupKeys.insert({"likeAchievment", "needScratchCard", "notifications"});

    Json startup = ok(request("userStartup", {{"name", "Guest Guest"}, {"avatarPath", ""}, {"birthday", 0},
                                              {"minAge", 0}, {"maxAge", 0}, {"sex", "f"}, {"hasPageLike", 0}}));
    EXPECT_EQ(keysOf(startup), startupKeys);
    EXPECT_EQ(startup["money"], 10000);
    EXPECT_EQ(startup["level"], 1);
    EXPECT_EQ(startup["notifications"], Json::array());
    EXPECT_EQ(startup["needScratchCard"], false);
    EXPECT_EQ(startup["serverTime"], "2026-03-01 10:00:00");
    // Strictly greater, so a level spans a range that is not empty.
    EXPECT_GT(startup["nextLevelRating"].get<double>(), startup["currentLevelRating"].get<double>());
    EXPECT_GT(startup["maxBetPerLine"].get<int>(), 0);
    EXPECT_GT(startup["moneyMachineBank"].get<int>(), 0);

    Json info = ok(request("userInfo"));
    EXPECT_EQ(keysOf(info), userInfoKeys);

    Json menu = ok(request("slotMenu"));
    ASSERT_TRUE(menu.is_array());
    ASSERT_EQ(menu.size(), 15u);
    const std::set<std::string> slotKeys = {"id", "slotName", "iconUrl", "startLevel", "startKeys", "assetsURL",
                                            "soundsURL", "bgURL", "maxLinesCount", "stars", "rating",
                                            "fbFreeSpinsId", "fbBigWinId"};
    for (auto& s : menu) EXPECT_EQ(keysOf(s), slotKeys) << s.dump();

    Json friends = ok(request("friendsInfo", {{"uids", {"guest-1"}}}));
    // The guest asks for her own uid and gets nobody, because players in "native" mode are not
    // listed as friends.
    EXPECT_EQ(friends, (Json{{"freindAchievment", 0}, {"friends", Json::array()}}));

    Json quest = ok(request("questInfo"));
    EXPECT_EQ(keysOf(quest), (std::set<std::string>{"type", "time", "aim", "progress", "reward", "isUpdated", "isComplete"}));
    EXPECT_TRUE(quest["type"].is_string());
    EXPECT_GT(quest["time"].get<int>(), 0);

    // A first session has no earlier one to measure from, so the gap is 0.
    EXPECT_EQ(ok(request("startSession")), (Json{{"sessionsCount", 1}, {"timeFormLastVisit", 0}}));
    EXPECT_EQ(ok(request("setActiveSession")), Json(true));
    Json bonus = ok(request("getBouns", {{"moneyCount", 0}}));
    EXPECT_EQ(keysOf(bonus), (std::set<std::string>{"moneyCount"}));
}

TEST_F(ServerFixture, SlotCatalogue) {
    const std::set<std::string> themes = {"slotaztecs", "slotcallofwin", "slotdolphin", "slotegypt", "slotfarm",
                                          "slotfruit", "slotgangsta", "slotgladiator", "slotjungle", "slotmiamibar",
                                          "slotnewyear", "slotorcs", "slotpirates", "slotvampires", "slotwildwest"};
    Json menu = ok(request("slotMenu"));
    std::set<std::string> names;
    std::set<int> lines, ids;
    std::map<int, int> perLevel;
    int keyLocked = 0;
    for (auto& s : menu) {
        const std::string name = s["slotName"];
        names.insert(name);
        ids.insert(s["id"].get<int>());
        lines.insert(s["maxLinesCount"].get<int>());
        ++perLevel[s["startLevel"].get<int>()];
        // The comparison adds 1 for a slot that needs keys and 0 for one that does not.
        keyLocked += s["startKeys"].get<int>() > 0;
        // The paths are built from the slot's name, so a new slot needs files that follow the same
        // pattern.
        EXPECT_EQ(s["assetsURL"], "v1/" + name + "/assets.vsm");
        EXPECT_EQ(s["soundsURL"], "v1/" + name + "/sounds.vsm");
        EXPECT_EQ(s["bgURL"], "v1/" + name + "/background.vsm");
        EXPECT_EQ(s["iconUrl"], "v1/icons/game_logo_" + name + ".png");
        EXPECT_EQ(s["stars"], 0);
        EXPECT_EQ(s["rating"], 0);
    }
    EXPECT_EQ(names, themes);
    // Fifteen different values among fifteen slots, so no id is used twice.
    EXPECT_EQ(ids.size(), 15u);
    EXPECT_EQ(lines, (std::set<int>{9, 18, 30}));
    // Some level must open more than one slot at once.
    EXPECT_TRUE(std::any_of(perLevel.begin(), perLevel.end(), [](auto& e) { return e.second > 1; }));
    EXPECT_EQ(keyLocked, 1);
    EXPECT_EQ(perLevel[1], 2);  // two slots open for a new player
}

#ifdef VELMAR_ASSETS_DIR
TEST_F(ServerFixture, EveryCataloguePathIsAGeneratedFile) {
    // Without the art there is nothing to compare with, so the test is skipped and not failed.
    if (!std::filesystem::is_directory(VELMAR_ASSETS_DIR)) GTEST_SKIP() << "the art is not generated in this build";
    for (auto& s : ok(request("slotMenu")))
        for (const char* key : {"iconUrl", "assetsURL", "soundsURL", "bgURL"})
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(VELMAR_ASSETS_DIR) / s[key].get<std::string>()))
                << s[key];
}
#endif

TEST_F(ServerFixture, StateIsKeptByUidAndMode) {
    ok(request("userStartup"));
    clockMs += 30 * 60000 + 15000;  // the machine fills at 2 coins a minute: 60.5 coins
    // The half coin is dropped: 10000 + 60. The 999999 sent by the client plays no part in the
    // sum.
    EXPECT_EQ(ok(request("getBouns", {{"moneyCount", 999999}})), (Json{{"moneyCount", 10060}}));
    // The same uid as a social player is another account.
    EXPECT_EQ(ok(request("userInfo", {}, "guest-1", "facebook"))["money"], 10000);
    Json info = ok(request("userInfo"));
    EXPECT_EQ(info["money"], 10060);
    // Collecting stamps the time. It equals the server's time because the clock has not moved
    // since.
    EXPECT_EQ(info["lastBonusTime"], "2026-03-01 10:30:15");
    EXPECT_EQ(info["serverTime"], "2026-03-01 10:30:15");
    // Collecting again at once gives nothing.
    EXPECT_EQ(ok(request("getBouns", {{"moneyCount", 50}}))["moneyCount"], 10060);
}

TEST_F(ServerFixture, MoneyMachineIsBoundedByItsBankAndSpeed) {
    ok(request("userStartup"));
    const auto bank = ok(request("userInfo"))["moneyMachineBank"].get<std::uint32_t>();
    // A day at 2 coins a minute would be 2880, far more than the bank holds, so the payout is the
    // bank and no more.
    clockMs += 24 * 3600 * 1000;
    EXPECT_EQ(ok(request("getBouns"))["moneyCount"], 10000 + bank);

    // With a speed of 0 an hour adds nothing, so the total stays as it was.
    server.locked([](GameServer& s) { s.players().find("guest-1", "native")->moneyMachineSpeed = 0; });
    clockMs += 3600 * 1000;
    EXPECT_EQ(ok(request("getBouns"))["moneyCount"], 10000 + bank);

    server.locked([](GameServer& s) { s.players().find("guest-1", "native")->moneyMachineSpeed = 2; });
    // The clock now stands before the last collect. The negative span must count as zero, neither
    // taking coins away nor turning into a huge unsigned number.
    clockMs -= 2 * 3600 * 1000;  // the clock went back: nothing accrued
    EXPECT_EQ(ok(request("getBouns"))["moneyCount"], 10000 + bank);
}

TEST_F(ServerFixture, SessionsAreCountedWithTheGapSinceTheLast) {
    EXPECT_EQ(ok(request("startSession"))["sessionsCount"], 1);
    // The gap is reported in milliseconds, the same unit as the clock.
    clockMs += 181000;
    EXPECT_EQ(ok(request("startSession")), (Json{{"sessionsCount", 2}, {"timeFormLastVisit", 181000}}));
}

TEST_F(ServerFixture, FriendsAreThePlayingSocialPlayersRankedByRating) {
    // Signs the player up through a normal request, then sets the rating directly in the store.
    // The order matters, as the player must exist before find() can return it.
    auto social = [&](const std::string& uid, double rating, const std::string& name) {
        ok(request("userStartup", {{"name", name}, {"avatarPath", "https://pics.example/" + uid + "?a=1&b=2"}}, uid,
                   "facebook"));
        server.locked([&](GameServer& s) { s.players().find(uid, "facebook")->rating = rating; });
    };
    social("fb-me", 50, "Me Myself");
    social("fb-a", 10, "Ann A");
    social("fb-b", 90, "Bob B");
    // The unknown uid is left out without an error, and the asking player is ranked with the
    // others: 90, 50, 10.
    Json got = ok(request("friendsInfo", {{"uids", {"fb-a", "fb-unknown", "fb-b", "fb-me"}}}, "fb-me", "facebook"));
    ASSERT_EQ(got["friends"].size(), 3u);
    // Here "money" is a text, unlike the number in userInfo, and the avatar address keeps its
    // ampersand.
    EXPECT_EQ(got["friends"][0], (Json{{"uid", "fb-b"}, {"userName", "Bob B"}, {"level", 1},
                                       {"avatarPath", "https://pics.example/fb-b?a=1&b=2"}, {"rating", 90},
                                       {"money", "10000"}}));
    EXPECT_EQ(got["friends"][1]["uid"], "fb-me");
    EXPECT_EQ(got["friends"][2]["uid"], "fb-a");

    // With the switch off the player is left out even though her uid is in the list.
    server.config().friendsIncludeSelf = false;
    got = ok(request("friendsInfo", {{"uids", {"fb-a", "fb-me"}}}, "fb-me", "facebook"));
    ASSERT_EQ(got["friends"].size(), 1u);
    EXPECT_EQ(got["friends"][0]["uid"], "fb-a");
}

TEST_F(ServerFixture, QuestTimeNeverReadsZeroAndANewQuestFollows) {
    Json q = ok(request("questInfo"));
    EXPECT_EQ(q["time"], 86400);
    // This leaves 0.2 seconds of the day, which is rounded up to 1.
    clockMs += 86400 * 1000 - 200;
    EXPECT_EQ(ok(request("questInfo"))["time"], 1);
    // Some progress is set so that the 0 further down shows a new quest and not the old one with
    // its time renewed.
    server.locked([](GameServer& s) { s.players().find("guest-1", "native")->quest.progress = 7; });
    clockMs += 1000;
    q = ok(request("questInfo"));
    EXPECT_EQ(q["time"], 86400);
    EXPECT_EQ(q["progress"], 0);
}

TEST_F(ServerFixture, FaultSwitches) {
    ok(request("userStartup"));
    // Text is what follows "userInfo=". The bodies are compared to the letter, since several are
    // meant to be no proper envelope; the long "omit" row removes all fields but one to keep the
    // expected text short.
    struct Case { const char* text; int status; Reply::Action action; const char* body; } cases[] = {
        {"err:7:try later", 200, Reply::Action::Answer, R"({"err":7,"response":"try later"})"},
        {"err-zero", 200, Reply::Action::Answer, R"({"err":"abc","response":"x"})"},
        {"null-body", 200, Reply::Action::Answer, "null"},
        {"false-body", 200, Reply::Action::Answer, "false"},
        {"empty:false", 200, Reply::Action::Answer, R"({"err":0,"response":false})"},
        {"empty:absent", 200, Reply::Action::Answer, R"({"err":0})"},
        {"omit:money,keys,rating,nextLevelRating,currentLevelRating,level,serverTime,lastBonusTime,giftsCount,"
         "giftRecievedAchievment,giftSendAchievment,maxBetPerLine,defaultBetPerLine,moneyMachineSpeed",
         200, Reply::Action::Answer, R"({"err":0,"response":{"moneyMachineBank":100}})"},
        {"stall", 200, Reply::Action::Stall, ""},
    };
    for (auto& c : cases) {
        server.locked([&](GameServer& s) { ASSERT_TRUE(s.faults().setFromText(std::string("userInfo=") + c.text)); });
        // handle() is called directly, because send() would object to a stall or to a body that is
        // no envelope.
        Reply r = server.handle("data=" + request("userInfo").dump());
        EXPECT_EQ(r.status, c.status) << c.text;
        EXPECT_EQ(r.action, c.action) << c.text;
        EXPECT_EQ(r.body, c.body) << c.text;
    }
    server.locked([](GameServer& s) { s.faults().setFromText("userInfo=html500"); });
    Reply html = server.handle("data=" + request("userInfo").dump());
    EXPECT_EQ(html.status, 500);
    EXPECT_FALSE(vp::json::parse(html.body));
    server.locked([](GameServer& s) { s.faults().setFromText("userInfo=not-json"); });
    EXPECT_FALSE(vp::json::parse(server.handle("data=" + request("userInfo").dump()).body));

    // The field is added to an otherwise normal answer, and its value is read as JSON, so it
    // arrives as a boolean and not as text.
    server.locked([](GameServer& s) { s.faults().setFromText("userInfo=post:hasSpecial=true"); });
    EXPECT_EQ(ok(request("userInfo"))["hasSpecial"], true);
    server.locked([](GameServer& s) { s.faults().setFromText("userInfo=slow:250"); });
    // The delay is reported in the reply, for the caller to carry out.
    EXPECT_EQ(server.handle("data=" + request("userInfo").dump()).delayMs, 250u);
    server.locked([](GameServer& s) { s.faults().setFromText("userInfo=drop"); });
    EXPECT_EQ(server.handle("data=" + request("userInfo").dump()).action, Reply::Action::Drop);

    // Answers no client should have to hold: nesting, size, a byte at a time.
    server.locked([](GameServer& s) { s.faults().setFromText("userInfo=deep:3"); });
    EXPECT_EQ(server.handle("data=" + request("userInfo").dump()).body, R"({"err":0,"response":[[[]]]})");
    server.locked([](GameServer& s) { s.faults().setFromText("userInfo=deep"); });
    // The envelope around the payload is 21 characters. The rest is 200000 opening and as many
    // closing brackets, the depth used when no number is given.
    EXPECT_EQ(server.handle("data=" + request("userInfo").dump()).body.size(), 400000u + 21u);
    server.locked([](GameServer& s) { s.faults().setFromText("userInfo=huge:10000000"); });
    const std::string huge = server.handle("data=" + request("userInfo").dump()).body;
    // The size asked for is a minimum; the answer may go beyond it by less than 100 bytes.
    EXPECT_GE(huge.size(), 10000000u);
    EXPECT_LT(huge.size(), 10000100u);
    EXPECT_EQ(huge.substr(0, 30), R"({"err":0,"response":[{"id":1},)");
    server.locked([](GameServer& s) { s.faults().setFromText("userInfo=trickle"); });
    Reply trickle = server.handle("data=" + request("userInfo").dump());
    EXPECT_EQ(trickle.action, Reply::Action::Trickle);
    EXPECT_EQ(trickle.delayMs, 1000u);
    // The body is a normal answer; what is unusual is how it is to be delivered.
    EXPECT_EQ(vp::json::parse(trickle.body).value_or(vp::Json())["err"], 0);
    // A number that is zero, absent, unreadable or too large is refused when the fault is parsed.
    for (const char* bad : {"deep:0", "huge:", "huge:x", "trickle:0", "deep:99999999"})
        EXPECT_FALSE(Fault::parse(bad)) << bad;
}

TEST_F(ServerFixture, FaultAfterNormalAnswersCountsAndRecordsRequests) {
    ok(request("userStartup"));
    clockMs += 10 * 60000;
    // An error envelope leaves the ledger alone: the collect has not happened.
    server.locked([](GameServer& s) { ASSERT_TRUE(s.faults().setFromText("getBouns@1=err:100")); });
    // "@1" lets one request through before the fault starts. Ten minutes have passed, so this
    // collect pays 20 coins.
    EXPECT_EQ(send(request("getBouns", {{"moneyCount", 20}}))["err"], 0);
    clockMs += 10 * 60000;
    EXPECT_EQ(send(request("getBouns", {{"moneyCount", 20}}))["err"], 100);
    // 10020 holds the first collect alone; the refused one has changed nothing.
    EXPECT_EQ(ok(request("userInfo"))["money"], 10020);
    server.locked([](GameServer& s) {
        // The refused request is counted too, so the total is 2.
        EXPECT_EQ(s.faults().count("getBouns"), 2u);
        Json last = s.faults().lastRequest("getBouns");
        EXPECT_EQ(last["moneyCount"], 20);
        EXPECT_FALSE(last.contains("key"));
        s.faults().clearAll();
    });
    // The 20 coins of the second ten minutes were still waiting, and with the fault cleared they
    // are paid now: 10020 + 20.
    EXPECT_EQ(ok(request("getBouns"))["moneyCount"], 10040);

    std::string why;
    // Each text has one flaw, such as no fault, an unknown fault or a value that cannot be read.
    // "err:0" is refused because 0 stands for success in the envelope.
    for (const char* bad : {"userInfo", "userInfo=err:0", "userInfo=err:x", "userInfo=slow:", "userInfo=nope",
                            "userInfo@x=ok", "userInfo=empty:7", "userInfo=post:=1"})
        EXPECT_FALSE(server.locked([&](GameServer& s) { return s.faults().setFromText(bad, &why); })) << bad;
}

TEST(ServerState, StateFileSurvivesARestartAndIsReplacedWhole) {
    const auto dir = std::filesystem::path(VELMAR_TEST_OUTPUT_DIR) / "devserver-state";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "state.json";
    ServerConfig cfg;
    cfg.stateFile = file;
    Json req = ServerFixture::request("userStartup", {{"name", "Ann"}}, "fb-9", "facebook");
    {
        GameServer first(cfg);
        ASSERT_FALSE(first.loadState());  // no file yet: an empty store
        first.locked([](GameServer& s) { s.config().startCredits = 0; });
        first.call(req);
        // Differs from the 0 this server starts players with and from the 10000 of the default
        // configuration, so reading 4321 later shows that it came from the file.
        first.locked([](GameServer& s) { s.players().find("fb-9", "facebook")->credits = 4321; });
        first.call(ServerFixture::request("setActiveSession", {}, "fb-9", "facebook"));
    }
    GameServer second(cfg);
    ASSERT_FALSE(second.loadState());
    Json env = second.call(ServerFixture::request("userInfo", {}, "fb-9", "facebook"));
    EXPECT_EQ(env["response"]["money"], 4321);
    // One entry means that the folder holds the state file and nothing else.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no temporary left behind

    // The stream is a temporary that closes at the end of the statement, so the broken text is on
    // disk before the next server reads it.
    std::ofstream(file) << "{broken";
    GameServer third(cfg);
    auto err = third.loadState();
    ASSERT_TRUE(err);
    // The message must name the file, so that whoever starts the server knows which one to look
    // at.
    EXPECT_NE(err->find("state.json"), std::string::npos);
}
