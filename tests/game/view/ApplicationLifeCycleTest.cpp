// The device life cycle seen by the advert and notification services, through the
// application view and its mediator, against the stand-in game server over HTTPS.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DevServer.h"
#include "controller/startup/PrepareControllers.h"
#include "events/ModelEvent.h"
#include "events/ServerEvent.h"
#include "framework/display/image/LocalImageCache.h"
#include "mobile/GuestUID.h"
#include "mobile/IStore.h"
#include "mobile/adverts/IAdvertService.h"
#include "mobile/notifications/ILocalNotificationsService.h"
#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/slotgames/SlotGame.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"
#include "platform/io/Settings.h"
#include "utils/GameSettings.h"
#include "platform/movie/ClipLibrary.h"
#include "platform/mvc/Context.h"
#include "services/DemoServiceMobile.h"
#include "services/FBServiceMobile.h"
#include "services/ServerDataService.h"
#include "services/SocialServiceMobile.h"
#include "services/virtualmoney/TrialPayDealSpotServiceMobile.h"
#include "services/virtualmoney/VirtualMoneyServiceStub.h"
#include "support/NetPump.h"
#include "support/game/RecordingAnalytics.h"
#include "support/ScratchFolder.h"
#include "velmar/BuildSettings.h"
#include "view/ApplicationView.h"
#include "view/components/Lobby.h"
#include "view/components/PagesContainer.h"
#include "view/components/TopPanel.h"
#include "view/mediators/ApplicationMediatorMobile.h"
#include "view/slots/SlotMovieCache.h"
#include "view/slots/SlotPreloader.h"
#include "view/slots/popups/SmallPopup.h"
#include "framework/managers/PopupManager.h"

using namespace velmar;
namespace fs = std::filesystem;

namespace {

// Store double with fixed answers. Everything except the update flag and the rating answer is
// constant, so the start-up path does not vary between tests.
class CountingStore : public IStore {
public:
    bool update = false;
    int rateAsks = 0;
    bool isUpdate() override { return update; }
    // Counts the asks and says yes on every fourth: asks 1, 2 and 3 give false, ask 4 gives true,
    // ask 8 gives true again.
    bool readyToRate() override { return ++rateAsks % 4 == 0; }
    void redirectToApplicationRatePage() override {}
    void redirectToApplicationUpdatePage() override {}
    bool isAndroid() override { return true; }
    bool isiOs() override { return false; }
    std::string applicationVersion() override { return "1.0.3"; }
    std::string bundleID() override { return "air.velmar.slots"; }
    std::string version() override { return "1.0.3"; }
    bool pushesRequested() override { return true; }
    void pushesRequestComplete() override {}
};

// Keeps named events and the enable and disable switches in one list, in call order, so a test can
// compare the whole sequence and not just the totals.
class RecordingAdverts : public IAdvertService {
public:
    std::vector<std::string> calls;
    bool isSupported() override { return true; }
    // The name is stored before the return, so a call is on record even though the caller is told
    // false.
    bool postEvent(const std::string& name) override {
        calls.push_back(name);
        return false;
    }
    void disableAdvert() override { calls.push_back("disable"); }
    void enableAdvert() override { calls.push_back("enable"); }
};

// Counts badge resets and registrations. Scheduled notifications are accepted and dropped, so
// nothing here can assert on them.
class RecordingNotifications : public ILocalNotificationsService {
public:
    int badgeResets = 0, registrations = 0;
    void scheduleLocalPusheNotification(std::int64_t, const std::string&, const std::string&) override {}
    void resetBadge() override { ++badgeResets; }
    void registration() override { ++registrations; }
};

// The bindings the application view's mediator needs, as the device build maps them.
class FlowContext : public vp::Context {
public:
    using vp::Context::Context;
    // The four doubles are created with the context, and startup() maps these same objects, so
    // what the services record can be read straight from the context.
    std::shared_ptr<vt::RecordingAnalytics> analytics = std::make_shared<vt::RecordingAnalytics>();
    std::shared_ptr<CountingStore> store = std::make_shared<CountingStore>();
    std::shared_ptr<RecordingAdverts> adverts = std::make_shared<RecordingAdverts>();
    std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();

