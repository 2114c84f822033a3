/*
 * Drives FBServiceWeb through a scripted page whose graph answers are set by method and path. A
 * profile load asks for /me, then for /me/friends with the same token, and only then announces the
 * profile and starts the game session. A post first asks for the permissions, may log in to gain
 * one, and always reports back to its callback. The tests check the exact calls the page received
 * as well as the events on the bus. The loop's wall clock is set by hand, because logins for a
 * permission are limited by time.
 */
#include <gtest/gtest.h>

#include "events/ServerEvent.h"
#include "events/SocialDataEvent.h"
#include "model/vo/FriendVO.h"
#include "model/vo/ServerErrorVO.h"
#include "model/vo/SocialDataVO.h"
#include "platform/core/Scheduler.h"
#include "platform/ext/PageBridge.h"
#include "platform/mvc/Injector.h"
#include "services/FBServiceWeb.h"
#include "support/game/RecordingAnalytics.h"
#include "utils/Environment.h"

using namespace velmar;
using vp::Json;

namespace {

// The web binding over the stand-in page, which holds a profile of three friends
// (one with an id that is no id, one entry that is no record).
struct FBServiceWebTest : ::testing::Test {
    vp::ManualLoop loop{1'767'000'000'000LL};
    std::shared_ptr<vp::ContextBus> bus = std::make_shared<vp::ContextBus>();
    std::shared_ptr<vp::Injector> injector;
    std::shared_ptr<vp::PageBridgeStandIn> page;
    std::shared_ptr<vt::RecordingAnalytics> analytics;
    std::shared_ptr<SocialDataVO> announced;
    std::vector<std::string> errors;
    vp::ConnectionBag listening;

    void SetUp() override { reset(); }
    // Gives a case its own page, service and analytics. The bus is kept, so the old listeners are
    // dropped first; otherwise an error would be recorded twice. Tables of bad answers call this
    // in each round to get the good answers back.
    void reset() {
        listening.clear();
        announced = nullptr;
        errors.clear();
        injector = vp::Injector::create();
        page = std::make_shared<vp::PageBridgeStandIn>();
        analytics = std::make_shared<vt::RecordingAnalytics>();
        injector->mapValue<vp::ContextBus>(bus);
        injector->mapValue<vp::PageBridge>(page);
        injector->mapValue<AnalyticsTracker>(analytics);
        injector->mapSingleton<FBServiceWeb>();
        listening += bus->addEventListener(SocialDataEvent::APP_USER_PROFILE_READY, [this](vp::Event& e) {
            announced = static_cast<SocialDataEvent&>(e).eventData.record<SocialDataVO>();
        });
        listening += bus->addEventListener(ServerEvent::ERROR, [this](vp::Event& e) {
            auto& s = static_cast<ServerEvent&>(e);
            auto vo = s.serverData.record<ServerErrorVO>();
            // 99 marks an event without a ServerErrorVO, so it cannot be mistaken for the code 0
            // that the tests expect.
            errors.push_back(s.serverMethod + ":" + std::to_string(vo ? vo->errorCode : 99));
        });
        // An answer is a pair of result and failure, and null in the second place means success.
        // The likes include the app's own page id, which is what turns hasPageLike on.
        page->graph["GET /me"] = {Json{{"id", "2001"}, {"first_name", "Ann"}, {"last_name", "Lee"}, {"gender", "female"},
                                       {"age_range", {{"min", 21}, {"max", 30}}},
                                       {"likes", {{"data", {{{"id", "1"}}, {{"id", Environment::APP_PAGE_ID}}}}}}},
                                  nullptr};
        page->graph["GET /me/friends"] = {Json{{{"id", "2002"}, {"name", "Bo"}, {"installed", true}},
                                               {{"id", "2003"}, {"name", "Cy"}},
                                               {{"id", "../../evil"}, {"name", "not an id"}},
                                               "not a record"},
                                          nullptr};
    }
    FBServiceWeb& fb() { return *injector->get<FBServiceWeb>(); }
    // What went to the social script, the console lines left out.
    std::vector<std::string> socialCalls() const {
        std::vector<std::string> out;
        // rfind with position 0 matches only at the start of the text, so this is a prefix test
        // and a console call is skipped.
        for (const auto& c : page->calls())
            if (c.rfind("call console.log", 0) != 0) out.push_back(c);
        return out;
    }
    // Five turns leave room for the longest chain in these tests, a permission check followed by a
    // login and a post, where a step starts only after the answer before it.
    void settle() {
        for (int i = 0; i < 5; ++i) loop.pump();
    }
};

}  // namespace

