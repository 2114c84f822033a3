/*
 * Runs the mobile tracker through game sessions on a manual clock, with requests going to a local
 * server and analytics calls recorded for comparison. Two flows meet in it: starting a session
 * queues a request, while a session answer, which the tests build by hand, logs events and stores
 * the start time. Pause and start times live in key-value stores inside a scratch folder, and
 * resuming or the next answer reads them back. makeTracker has to run first in the fixture's
 * tests, because it maps the services that settle and data look up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DevServer.h"
#include "events/ServerEvent.h"
#include "model/ApplicationModel.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "platform/ext/Analytics.h"
#include "platform/io/KeyValueStore.h"
#include "platform/io/Settings.h"
#include "utils/GameSettings.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"
#include "services/AnalyticsTrackerMobile.h"
#include "services/ServerDataService.h"
#include "support/NetPump.h"
#include "support/ScratchFolder.h"

using namespace velmar;
using vp::Json;

namespace {

// Milliseconds. The clock starts here and moves only when a test advances it, so stored times can
// be compared exactly.
constexpr std::int64_t kStart = 1'767'000'000'000LL;
constexpr std::int64_t kDay = 86'400'000LL;

// The tracker with a real game-server client talking to the stand-in server over
// HTTPS, and a stand-in analytics extension whose calls the test reads.
struct AnalyticsTrackerTest : ::testing::Test {
    // Members are built in this order: the device folders need the scratch path, and the model
    // needs the bus.
    vp::ManualLoop loop{kStart};
    vt::ScratchFolder scratch{"analytics"};
    vt::ScopedDeviceFolders device{scratch.path()};
    devserver::DevServer server{devserver::DevServerOptions{}};
    std::shared_ptr<vp::Injector> injector = vp::Injector::create();
    std::shared_ptr<vp::ContextBus> bus = std::make_shared<vp::ContextBus>();
    std::shared_ptr<ApplicationModel> model = std::make_shared<ApplicationModel>(bus);
    std::shared_ptr<vp::AnalyticsStandIn> extension;
    // Filled by the listener that makeTracker adds, one entry of request variables for each
    // REQUEST event on the bus.
    std::vector<Json> requests;

    // A server that does not start ends the test here, before its body runs.
    void SetUp() override { ASSERT_EQ(server.start(), std::nullopt); }

    // Builds the tracker with analytics supported or not. The certificate file and host are set
    // before the services are first resolved, because they are known only once the server runs.
    std::shared_ptr<AnalyticsTrackerMobile> makeTracker(bool supported) {
        auto s = vp::Settings::current();
        s.caFile = server.caFile().string();
        vp::Settings::set(s);
        auto game = velmar::GameSettings::current();
        game.gameHost = server.hostPort();
        velmar::GameSettings::set(game);
        extension = std::make_shared<vp::AnalyticsStandIn>(vp::AnalyticsStandIn::Config{supported, {}});
        injector->mapValue<vp::ContextBus>(bus);
        injector->mapValue<ApplicationModel>(model);
        injector->mapValue<vp::Analytics>(extension);
        injector->mapSingleton<ServerDataService>();
        // The tracker is mapped under its base type, so the end of this method casts it back to
        // reach the mobile members.
        injector->mapSingletonOf<AnalyticsTracker, AnalyticsTrackerMobile>();
        (void)bus->addEventListener(ServerEvent::REQUEST, [this](vp::Event&) { requests.push_back(data().currentRequestVars()); });

        auto profile = std::make_shared<SocialDataVO>();
        profile->uid = "guest-7";
        profile->gender = "female";
        // Born at the clock's start, so the player's age is 0 and the category stays "others".
        profile->birthday = kStart;
        model->currentUser->initFromSocialData(profile);
        model->currentUser->uid = profile->uid;
        model->currentUser->level = 7;
        // One below the 1000 bucket, so session events report these credits as "100".
        model->currentUser->credits = 999;
        return std::dynamic_pointer_cast<AnalyticsTrackerMobile>(injector->get<AnalyticsTracker>());
    }
    ServerDataService& data() { return *injector->get<ServerDataService>(); }
    // Pumps the loop and the HTTP client until no request is running and none is queued. Call it
    // before counting requests. A failed assertion leaves only this helper, and the calling test
    // goes on.
    void settle() {
        ASSERT_TRUE(vt::pumpUntil(loop, data().http(), [&] { return !data().requestInProgress() && data().queuedCount() == 0; }));
    }
    // Counts by request name, so other requests on the bus do not disturb the result. An entry
    // without "req" counts as no match.
    int startSessionRequests() const {
        int n = 0;
        for (auto& r : requests) n += r.value("req", "") == "startSession";
        return n;
    }
    // An answer made in place, so a test chooses the session count and last visit itself and need
    // not wait for the server's.
    static ServerEvent answer(Json payload) { return ServerEvent(ServerEvent::RESPONSE, "startSession", EventData(std::move(payload))); }
    // The extension's event calls as "call name {parameters}".
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (auto& c : extension->calls()) {
            const std::string call = c.value("call", "");
            // Set-up calls such as setUserId are left out. What remains reads like:
            // startTimedEvent openSlot {"lines":"20","name":"Pirates"}, or just the name when no
            // parameters were passed.
            if (call != "logEvent" && call != "startTimedEvent" && call != "endTimedEvent") continue;
            out.push_back(call + " " + c.value("name", "") + (c.contains("parameters") ? " " + vp::json::write(c["parameters"]) : ""));
        }
        return out;
    }
};

}  // namespace

TEST_F(AnalyticsTrackerTest, StartGameSessionQueuesStartSessionWithTheProfileUidAlsoWithoutAnalytics) {
    auto tracker = makeTracker(false);
    tracker->init();
    EXPECT_FALSE(tracker->isStarted);
    tracker->startGameSession();
    // Set at once by the call, before the request has been sent or answered.
    EXPECT_TRUE(tracker->isStarted);
    settle();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].value("req", ""), "startSession");
    EXPECT_EQ(requests[0].value("uid", ""), "guest-7");
}

TEST_F(AnalyticsTrackerTest, ResumeOpensAGameSessionOnlyAfterMoreThan180SecondsInTheBackground) {
    struct Case {
        const char* name;
        bool paused;
        bool started;
        double background;
        int expected;
    };
    // All rows share one tracker and isStarted stays true once set, so the row that needs an
    // unstarted tracker must come first.
    const Case cases[] = {
        {"never started", true, false, 400.0, 0},  // before any game session of this run
        {"181 s", true, true, 181.0, 1},
        {"exactly 180 s", true, true, 180.0, 0},
        {"180.9 s is 180 whole seconds", true, true, 180.9, 0},
        {"below 180 s", true, true, 30.0, 0},
        {"no pause stored", false, true, 400.0, 0},
    };
    auto tracker = makeTracker(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the pause of the row before. Without this the "no pause stored" row would find
        // an old one and could open a session.
        auto pauses = vp::KeyValueStore::open(AnalyticsTrackerMobile::PAUSE_STORE);
        pauses->clear();
        pauses->flush();
        if (c.started && !tracker->isStarted) tracker->startGameSession();
        // The start just made sends a startSession of its own. It is waited for and then cleared,
        // so that only what the resume causes is counted.
        settle();
        requests.clear();
        if (c.paused) tracker->onPause();
        // The background time is compared in whole seconds and must exceed 180: 180.9 counts as
        // 180 and opens nothing, 181 opens a session.
        loop.advance(c.background);
        tracker->onResume();
        settle();
        EXPECT_EQ(startSessionRequests(), c.expected);
    }
}

TEST_F(AnalyticsTrackerTest, WithoutAnalyticsSupportNothingIsLoggedButTheStartTimeIsStored) {
    auto tracker = makeTracker(false);
    tracker->init();
    tracker->logEvent("startup");
    tracker->logPopupOpen(AnalyticsTrackerBase::BUY_COINS_POPUP);
    auto first = answer({{"sessionsCount", 1}, {"timeFormLastVisit", 0}});
    tracker->gameSessionStarted(first);
    EXPECT_TRUE(extension->calls().empty());
    EXPECT_EQ(tracker->sessionsCount, 1);
    EXPECT_EQ(tracker->userCategory(), "others");
    auto store = vp::KeyValueStore::open(AnalyticsTrackerMobile::SESSION_STARTED_STORE);
    // A null pointer means the key was never stored, hence the assertion before it is read. The
    // clock has not moved, so the value is exactly kStart.
    const Json* stored = store->get("startTime");
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, Json(kStart));
}

TEST_F(AnalyticsTrackerTest, InitHandsThePlayerToTheExtensionAndStartsTheAnalyticsSession) {
    auto tracker = makeTracker(true);
    // Must be in the profile before init, which logs it as the "location" event.
    model->currentUser->socialProfile->location = Json{{"name", "Riga"}, {"id", 12}};
    tracker->init();
    std::vector<std::string> calls;
    for (auto& c : extension->calls()) calls.push_back(vp::json::write(c));
    // The order of the calls is part of the check. Within one call the keys are in alphabetical
    // order, which is why "age" stands before "call". The location's id stays a number, unlike the
    // values of the events below.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         R"({"call":"setAppVersion","version":"v1.0003"})",
                         R"({"call":"setUserId","id":"guest-7"})",
                         R"({"age":0,"call":"setUserAge"})",
                         R"({"call":"setUserGender","gender":"f"})",
                         R"({"call":"setSessionContinueSeconds","seconds":180})",
                         R"({"call":"startSession"})",
                         R"({"call":"setEventLoggingEnabled","on":true})",
                         R"({"call":"logEvent","name":"location","parameters":{"id":12,"name":"Riga"}})",
                     }));
    // Timed events begin and end with the same map, every value as text.
    tracker->logEvent("openSlot", Json{{"name", "Pirates"}, {"lines", 20}}, true);
    tracker->endTimedEvent("openSlot", Json{{"name", "Pirates"}, {"lines", 20}});
    // An empty object counts as no parameters, so the event is recorded by its name alone.
    tracker->logEvent("startup", Json::object());
    EXPECT_EQ(events(), (std::vector<std::string>{R"(logEvent location {"id":12,"name":"Riga"})",
                                                  R"(startTimedEvent openSlot {"lines":"20","name":"Pirates"})",
                                                  R"(endTimedEvent openSlot {"lines":"20","name":"Pirates"})",
                                                  "logEvent startup"}));
}

TEST_F(AnalyticsTrackerTest, SessionAnswersLogUserInfoOnlyForTheFirstTwoAndReportThePreviousLength) {
    auto tracker = makeTracker(true);
    tracker->init();
    // init logs events too. Their number is kept so they can be cut off before comparing.
    const std::size_t afterInit = events().size();

    auto first = answer({{"sessionsCount", 1}, {"timeFormLastVisit", 0}});
    // Stores the start time, here kStart, from which the next answer works out the previous
    // length.
    tracker->gameSessionStarted(first);
    tracker->startGameSession();
    loop.advance(10 * 60);  // ten minutes of play, then the background
    // Stores the pause ten minutes after the start, so the second answer reports a
    // previousDuration of 10.
    tracker->onPause();
    loop.advance(2 * 60 * 60);
    // Two hours exceed 180 seconds, so this opens the second game session and sends the second
    // startSession request.
    tracker->onResume();
    // Two days and 5 ms are two whole days, reported as "2". This answer also moves the stored
    // start to 2 h 10 min, while the pause stays at 10 min.
    auto second = answer({{"sessionsCount", 2}, {"timeFormLastVisit", 2 * kDay + 5}});
    tracker->gameSessionStarted(second);
    // Without a last visit there is no restartAfter, and from the third session on no
    // sessionUserInfo.
    auto third = answer({{"sessionsCount", 3}});
    tracker->gameSessionStarted(third);

    auto logged = events();
    logged.erase(logged.begin(), logged.begin() + static_cast<std::ptrdiff_t>(afterInit));
    EXPECT_EQ(logged, (std::vector<std::string>{
                          R"(logEvent sessionUserInfo {"category":"others","type":"new"})",
                          R"(logEvent sessionStarted {"category":"others","credits":"100","level":"7"})",
                          R"(logEvent sessionUserInfo {"category":"others","retentionAfter":"2","type":"retained"})",
                          R"(logEvent sessionStarted {"category":"others","credits":"100","level":"7","previousDuration":"10","restartAfter":"2"})",
                          // The stored pause lies before the second start: a negative length is bucket 0.
                          R"(logEvent sessionStarted {"category":"others","credits":"100","level":"7","previousDuration":"0"})",
                      }));
    settle();
    EXPECT_EQ(startSessionRequests(), 2);
}

TEST(AnalyticsTrackerBuckets, CategoryBalanceMinutesAndDays) {
    // A bucket is named by its lower bound, except that everything below 1000 gives 100. The last
    // row is the largest 32-bit value and must stay in the top bucket.
    for (auto [credits, bucket] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
             {0, 100}, {999, 100}, {1000, 1000}, {2999999, 1000000}, {3000000, 3000000}, {4294967295u, 3000000}})
        EXPECT_EQ(AnalyticsTrackerBase::balanceBucket(credits), bucket) << credits;
    // Two minutes still fall in bucket 1, the next bucket begins at three, and four hours end in
    // the top bucket of 60. A negative length gives 0.
    for (auto [ms, bucket] : std::vector<std::pair<std::int64_t, int>>{
             {-60000, 0}, {59999, 0}, {60000, 1}, {120000, 1}, {180000, 3}, {4 * 3600000LL, 60}})
        EXPECT_EQ(AnalyticsTrackerBase::minuteBucket(ms), bucket) << ms;
    // One millisecond short of three days is two whole days. A missing value counts as 0.
    const Json days = 3 * kDay - 1;
    EXPECT_EQ(AnalyticsTrackerBase::dayCount(&days), 2);
    EXPECT_EQ(AnalyticsTrackerBase::dayCount(nullptr), 0);

    // A tracker built without the injector is enough here, because the category depends only on
    // the gender and age set below.
    AnalyticsTrackerMobile p;
    EXPECT_EQ(p.userCategory(), "others");  // never set
    p.userGender = "f";
    p.userAge = 34;
    EXPECT_EQ(p.userCategory(), "others");
    // The limit is inclusive: 34 is still "others" and 35 is not. The same age with "m" stays
    // "others".
    p.userAge = 35;
    EXPECT_EQ(p.userCategory(), "Women 35+");
    p.userGender = "m";
    EXPECT_EQ(p.userCategory(), "others");
}

// The times arrive as doubles far outside the 64-bit range, and converting such a value to an
// integer unclamped is undefined in C++. Subtracting can overflow as well: 9e18 - (-9e18) is
// 1.8e19, about twice the largest 64-bit value.
TEST_F(AnalyticsTrackerTest, HugeAnswerAndStoredTimesAreClampedNotOverflowed) {
    auto tracker = makeTracker(true);
    tracker->init();
    struct Case {
        const char* name;
        double lastVisit, paused, started;
    } cases[] = {
        {"1e300 since the last visit", 1e300, 1e3, 0},
        {"dates at both ends", -1e300, 9e18, -9e18},
        {"dates the other way", 5, -9e18, 9e18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes both times the way the tracker would find them from an earlier run, so the answer
        // below computes a length from the extremes.
        for (auto [store, value] : {std::pair{AnalyticsTrackerMobile::PAUSE_STORE, c.paused},
                                    std::pair{AnalyticsTrackerMobile::SESSION_STARTED_STORE, c.started}}) {
            auto kv = vp::KeyValueStore::open(store);
            kv->set("startTime", Json(value));
            kv->flush();
        }
        auto second = answer({{"sessionsCount", 2}, {"timeFormLastVisit", c.lastVisit}});
        tracker->gameSessionStarted(second);
        tracker->onPause();
        // onPause has just stored the current time, so the extreme value is put back before
        // onResume reads it.
        vp::KeyValueStore::open(AnalyticsTrackerMobile::PAUSE_STORE)->set("startTime", Json(c.paused));
        tracker->onResume();
    }
    const auto logged = events();
    ASSERT_FALSE(logged.empty());
    // The last event must be a sessionStarted, which shows that logging went on through the
    // extreme values.
    EXPECT_NE(logged[logged.size() - 1].find("sessionStarted"), std::string::npos);
    const Json huge = 1e300;
    // The value is cut to the bound first and divided into days afterwards.
    EXPECT_EQ(AnalyticsTrackerBase::dayCount(&huge), vp::json::kMillisBound / kDay);
}