    // Fills the injector first and runs the base startup last. The model is built on the context
    // bus, and the data service needs both the bus and that model, which fixes the order of the
    // first steps.
    void startup() override {
        auto& in = injector();
        auto model = std::make_shared<ApplicationModel>(std::static_pointer_cast<vp::EventDispatcher>(in.get<vp::ContextBus>()));
        in.mapValue<ApplicationModel>(model);
        auto data = std::make_shared<ServerDataService>(in.get<vp::ContextBus>(), model);
        in.mapValue<ServerDataService>(data);
        // The hook below is stored inside the analytics object, which the context holds. Weak
        // pointers keep that object from extending the life of the data service and the model.
        std::weak_ptr<ServerDataService> weakData = data;
        std::weak_ptr<ApplicationModel> weakModel = model;
        // The user is looked up when the hook runs, not when it is set, so the session starts with
        // the uid of whoever is the current user at that moment.
        analytics->onStartGameSession = [weakData, weakModel] {
            weakData.lock()->startGameSession(weakModel.lock()->currentUser->socialProfile->uid);
        };
        in.mapValue<AnalyticsTracker>(analytics);
        in.mapValue<IStore>(store);
        in.mapSingleton<DemoServiceMobile>();
        in.mapSingleton<FBServiceMobile>();
        in.mapSingletonOf<FBService, SocialServiceMobile>();
        in.mapSingletonOf<ISupersonicAdsService, VirtualMoneyServiceStub>();
        in.mapSingletonOf<ITapJoyMoneyService, VirtualMoneyServiceStub>();
        in.mapSingletonOf<ITrialPayDealSpotService, TrialPayDealSpotServiceMobile>();
        in.mapValue<IAdvertService>(adverts);
        in.mapValue<ILocalNotificationsService>(notifications);
        in.mapValue<LocalImageCache>(std::make_shared<LocalImageCache>());
        // This mapping has to exist before start() adds the view to the root, because mediator()
        // looks up the mediator that belongs to that view.
        mediatorMap().mapView<ApplicationView, ApplicationMediatorMobile>();
        PrepareControllers(in, commandMap(), moduleCommandMap(), contextView());
        vp::Context::startup();
    }
};

// Owns one whole application per test. Members are destroyed in reverse order, so the view and
// context go before the server, and the device folders before the scratch folder they were set up
// on.
struct ApplicationLifeCycleTest : ::testing::Test {
    vp::ManualLoop loop{1'767'000'000'000LL};
    vt::ScratchFolder scratch{"app-flow"};
    // Optional because it is built in SetUp() from the scratch path.
    std::optional<vt::ScopedDeviceFolders> device;
    std::unique_ptr<devserver::DevServer> server;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    std::shared_ptr<vp::Sprite> root = std::make_shared<vp::Sprite>();
    std::shared_ptr<FlowContext> context;
    std::shared_ptr<ApplicationView> view;
    std::vector<vp::Json> sent;  // every request as it leaves, common fields included
    // Counts the ready events and is not just a flag, so the wait for the lobby can insist on
    // exactly one.
    int modelReady = 0;

