/*
 * Checks how a guest account is imported into a social one, and how known social ids are read from
 * a profile file. The import tests create accounts with userStartup, set balances directly in the
 * server's store, send import and read the accounts back by id and mode. The file test calls
 * loadSocialUsers directly and needs no server.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "GameServer.h"
#include "support/ScratchFolder.h"

using namespace velmar::devserver;
using vp::Json;

namespace {

// The fixed clock keeps runs alike. fb-1 and fb-2 are the social ids the server accepts, so fb-9
// serves as the unknown one.
struct ImportTest : ::testing::Test {
    static ServerConfig config() {
        ServerConfig c;
        c.clock = [] { return std::int64_t{1772359200000}; };
        c.socialUsers = {"fb-1", "fb-2"};
        return c;
    }
    GameServer server{config()};

    // Fields must be an object, since update rejects null; calls without fields pass
    // Json::object() and not {}.
    Json call(const std::string& method, Json fields, const std::string& uid, const std::string& mode = "native") {
        Json r = {{"req", method}, {"app", "123456789"}, {"platform", "androidPlay"}, {"mode", mode},
                  {"key", "abcdefgh_ijklmn"}, {"uid", uid}, {"time", 1}, {"rand", 3}, {"clientVersion", "v1.0003"}};
        r.update(fields);
        return server.call(r);
    }
    static Json import(const std::string& puid, const std::string& nuid) {
        return {{"puid", puid}, {"nuid", nuid}, {"pmode", "facebook"},
                {"additionalData", {{"name", "Robin Velmar"}, {"avatarPath", "https://graph.example/fb-1/picture"}}}};
    }
    // Points into the server's store, so a test can set credits through it. It is null when there
    // is no account for that id and mode.
    Player* player(const std::string& uid, const std::string& mode) {
        return server.locked([&](GameServer& g) { return g.players().find(uid, mode); });
    }
};

}  // namespace

// fb-1 has no account before the import, which creates it with the guest's 25000 and the name sent
// along. The guest's record stays and points to fb-1 through mergedInto.
TEST_F(ImportTest, TheRicherAccountSurvivesUnderTheSocialId) {
    ASSERT_EQ(call("userStartup", Json::object(), "guest-1")["err"], 0);
    player("guest-1", "native")->credits = 25000;
    const Json answer = call("import", import("fb-1", "guest-1"), "guest-1");
    EXPECT_EQ(answer, (Json{{"err", 0}, {"response", true}}));
    const Player* social = player("fb-1", "facebook");
    ASSERT_TRUE(social);
    EXPECT_EQ(social->credits, 25000u);
    EXPECT_EQ(social->name, "Robin Velmar");
    EXPECT_EQ(player("guest-1", "native")->mergedInto, "fb-1");

    // A social account richer than the guest keeps its own balance.
    ASSERT_EQ(call("userStartup", Json::object(), "fb-2", "facebook")["err"], 0);
    player("fb-2", "facebook")->credits = 90000;
    ASSERT_EQ(call("userStartup", Json::object(), "guest-2")["err"], 0);
    EXPECT_EQ(call("import", import("fb-2", "guest-2"), "guest-2")["err"], 0);
    EXPECT_EQ(player("fb-2", "facebook")->credits, 90000u);
}

// The first import succeeds, so that guest-1 is already merged when a later case tries to move it
// to fb-2.
TEST_F(ImportTest, RefusesWhatItCannotVouchFor) {
    ASSERT_EQ(call("userStartup", Json::object(), "guest-1")["err"], 0);
    ASSERT_EQ(call("import", import("fb-1", "guest-1"), "guest-1")["err"], 0);
    // kBadArguments is expected where the request itself does not fit: a nuid other than the
    // caller's uid, a missing puid or an unsupported pmode. kRefused is for well-formed requests
    // the server turns down.
    const struct {
        const char* what;
        Json fields;
        std::string uid, mode;
        std::uint32_t code;
    } cases[] = {
        {"a social id the stand-in does not know", import("fb-9", "guest-3"), "guest-3", "native", kRefused},
        {"another player's guest id", import("fb-1", "guest-1"), "guest-3", "native", kBadArguments},
        {"a social caller", import("fb-1", "fb-2"), "fb-2", "facebook", kRefused},
        {"a guest already merged elsewhere", import("fb-2", "guest-1"), "guest-1", "native", kRefused},
        {"no puid", {{"nuid", "guest-3"}, {"pmode", "facebook"}}, "guest-3", "native", kBadArguments},
        {"another network", {{"puid", "fb-1"}, {"nuid", "guest-3"}, {"pmode", "other"}}, "guest-3", "native", kBadArguments},
    };
    for (const auto& c : cases) {
        const Json answer = call("import", c.fields, c.uid, c.mode);
        EXPECT_EQ(answer["err"], c.code) << c.what << ": " << answer.dump();
    }
    // A refused import must not leave an account behind.
    EXPECT_FALSE(player("fb-9", "facebook"));
}

TEST(SocialUsersFile, ReadsThePlayerAndTheFriends) {
    vt::ScratchFolder scratch{"social-users"};
    const auto file = scratch.path() / "profile.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is loaded.
    std::ofstream(file) << R"({"me":{"id":"7","name":"A"},"friends":[{"id":"8"},{"name":"no id"}]})";
    std::set<std::string> ids;
    // An empty result means success, and a missing file gives a value. The friend without an id is
    // skipped and is no error.
    EXPECT_EQ(loadSocialUsers(file, ids), std::nullopt);
    EXPECT_EQ(ids, (std::set<std::string>{"7", "8"}));
    EXPECT_TRUE(loadSocialUsers(scratch.path() / "missing.json", ids));
}
