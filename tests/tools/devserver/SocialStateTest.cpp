// The stand-in's social cast: what a new player finds waiting, and the cast's
// places on the leaderboard with pictures on the asset host.
#include <gtest/gtest.h>

#include "GameServer.h"

using namespace velmar::devserver;
using vp::Json;

namespace {

struct SocialServer : ::testing::Test {
    static ServerConfig config(bool cast) {
        ServerConfig c;
        c.clock = [] { return std::int64_t{1772359200000}; };
        c.socialCast = cast;
        c.pictureHost = "127.0.0.1:4433";
        return c;
    }
    Json ok(GameServer& server, const std::string& method, const std::string& uid, Json fields = Json::object(),
            const std::string& mode = "facebook") {
        Json r = {{"req", method}, {"app", "123456789"}, {"platform", "androidPlay"}, {"mode", mode},
                  {"key", "abcdefgh_ijklmn"}, {"uid", uid}, {"time", 1}, {"rand", 3}, {"clientVersion", "v1.0003"}};
        r.update(fields);
        Json env = server.call(r);
        EXPECT_EQ(env.value("err", -1), 0) << method << ": " << env.dump();
        return env["response"];
    }
};

}  // namespace

TEST_F(SocialServer, NewPlayerFindsCardNoticesAndGiftsOnlyOnce) {
    GameServer server(config(true));
    const Json start = ok(server, "userStartup", "guest-1", Json::object(), "native");
    EXPECT_TRUE(start["needScratchCard"].get<bool>());
    ASSERT_EQ(start["notifications"].size(), 2u);
    EXPECT_EQ(start["notifications"][0]["notificationType"], "money");
    EXPECT_EQ(start["notifications"][1]["imagePath"], kNoticePicture);
    EXPECT_EQ(start["giftsCount"], 4);
    const Json gifts = ok(server, "giftsList", "guest-1", Json::object(), "native");
    ASSERT_EQ(gifts.size(), 4u);
    EXPECT_EQ(gifts[0]["senderName"], "Ava Morgan");

    // Notices are shown once; the card stays due until its three picks are made.
    const Json again = ok(server, "userStartup", "guest-1", Json::object(), "native");
    EXPECT_TRUE(again["notifications"].empty());
    EXPECT_TRUE(again["needScratchCard"].get<bool>());
    for (int cell : {0, 4, 8}) ok(server, "getScratchResult", "guest-1", {{"itemId", cell}}, "native");
    EXPECT_FALSE(ok(server, "userStartup", "guest-1", Json::object(), "native")["needScratchCard"].get<bool>());
}

TEST_F(SocialServer, LeaderboardRanksTheCastWithPicturesOnTheAssetHost) {
    GameServer server(config(true));
    const Json board = ok(server, "getLeaderBoard", "100000000000012");
    ASSERT_EQ(board.size(), 10u);
    EXPECT_EQ(board[0]["userName"], "Ava Morgan");
    EXPECT_EQ(board[0]["money"], "1875400");
    EXPECT_EQ(board[0]["level"], 42);
    EXPECT_EQ(board[0]["avatarPath"], "https://127.0.0.1:4433/" + castPicture(0));
    // The cast are friends who play: the friends list ranks them by rating.
    const Json friends = ok(server, "friendsInfo", "someone", {{"uids", {"100000000000003", "100000000000001"}}});
    ASSERT_EQ(friends["friends"].size(), 2u);
    EXPECT_EQ(friends["friends"][0]["uid"], "100000000000001");
}

TEST_F(SocialServer, WithoutTheCastNothingIsWaiting) {
    GameServer server(config(false));
    const Json start = ok(server, "userStartup", "guest-1", Json::object(), "native");
    EXPECT_FALSE(start["needScratchCard"].get<bool>());
    EXPECT_TRUE(start["notifications"].empty());
    EXPECT_TRUE(ok(server, "getLeaderBoard", "guest-1", Json::object(), "native").empty());
}

// The social network's picture of a cast member is the cast picture; a user the
// social stand-in knows outside the cast has the one picture of such users.
TEST(SocialPicture, ServedForTheCastAndTheStandInsUsersOnly) {
    const std::set<std::string> known = {"100000000000100", "100000000000002"};
    const struct {
        const char* path;
        std::optional<std::string> file;
    } cases[] = {
        {"/100000000000002/picture", "/" + castPicture(1)},
        {"/100000000000012/picture", "/" + castPicture(11)},
        {"/100000000000100/picture", "/" + std::string(kSocialUserPicture)},
        {"/100000000000999/picture", std::nullopt},
        {"/100000000000100/pictures", std::nullopt},
        {"/picture", std::nullopt},
        {"/avatars/cast_1.png", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(socialPicturePath(c.path, known), c.file) << c.path;
}