    void SetUp() override {
        // The folders are redirected before anything else, so that later steps work inside the
        // scratch folder.
        device.emplace(scratch.path());
        GuestUID::setStoreFolder(scratch / "stores");
        const fs::path library = fs::path(build::kBuildPackageDir) / "library.vsm";
        // A skip returns from SetUp() at once, leaving the server, context and view null.
        // TearDown() still runs afterwards and has to cope with that.
        if (!fs::exists(library)) GTEST_SKIP() << "no generated art";
        ASSERT_EQ(vp::ClipLibrary::instance().loadFile(library), "");
        devserver::DevServerOptions o;
        // The assets folder is a sibling of the package folder: a package at out/package gives
        // out/assets.
        o.assetRoot = fs::path(build::kBuildPackageDir).parent_path() / "assets";  // the generated art
        server = std::make_unique<devserver::DevServer>(o);
        ASSERT_EQ(server->start(), std::nullopt);
        // Settings are copied, changed and set back as a whole, so the other fields keep their
        // values. The certificate file comes from the test server because the client talks to it
        // over HTTPS.
        auto s = vp::Settings::current();
        s.caFile = server->caFile().string();
        vp::Settings::set(s);
        auto game = GameSettings::current();
        // Game requests and asset downloads both go to the one test server.
        game.gameHost = game.assetHost = server->hostPort();
        GameSettings::set(game);
        fs::create_directories(vp::Settings::current().cacheDir);
    }
    void TearDown() override {
        // The view leaves the root while the context is still alive, and only then is the context
        // released. The null check covers a test that was skipped or failed before start().
        if (view && view->parent()) root->removeChild(view);
        context.reset();
        GuestUID::setStoreFolder({});
        // The clip library is a process-wide instance, so it is emptied to keep this test's art
        // out of the next one.
        vp::ClipLibrary::instance().clear();
    }

    // The listeners go on the bus before the view is added, so requests and ready events set off
    // by adding it are not missed.
    void start() {
        stage->addChild(root);
        context = vp::makeContext<FlowContext>(root);
        (void)context->bus().addEventListener(ServerEvent::REQUEST, [this](vp::Event&) {
            sent.push_back(data().currentRequestVars());
        });
        (void)context->bus().addEventListener(ModelEvent::MODEL_IS_READY, [this](vp::Event&) { ++modelReady; });
        view = std::make_shared<ApplicationView>();
        root->addChild(view);
    }
    ServerDataService& data() { return *context->injector().get<ServerDataService>(); }
    ApplicationModel& model() { return *context->injector().get<ApplicationModel>(); }
    // Dereferences the lookup directly, so call it only after start() and while the view is still
    // under the root.
    ApplicationMediatorMobile& mediator() {
        return *dynamic_cast<ApplicationMediatorMobile*>(context->mediatorMap().mediatorOf(*view));
    }
    bool pump(const std::function<bool()>& done, double seconds = 5) { return vt::pumpUntil(loop, data().http(), done, seconds); }
    std::vector<std::string> methods() const {
        std::vector<std::string> m;
        for (auto& r : sent) m.push_back(r.value("req", ""));
        return m;
    }
    // Starts as a guest and waits for the lobby.
    void startAndWaitForLobby() {
        start();
        // All three conditions are needed: the model may be ready while a request is still in
        // flight or waiting in the queue, and such leftovers would run into the test's own steps.
        ASSERT_TRUE(pump([&] { return modelReady == 1 && !data().requestInProgress() && data().queuedCount() == 0; }));
        ASSERT_FALSE(model().slotGames.empty());
    }
    void select(const std::shared_ptr<SlotVO>& slot) {
        SlotEvent e(SlotEvent::SLOT_GAME_SELECTED, EventData(slot));
        context->bus().dispatchEvent(e);
    }
    void close() {
        SlotEvent e(SlotEvent::SLOT_GAME_CLOSED);
        context->bus().dispatchEvent(e);
    }
    // The application goes to the background for `awayMillis` of calendar time (no frames run there).
    void pauseFor(std::int64_t awayMillis) {
        stage->setActive(false);
        loop.clock().setWallMillis(loop.clock().wallMillis() + awayMillis);
        stage->setActive(true);
    }
    std::size_t count(const std::string& method) const {
        auto m = methods();
        return static_cast<std::size_t>(std::count(m.begin(), m.end(), method));
    }
    // Looks only at the first child of the modules container. The result is null when the
    // container is empty, and also when that child is not a SlotGame.
    std::shared_ptr<SlotGame> shownModule() const {
        auto& c = *view->modulesContainer();
        return c.numChildren() ? std::dynamic_pointer_cast<SlotGame>(c.getChildAt(0)) : nullptr;
    }
};

}  // namespace