TEST_F(FBServiceWebTest, ReadsTheProfileThenTheFriendsAndAnnouncesThem) {
    EXPECT_FALSE(fb().checkLoggedInFacebook());
    // The first fb() call builds the service, and building it initialises the page, so this entry
    // comes before any graph request.
    EXPECT_EQ(page->calls().front(), "init 100000000000000");
    fb().getCurrentUserData("tok-1");
    settle();
    EXPECT_TRUE(fb().checkLoggedInFacebook());
    ASSERT_TRUE(announced);
    EXPECT_EQ(announced->uid, "2001");
    EXPECT_EQ(announced->fullName(), "Ann Lee");
    EXPECT_EQ(announced->gender, "female");
    EXPECT_EQ(announced->minAge, 21);
    EXPECT_EQ(announced->maxAge, 30);
    EXPECT_TRUE(announced->hasPageLike);
    EXPECT_EQ(announced->photo, "https://graph.facebook.com/2001/picture?type=large");
    ASSERT_EQ(announced->fbFriends.size(), 2u) << "entries without a usable id are left out";
    EXPECT_EQ(announced->fbFriends[0]->userName, "Bo");
    EXPECT_TRUE(announced->fbFriends[0]->installed);
    EXPECT_FALSE(announced->fbFriends[1]->installed);
    EXPECT_EQ(announced->fbFriends[1]->avatarPath, "https://graph.facebook.com/2003/picture?type=large");
    EXPECT_EQ(analytics->calls, std::vector<std::string>{"startGameSession"});
    // The fixed positions matter: entry 0 is the init, so this also proves that nothing was sent
    // between it and the two reads.
    EXPECT_EQ(page->calls()[1], R"(api GET /me {"access_token":"tok-1","fields":"id,first_name,last_name,gender,age_range,likes"})");
    EXPECT_EQ(page->calls()[2], R"(api GET /me/friends {"access_token":"tok-1","fields":"id,name,installed"})");
}

// Optional parts of the wrong type are treated as missing: an age range that is text, likes whose
// data is text, and a friends answer that is no list. The profile is still announced, with zero
// ages, no page like and no friends.
TEST_F(FBServiceWebTest, MissingAgeRangeLikesAndFriendsListStillAnnounce) {
    page->graph["GET /me"].result = {{"id", "2001"}, {"age_range", "old"}, {"likes", {{"data", "x"}}}};
    page->graph["GET /me/friends"].result = {{"data", "not a list"}};
    fb().getCurrentUserData("");
    settle();
    ASSERT_TRUE(announced);
    EXPECT_EQ(announced->minAge, 0);
    EXPECT_EQ(announced->maxAge, 0);
    EXPECT_FALSE(announced->hasPageLike);
    EXPECT_TRUE(announced->fbFriends.empty());
}

// Unlike a friends answer of the wrong shape, a failed or empty one stops the announcement. The id
// must be text made up like an id: "2001" is accepted, while the number 2001 and a path-like text
// are refused. The latter matters because the id becomes part of the picture address.
TEST_F(FBServiceWebTest, ABadOrFailedAnswerIsASilentErrorAndNoProfile) {
    const struct {
        const char* what;
        const char* path;
        vp::PageBridgeStandIn::GraphAnswer answer;
    } cases[] = {
        {"profile failure", "GET /me", {nullptr, Json{{"message", "denied"}}}},
        {"no profile", "GET /me", {nullptr, nullptr}},
        {"profile without id", "GET /me", {Json{{"first_name", "x"}}, nullptr}},
        {"an id that is no id", "GET /me", {Json{{"id", "1/picture?x=../"}}, nullptr}},
        {"a numeric id", "GET /me", {Json{{"id", 2001}}, nullptr}},
        {"friends failure", "GET /me/friends", {nullptr, Json{{"message", "denied"}}}},
        {"no friends answer", "GET /me/friends", {nullptr, nullptr}},
    };
    for (const auto& c : cases) {
        reset();
        // Replaces one answer only, so the case fails for the reason in its row while the other
        // path still answers well.
        page->graph[c.path] = c.answer;
        fb().getCurrentUserData("");
        settle();
        EXPECT_FALSE(announced) << c.what;
        // The expected method name is the same for the friends rows, so both steps report under
        // the profile callback's name.
        EXPECT_EQ(errors, std::vector<std::string>{"onCurrentUserInfoCallback:0"}) << c.what;
    }
}

TEST_F(FBServiceWebTest, APageThatAnswersTwiceIsHeardOnce) {
    page->answerTwice = true;
    fb().getCurrentUserData("");
    settle();
    // A second answer to /me must not ask for the friends again, and a second friends answer must
    // not start another session.
    EXPECT_EQ(std::count(page->calls().begin(), page->calls().end(), R"(api GET /me/friends {"access_token":"","fields":"id,name,installed"})"), 1);
    EXPECT_EQ(analytics->calls, std::vector<std::string>{"startGameSession"});
}

