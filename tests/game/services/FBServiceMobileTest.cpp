/*
 * Drives FBServiceMobile through a scripted social SDK and checks the profile load, the merge
 * login, the failure events, the posts and the dialogs. A load locks the app at once, reads "me"
 * on one loop turn and the friends on the next, then unlocks and announces the profile. The
 * fixture writes bus events, errors and server requests to one log, so most tests compare that log
 * after pumping the loop by hand. Answers arrive only when the loop is pumped, so what is in the
 * log before the first pump happened inside the call itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "events/PopupEvent.h"
#include "events/ServerEvent.h"
#include "events/SocialDataEvent.h"
#include "events/SystemEvent.h"
#include "model/ApplicationModel.h"
#include "model/vo/FriendVO.h"
#include "model/vo/ServerErrorVO.h"
#include "model/vo/SocialDataVO.h"
#include "platform/core/Scheduler.h"
#include "platform/ext/SocialSdk.h"
#include "platform/mvc/Injector.h"
#include "services/FBServiceMobile.h"
#include "services/ServerDataService.h"
#include "support/game/RecordingAnalytics.h"

using namespace velmar;
using vp::SocialSdkStandIn;

namespace {

// Sets the installed flag in either case, true or false. A friend whose record lacks the flag has
// to be built by hand, as session() does.
vp::SocialUser socialUser(std::string id, std::string name, bool installed) {
    vp::SocialUser u;
    u.id = std::move(id);
    u.name = std::move(name);
    u.installed = installed;
    return u;
}

// The social binding over the SDK stand-in; `log` holds the bus events and requests in order.
struct FBServiceMobileTest : ::testing::Test {
    vp::ManualLoop loop;
    std::shared_ptr<vp::Injector> injector = vp::Injector::create();
    std::shared_ptr<vp::ContextBus> bus = std::make_shared<vp::ContextBus>();
    std::shared_ptr<vp::ModuleBus> moduleBus = std::make_shared<vp::ModuleBus>();
    std::shared_ptr<ApplicationModel> model = std::make_shared<ApplicationModel>(bus);
    std::shared_ptr<ServerDataService> data = std::make_shared<ServerDataService>(bus, model);
    std::shared_ptr<vt::RecordingAnalytics> analytics = std::make_shared<vt::RecordingAnalytics>();
    std::shared_ptr<SocialSdkStandIn> sdk;
    std::vector<std::string> log;
    std::shared_ptr<SocialDataVO> announced;
    // Holds the listener connections so that use() can drop them together. The buses outlive a
    // call to use(), and without the drop a second call would log each event twice.
    vp::ConnectionBag listening;

    // The good case that tests start from and then spoil: a supported SDK, a stored session, a
    // full profile and two friends. Tests change a copy, or assign it to the live SDK's config.
    static SocialSdkStandIn::Config session() {
        SocialSdkStandIn::Config c;
        c.supported = c.storedSession = true;
        c.me = socialUser("1001", "Robin Velmar", true);
        c.me.gender = "male";
        c.me.properties = {{"first_name", "Robin"}, {"last_name", "Velmar"}, {"birthday", "04/12/1990"},
                           {"location", R"({"name":"Lisbon"})"}};
        // Built without socialUser() so that installed stays unset. The service is expected to
        // read that as not installed.
        vp::SocialUser noFlag;
        noFlag.id = "1003";
        noFlag.name = "Ana";
        c.friends = {socialUser("1002", "Kim", true), noFlag};
        return c;
    }

    void SetUp() override { use(session()); }
    // Starts over with another SDK script. The fresh injector makes the next fb() build a new
    // service, while the buses, the model, the data service and the log carry over, so a test that
    // calls this again clears the log itself.
    void use(SocialSdkStandIn::Config c) {
        sdk = std::make_shared<SocialSdkStandIn>(std::move(c));
        listening.clear();
        injector = vp::Injector::create();
        injector->mapValue<vp::ContextBus>(bus);
        injector->mapValue<vp::ModuleBus>(moduleBus);
        injector->mapValue<ApplicationModel>(model);
        injector->mapValue<ServerDataService>(data);
        injector->mapValue<AnalyticsTracker>(analytics);
        injector->mapValue<vp::SocialSdk>(sdk);
        injector->mapSingleton<FBServiceMobile>();
        for (const char* type : {SystemEvent::LOCK_APP, SystemEvent::UNLOCK_APP, SocialDataEvent::APP_USER_LOGOUT})
            listening += bus->addEventListener(type, [this](vp::Event& e) { log.push_back(e.type()); });
        listening += bus->addEventListener(SocialDataEvent::APP_USER_PROFILE_READY, [this](vp::Event& e) {
            log.push_back(e.type());
            announced = static_cast<SocialDataEvent&>(e).eventData.record<SocialDataVO>();
        });
        listening += bus->addEventListener(ServerEvent::ERROR, [this](vp::Event& e) {
            auto& s = static_cast<ServerEvent&>(e);
            auto error = s.serverData.record<ServerErrorVO>();
            // 99 marks an error event that carries no ServerErrorVO, which keeps it apart from a
            // real code of 0. A silent error from the friends step reads
            // "error:onRecievedCurrentUserFriend:0".
            log.push_back("error:" + s.serverMethod + ":" + std::to_string(error ? error->errorCode : 99));
        });
        listening += bus->addEventListener(ServerEvent::REQUEST, [this](vp::Event&) {
            // The request name is read from the data service while the event is being dispatched,
            // when the current request is the one announced.
            log.push_back("request:" + data->currentRequestVars().value("req", ""));
        });
    }
    // Resolves to the same service until use() swaps the injector, so subscriptions and pending
    // loads carry over between calls within a test.
    FBServiceMobile& fb() { return *injector->get<FBServiceMobile>(); }
};

}  // namespace

TEST_F(FBServiceMobileTest, StoredLoginReadsTheProfileThenTheFriendsBehindOneLock) {
    // Starts as true so that the check below proves the load itself cleared the flag.
    model->isDemoUser = true;
    ASSERT_TRUE(fb().checkLoggedInFacebook());
    fb().getCurrentUserData("ignored");
    EXPECT_FALSE(model->isDemoUser);
    // Checked before pumping: the lock is taken inside the call, not when the first answer
    // arrives.
    EXPECT_EQ(log, std::vector<std::string>{SystemEvent::LOCK_APP});
    // The first turn delivers "me", whose handler asks for the friends; the second turn delivers
    // those and completes the load.
    loop.pump();
    loop.pump();
    EXPECT_EQ(log, (std::vector<std::string>{SystemEvent::LOCK_APP, SystemEvent::UNLOCK_APP,
                                             SocialDataEvent::APP_USER_PROFILE_READY}));
    EXPECT_EQ(analytics->calls, std::vector<std::string>{"startGameSession"});
    EXPECT_EQ(sdk->calls().back(), "requestFriends:id,name,installed");

    ASSERT_TRUE(announced);
    EXPECT_EQ(announced->uid, "1001");
    EXPECT_EQ(announced->fullName(), "Robin Velmar");
    EXPECT_EQ(announced->gender, "male");
    EXPECT_TRUE(announced->installed);
    // The SDK's text is month first: "04/12/1990" is 12 April, 7406 whole days after the epoch,
    // and 7406 times 86,400,000 ms gives this value. Read day first it would be 4 December.
    EXPECT_EQ(announced->birthday, 639878400000LL);  // 1990-04-12
    EXPECT_EQ(announced->location.value("name", ""), "Lisbon");
    EXPECT_EQ(announced->photo, "https://graph.facebook.com/1001/picture?type=large");
    ASSERT_EQ(announced->fbFriends.size(), 2u);
    EXPECT_EQ(announced->fbFriends[0]->userName, "Kim");
    EXPECT_TRUE(announced->fbFriends[0]->installed);
    EXPECT_FALSE(announced->fbFriends[1]->installed) << "a record without the flag";
    EXPECT_EQ(announced->fbFriends[1]->avatarPath, "https://graph.facebook.com/1003/picture?type=large");
}

TEST_F(FBServiceMobileTest, ProfileFieldsTheSdkLeavesOutOrWritesBadlyStayUnset) {
    // Three ways to be unusable: empty text, a date without a year, and a month of 31. Each must
    // leave the birthday unset and still let the profile through.
    for (const char* birthday : {"", "04/12", "31/31/1990"}) {
        auto c = session();
        c.me.properties = {{"birthday", birthday}, {"location", "not json"}};
        // The config is swapped on the live SDK, so the three rounds run against one service with
        // its subscriptions in place.
        sdk->config() = c;
        // Cleared in each round, or the profile from the round before would satisfy the assertion.
        announced = nullptr;
        fb().getCurrentUserData("");
        loop.pump();
        loop.pump();
        ASSERT_TRUE(announced) << birthday;
        EXPECT_FALSE(announced->birthday) << birthday;
        EXPECT_TRUE(announced->location.is_null());
    }
}

TEST_F(FBServiceMobileTest, ASecondLoadTakesASecondLockAndOneSubscription) {
    fb().getCurrentUserData("");
    fb().getCurrentUserData("");
    loop.pump();  // one "me" answer per request, but the pending handler runs once
    loop.pump();
    int profiles = 0;
    // The comparison yields a bool that adds 0 or 1. It compares text, because the log entries are
    // strings.
    for (auto& l : log) profiles += l == SocialDataEvent::APP_USER_PROFILE_READY;
    EXPECT_EQ(std::count(log.begin(), log.end(), SystemEvent::LOCK_APP), 2);
    EXPECT_EQ(profiles, 1) << "each event reaches the one subscribed handler once";
}

// Runs four failures of different kinds against one service and expects the same result from each:
// two unlocks and no profile. The load at the top matters because the dialog and post cases do not
// load a profile themselves, yet rely on the handler that load subscribes.
TEST_F(FBServiceMobileTest, FailureEventsRemoveTwoLocksAndAnnounceNothing) {
    fb().getCurrentUserData("");  // subscribes the general handler
    loop.pump();
    loop.pump();
    const struct {
        const char* what;
        std::function<void()> cause;
    } cases[] = {
        {"profile request", [&] { sdk->config().requestsFail = true; fb().getCurrentUserData(""); }},
        {"cancelled dialog", [&] { sdk->config().dialog = SocialSdkStandIn::DialogOutcome::Cancel; fb().showFriendInviteDialog(); }},
        {"failed dialog", [&] { sdk->config().dialog = SocialSdkStandIn::DialogOutcome::Fail; fb().showFriendInviteDialog(); }},
        {"failed post", [&] { sdk->config().requestsFail = true; fb().postEarnAchievement("a1", {}); }},
    };
    for (const auto& c : cases) {
        // Undoes the previous case, since requestsFail and the dialog outcome would otherwise stay
        // set. The log is cleared before the cause runs, which keeps the unlock of the first load
        // out of the count.
        sdk->config() = session();
        log.clear();
        c.cause();
        loop.pump();
        loop.pump();
        const auto unlocks = std::count(log.begin(), log.end(), SystemEvent::UNLOCK_APP);
        // The count is two for a request, a dialog and a post alike; it does not depend on how
        // many locks the cause itself took.
        EXPECT_EQ(unlocks, 2) << c.what;
        EXPECT_EQ(std::count(log.begin(), log.end(), SocialDataEvent::APP_USER_PROFILE_READY), 0) << c.what;
    }
}

TEST_F(FBServiceMobileTest, ASessionLostBeforeTheFriendsStillAnnouncesTheProfile) {
    fb().getCurrentUserData("");
    sdk->setSession(false);  // closes while "me" is on its way
    // One turn is enough here. With the session gone no friends request follows, so the handler of
    // "me" unlocks and announces straight away with an empty friends list.
    loop.pump();
    EXPECT_EQ(log, (std::vector<std::string>{SystemEvent::LOCK_APP, SystemEvent::UNLOCK_APP,
                                             SocialDataEvent::APP_USER_PROFILE_READY}));
    ASSERT_TRUE(announced);
    EXPECT_TRUE(announced->fbFriends.empty());
}

// An exception thrown by a listener must not escape into the loop. It is caught in the friends
// step and reported as a server error with that step's name and code 0. The session start comes
// after the announcement, so it is skipped.
TEST_F(FBServiceMobileTest, AFailingListenerOfTheAnnouncementBecomesASilentError) {
    listening += bus->addEventListener(SocialDataEvent::APP_USER_PROFILE_READY,
                                       [](vp::Event&) { throw std::runtime_error("listener broke"); });
    fb().getCurrentUserData("");
    loop.pump();
    loop.pump();
    EXPECT_EQ(log.back(), "error:onRecievedCurrentUserFriend:0");
    EXPECT_TRUE(analytics->calls.empty()) << "the rest of the step is left out";
}

TEST_F(FBServiceMobileTest, UnaskedAnswersAndEventsChangeNothingOrAnnounceTheLogout) {
    // Listening for LOGIN_RESPONSE makes its absence meaningful: the final log holds the logout
    // event alone, although someone was waiting for a response.
    listening += moduleBus->addEventListener(PopupEvent::LOGIN_RESPONSE, [this](vp::Event& e) { log.push_back(e.type()); });
    fb().getCurrentUserData("");
    loop.pump();
    loop.pump();
    // Drops the entries of the completed load, so whatever appears from here on was caused by the
    // calls below.
    log.clear();
    sdk->requestOwnProfile();  // nothing pending for "me"
    fb().showFriendInviteDialog();  // a finished dialog
    loop.pump();
    EXPECT_TRUE(log.empty());
    fb().logoutFacebook();
    loop.pump();
    EXPECT_EQ(log, std::vector<std::string>{SocialDataEvent::APP_USER_LOGOUT});
}

TEST_F(FBServiceMobileTest, LoginResponseGoesToTheModuleBusOnlyWhenAwaited) {
    listening += moduleBus->addEventListener(PopupEvent::LOGIN_RESPONSE, [this](vp::Event& e) { log.push_back(e.type()); });
    fb().getCurrentUserData("");
    loop.pump();
    loop.pump();
    // The response goes out between the lock and the unlock, so a waiting popup hears of the login
    // while the app is still locked, and before the profile is announced.
    EXPECT_EQ(log, (std::vector<std::string>{SystemEvent::LOCK_APP, PopupEvent::LOGIN_RESPONSE, SystemEvent::UNLOCK_APP,
                                             SocialDataEvent::APP_USER_PROFILE_READY}));
}

// Covers getPUID without a stored session, where it has to open a login first. The callback must
// run exactly once in the three outcomes, with the profile on success and with null after a cancel
// or a failure; otherwise the caller would wait forever.
TEST_F(FBServiceMobileTest, MergeLoginDeliversTheProfileOrNothing) {
    const struct {
        SocialSdkStandIn::LoginOutcome outcome;
        bool delivered;
        // Success removes no lock here, although getPUID took one. Cancel and failure go through
        // the failure handling, which removes two.
        long unlocks;
    } cases[] = {
        {SocialSdkStandIn::LoginOutcome::Success, true, 0},
        {SocialSdkStandIn::LoginOutcome::Cancel, false, 2},
        {SocialSdkStandIn::LoginOutcome::Fail, false, 2},
    };
    for (const auto& c : cases) {
        auto config = session();
        // Forces the login path. With a stored session getPUID would answer at once and the
        // scripted outcome would not be used.
        config.storedSession = false;
        config.login = c.outcome;
        log.clear();
        use(config);
        int calls = 0;
        std::shared_ptr<SocialDataVO> got;
        fb().getPUID([&](std::shared_ptr<SocialDataVO> p) {
            ++calls;
            got = std::move(p);
        });
        EXPECT_EQ(log, std::vector<std::string>{SystemEvent::LOCK_APP});
        loop.pump();
        loop.pump();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), SystemEvent::UNLOCK_APP), c.unlocks);
        EXPECT_EQ(got != nullptr, c.delivered);
        if (got) {
            EXPECT_EQ(got->uid, "1001");
            EXPECT_EQ(got->fullName(), "Robin Velmar");
            EXPECT_EQ(got->avatarPath, "https://graph.facebook.com/1001/picture?type=large");
            // A merge profile carries its picture in avatarPath and leaves photo unset, unlike a
            // loaded profile, where photo holds the address.
            EXPECT_FALSE(got->photo);
            // With the session held now, the next call hands over the same profile at once.
            std::shared_ptr<SocialDataVO> again;
            // There is no pump after this call, so the check below holds only if the callback runs
            // before getPUID returns. It must hand over the same object, not an equal copy.
            fb().getPUID([&](std::shared_ptr<SocialDataVO> p) { again = std::move(p); });
            EXPECT_EQ(again, got);
        }
    }
}

// Here the login succeeds but reading the profile fails. The session counts as logged in
// afterwards, so the next getPUID takes the immediate path and hands over the null it holds
// instead of trying the read again.
TEST_F(FBServiceMobileTest, AMergeLoginWhoseProfileReadFailedDeliversNothingFromThenOn) {
    auto config = session();
    config.storedSession = false;
    config.requestsFail = true;
    use(config);
    int nones = 0;
    // Adds one only when the callback gets a null pointer, so nones counts empty deliveries and
    // not mere calls.
    fb().getPUID([&](std::shared_ptr<SocialDataVO> p) { nones += !p; });
    loop.pump();
    loop.pump();
    EXPECT_EQ(nones, 1);
    EXPECT_TRUE(fb().checkLoggedInFacebook());
    fb().getPUID([&](std::shared_ptr<SocialDataVO> p) { nones += !p; });
    EXPECT_EQ(nones, 2) << "delivered at once, with nothing held";
}

TEST_F(FBServiceMobileTest, AfterAMergeEveryProfileLoadAlsoAsksForTheBalance) {
    // The empty callback is enough: the call itself makes the later profile load send one userInfo
    // request as well.
    fb().getPUID([](std::shared_ptr<SocialDataVO>) {});  // session held: at once
    fb().getCurrentUserData("");
    loop.pump();
    loop.pump();
    EXPECT_EQ(std::count(log.begin(), log.end(), "request:userInfo"), 1);
}

TEST_F(FBServiceMobileTest, PostsAndInvitationsGoToTheSdkAsGraphRequestsAndDialogs) {
    fb().postEarnAchievement("ach-1", {});
    fb().postGetBigWin("bw-1", 5000, {});
    fb().postWinFreeSpeens("fs-1", -3, {});
    fb().postInviteFriend("1002", {});
    fb().showFriendInviteDialog();
    // The five calls above are recorded without a pump, one entry each, so the last five entries
    // are exactly these. Taking them from the end leaves out whatever the service called while it
    // was set up.
    const std::vector<std::string> calls(sdk->calls().end() - 5, sdk->calls().end());
    EXPECT_EQ(calls, (std::vector<std::string>{
                         R"(graphRequest:POST me/velmarslots:Earn {"achievement":"ach-1"} publish_actions)",
                         R"(graphRequest:POST me/velmarslots:Get {"big_win":"bw-1","score":5000} publish_actions)",
                         R"(graphRequest:POST me/velmarslots:Win {"on_free_spins":"fs-1","score":-3} publish_actions)",
                         R"(graphRequest:POST me/velmarslots:Invite {"profile":"1002"} publish_actions)",
                         "requestDialog:Come to play Velmar Slots!|Invite your friends to Velmar Slots|app_non_users",
                     }));
}

TEST_F(FBServiceMobileTest, WithoutSdkSupportThereIsNoSessionAndNothingHappens) {
    // A default config leaves supported unset. The calls must then return quietly, without a lock
    // or an error, and without touching the SDK.
    SocialSdkStandIn::Config c;
    use(c);
    EXPECT_FALSE(fb().checkLoggedInFacebook());
    fb().getCurrentUserData("");
    fb().loginFacebook();
    fb().postGetBigWin("x", 1, {});
    loop.pump();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(sdk->calls().empty()) << "not even created";
}