TEST_F(ApplicationLifeCycleTest, TimeInTheBackgroundDecidesTheAdvertCalls) {
    startAndWaitForLobby();
    stage->setActive(true);  // the launch activation
    // A reference to the recorder's own list, so clear() below empties the live record and later
    // calls show up here without another lookup.
    auto& adverts = context->adverts->calls;
    const struct {
        std::int64_t away;
        std::vector<std::string> expected;
    } cases[] = {
        {30'000, {}},
        {60'000, {}},  // more than a minute is needed
        {60'001, {SlotEvent::APPLICATON_RESUMED}},
        {90'000, {SlotEvent::APPLICATON_RESUMED}},
        {3'600'000, {SlotEvent::APPLICATON_RESUMED}},
        {2 * 3'600'000, {"enable", SlotEvent::APPLICATON_RESUMED}},
    };
    // The rows run one after another in the same application, so each starts with an empty list
    // and compares badge resets with the count before its pause. The badge is reset once per
    // return, even after a 30-second absence that makes no advert call.
    for (const auto& c : cases) {
        adverts.clear();
        const int resets = context->notifications->badgeResets;
        pauseFor(c.away);
        EXPECT_EQ(adverts, c.expected) << c.away;
        EXPECT_EQ(context->notifications->badgeResets, resets + 1);
    }
    // A payment turns adverts off; a return after more than an hour turns them on again.
    adverts.clear();
    // The payment goes out on the module bus, not on the context bus that select() and close()
    // use.
    context->moduleBus().dispatchEvent(SlotEvent(SlotEvent::ACCEPT_PAYMENT_FINISH, EventData(vp::Json{{"result", 500}})));
    EXPECT_EQ(adverts, std::vector<std::string>{"disable"});
    pauseFor(2 * 3'600'000);
    EXPECT_EQ(adverts, (std::vector<std::string>{"disable", "enable", SlotEvent::APPLICATON_RESUMED}));
    // Registration stays at one through the launch activation and seven returns: six from the
    // table and one after the payment.
    EXPECT_EQ(context->notifications->registrations, 1);
}


TEST_F(ApplicationLifeCycleTest, TheAdvertTimerRunsWhileASlotIsShown) {
    startAndWaitForLobby();
    auto& adverts = context->adverts->calls;
    // The second visit shows that closing a slot leaves the timer able to start afresh.
    for (int visit = 0; visit < 2; ++visit) {
        select(model().slotGames.front());
        ASSERT_TRUE(pump([&] { return mediator().loadedItemsCount() == 3; }, 10));
        // The loaded count alone does not put the module on screen, so time is moved on before the
        // module and the timer are checked.
        loop.advance(1.1);
        ASSERT_TRUE(shownModule());
        ASSERT_TRUE(mediator().advertTimerRunning());
        adverts.clear();
        // 179.8 seconds is just short of the period and 0.2 more reaches it. A further 180.1
        // covers a second full period, so the timer is shown to repeat.
        loop.advance(179.8);
        EXPECT_TRUE(adverts.empty());
        loop.advance(0.2);
        EXPECT_EQ(adverts, std::vector<std::string>{SlotEvent::SLOT_GAME_ADVERT});
        loop.advance(180.1);
        EXPECT_EQ(adverts.size(), 2u);
        close();
        EXPECT_FALSE(mediator().advertTimerRunning());
        // 400 seconds is longer than two periods, so a timer left running would add calls. The
        // only new entry is the closed event from close() itself.
        loop.advance(400);
        EXPECT_EQ(adverts, (std::vector<std::string>{SlotEvent::SLOT_GAME_ADVERT, SlotEvent::SLOT_GAME_ADVERT,
                                                     SlotEvent::SLOT_GAME_CLOSED}));
    }
}


// The upper bound is 180 plus 1/180 of a second, about 5.6 milliseconds. A hundred draws are
// checked because the value may differ from call to call.
TEST(AdvertTimeOut, StaysWithinAFewMillisecondsOfThreeMinutes) {
    for (int i = 0; i < 100; ++i) {
        const double t = ApplicationMediatorMobile::advertTimeOut();
        EXPECT_GE(t, 180.0);
        EXPECT_LT(t, 180.0 + 1.0 / 180.0);
    }
}