TEST_F(FBServiceWebTest, InviteDialogHasNoRecipientFilter) {
    fb().showFriendInviteDialog();
    EXPECT_EQ(page->calls().back(),
              R"(dialog apprequests {"message":"Come to play Velmar Slots!","title":"Invite your friends to Velmar Slots"})");
}

TEST_F(FBServiceWebTest, PostsAskForThePermissionAndLogInForItAtMostOnceAnHour) {
    std::vector<std::string> finished;
    // Keeps what a post reported, result first and failure second. "null null" therefore means the
    // post ended with neither, which is how a post that was not sent is reported.
    auto done = [&](const Json& result, const Json& failure) {
        finished.push_back(vp::json::write(result) + " " + vp::json::write(failure));
    };
    const Json granted = Json::array({{{"publish_actions", 1}}});
    page->graph["POST /me/velmarslots:Get"] = {Json{{"id", "p1"}}, nullptr};
    page->graph["POST /me/velmarslots:Earn"] = {Json{{"id", "p2"}}, nullptr};

    // Granted, with the token given to the profile load.
    page->graph["GET /me/permissions"] = {granted, nullptr};
    fb().getCurrentUserData("tok-1");
    settle();
    fb().postGetBigWin("bw-1", 9000, done);
    settle();
    EXPECT_EQ(socialCalls().back(), R"(api POST /me/velmarslots:Get {"access_token":"tok-1","big_win":"bw-1","score":9000})");
    EXPECT_EQ(finished, std::vector<std::string>{R"({"id":"p1"} null)"});
    // Copied once so that both iterators below belong to the same vector. Only the last four lines
    // are compared, because the profile load may have written its own before them.
    const std::vector<std::string> lines = page->consoleLines();
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"postGetBigWin", "post", "post: try to post - may not happen due to permissions",
                                        "post: posted action \"Get\""}));

    // Missing: the first post logs in and posts with the login's token.
    page->graph["GET /me/permissions"] = {Json::array({{{"publish_actions", 0}}}), nullptr};
    page->logins.push_back({{"accessToken", "tok-2"}});
    // The permission reads 0, so the post logs in first and uses the new token. The single
    // scripted login is used up here, and the time of this login starts the waiting period that
    // the next two steps measure.
    fb().postEarnAchievement("ach-1", done);
    settle();
    EXPECT_EQ(socialCalls().back(), R"(api POST /me/velmarslots:Earn {"access_token":"tok-2","achievement":"ach-1"})");
    EXPECT_EQ(finished.back(), R"({"id":"p2"} null)");
    EXPECT_EQ(fb().token(), "tok-2");

    // Within the hour: no login, nothing posted.
    loop.clock().setWallMillis(loop.clock().wallMillis() + FBServiceWeb::LOGIN_MIN_DELAY - 1000);
    // The clock now stands one second short of LOGIN_MIN_DELAY after that login. The permission is
    // still missing, so the post gives up after its check and no second login is opened.
    const auto callsBefore = socialCalls().size();
    fb().postWinFreeSpeens("fs-1", 300, done);
    settle();
    EXPECT_EQ(socialCalls().size(), callsBefore + 1) << "only the permission check";
    EXPECT_EQ(finished.back(), "null null");
    EXPECT_EQ(page->consoleLines().back(), "post: failed to post action \"Win\"");

    // An hour on, a login that brings no token ends the post.
    loop.clock().setWallMillis(loop.clock().wallMillis() + 2000);
    // The added 2000 ms bring the clock from one second before the end of the delay to one second
    // past it, so a login is allowed again. No scripted answer is left, hence no token.
    fb().postInviteFriend("2002", done);
    settle();
    // The login being the last call proves that no POST followed it.
    EXPECT_EQ(socialCalls().back(), "login publish_actions");
    EXPECT_EQ(finished.back(), "null null");
    const std::vector<std::string> last = page->consoleLines();
    EXPECT_EQ(std::vector<std::string>(last.end() - 3, last.end()),
              (std::vector<std::string>{"post: something went wrong", "post: won' even try to post",
                                        "post: failed to post action \"Invite\""}));
}

// A permission alone is not enough. Without a profile load or a login there is no token, so no
// POST goes out, yet the callback still runs once.
TEST_F(FBServiceWebTest, APostWithoutAnyTokenFinishesWithNothing) {
    page->graph["GET /me/permissions"] = {Json::array({{{"publish_actions", 1}}}), nullptr};
    std::vector<std::string> finished;
    fb().postGetBigWin("bw", 1, [&](const Json& r, const Json& f) { finished.push_back(r.dump() + f.dump()); });
    settle();
    EXPECT_EQ(finished, std::vector<std::string>{"nullnull"});
    for (const auto& call : page->calls()) EXPECT_EQ(call.find("POST"), std::string::npos) << call;
}
