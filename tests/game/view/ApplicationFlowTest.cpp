// The start flow and the opening and closing of a slot from the device build's own
// root, against the stand-in game server over HTTPS on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "VelmarSlotsAndroidPlay.h"
#include "events/ModelEvent.h"
#include "events/ServerEvent.h"
#include "mobile/GuestUID.h"
#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/slotgames/SlotGame.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"
#include "platform/io/Settings.h"
#include "platform/mvc/Context.h"
#include "services/ServerDataService.h"
#include "support/Pointer.h"
#include "support/game/DeviceFlow.h"
#include "view/ApplicationView.h"
#include "view/components/Lobby.h"
#include "view/components/PagesContainer.h"
#include "view/components/TopPanel.h"
#include "view/mediators/ApplicationMediatorMobile.h"
#include "view/slots/SlotMovieCache.h"
#include "view/slots/SlotPreloader.h"
#include "view/slots/popups/SmallPopup.h"
#include "mobile/notifications/LocalNotificationsServiceMobileiOs.h"
#include "platform/display/InputRouter.h"
#include "platform/ext/InterstitialAds.h"
#include "platform/ext/PushNotifications.h"
#include "framework/managers/PopupManager.h"

using namespace velmar;
namespace fs = std::filesystem;

namespace {

struct ApplicationFlowTest : vt::DeviceFlow {
    int modelReady = 0;

    fs::path analyticsLog() const { return *scratch / "analytics.log"; }

    void SetUp() override {
        if (!hasArt()) GTEST_SKIP() << "no generated art";
        makeFolders("app-flow");
        GuestUID::setStoreFolder(*scratch / "stores");
        ::setenv(GameSettings::kAnalyticsLogVariable, analyticsLog().c_str(), 1);
        startServer(servingArt());
        fs::create_directories(vp::Settings::current().cacheDir);
    }
    void TearDown() override {
        DeviceFlow::TearDown();
        GuestUID::setStoreFolder({});
        ::unsetenv(GameSettings::kAnalyticsLogVariable);
    }

    // The device build's own root, as the game's main makes it.
    void start() {
        makeRoot();
        if (HasFatalFailure()) return;
        bag += context().bus().addEventListener(ModelEvent::MODEL_IS_READY, [this](vp::Event&) { ++modelReady; });
    }
    vp::Context& context() { return *root->context(); }
    ApplicationMediatorMobile& mediator() {
        return *dynamic_cast<ApplicationMediatorMobile*>(context().mediatorMap().mediatorOf(*view));
    }
    // Each event name the analytics stand-in was given, in order.
    std::vector<std::string> analyticsEvents() const {
        std::vector<std::string> names;
        std::ifstream in(analyticsLog());
        for (std::string line; std::getline(in, line);)
            if (auto j = vp::json::parse(line); j && j->value("call", "") == "logEvent") names.push_back(j->value("name", ""));
        return names;
    }
    // Starts as a guest and waits for the lobby.
    void startAndWaitForLobby() {
        start();
        ASSERT_TRUE(pump([&] { return modelReady >= 1 && view->inited(); }));
        ASSERT_TRUE(settle());
        ASSERT_FALSE(model->slotGames.empty());
    }
    void select(const std::shared_ptr<SlotVO>& slot) {
        SlotEvent e(SlotEvent::SLOT_GAME_SELECTED, EventData(slot));
        context().bus().dispatchEvent(e);
    }
    void close() {
        SlotEvent e(SlotEvent::SLOT_GAME_CLOSED);
        context().bus().dispatchEvent(e);
    }
    // The application goes to the background for `awayMillis` of calendar time (no frames run there).
    void pauseFor(std::int64_t awayMillis) {
        stage->setActive(false);
        loop.clock().setWallMillis(loop.clock().wallMillis() + awayMillis);
        stage->setActive(true);
    }
    // The desktop stand-in's advert screen, while one shows.
    vp::DisplayObjectPtr advert() const { return stage->getChildByName(vp::InterstitialAdsStandIn::SCREEN_NAME); }
    // The player closes the advert; the next one is cached a little later.
    void closeAdvert() {
        ASSERT_TRUE(settle());  // a request's blocker lies over everything while it is out
        auto screen = std::static_pointer_cast<vp::DisplayObjectContainer>(advert());
        auto card = std::static_pointer_cast<vp::DisplayObjectContainer>(screen->getChildByName("card"));
        vt::tapAt(*input, card->getChildByName("closeButton")->localToGlobal({0, 0}));
        ASSERT_FALSE(advert());
        loop.advance(2.5);
    }
    // The desktop stand-in of the device's notification extension.
    vp::PushNotificationsStandIn& pushes() {
        auto service = std::dynamic_pointer_cast<LocalNotificationsServiceMobileiOs>(
            context().injector().get<ILocalNotificationsService>());
        EXPECT_TRUE(service);
        auto standIn = std::dynamic_pointer_cast<vp::PushNotificationsStandIn>(service->extension());
        EXPECT_TRUE(standIn);
        return *standIn;
    }
    std::shared_ptr<SlotGame> shownModule() const {
        auto& c = *view->modulesContainer();
        return c.numChildren() ? std::dynamic_pointer_cast<SlotGame>(c.getChildAt(0)) : nullptr;
    }
};

}  // namespace

TEST_F(ApplicationFlowTest, GuestStartSendsTheStartRequestsInOrderThenBuildsTheLayersOnce) {
    start();
    // The guest road runs without a pause: the first request has left before the root is made.
    EXPECT_TRUE(data->requestInProgress());
    ASSERT_TRUE(pump([&] { return modelReady == 1 && view->inited(); }));
    ASSERT_TRUE(settle());
    const std::vector<std::string> road{"userStartup", "slotMenu", "friendsInfo", "questInfo", "startSession"};
    auto got = received();
    ASSERT_GE(got.size(), road.size());
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + road.size()), road);
    const std::string uid = GuestUID::uid();
    ASSERT_EQ(uid.size(), 49u);
    for (const auto& method : road) {
        const vp::Json r = lastReceived(method);
        EXPECT_EQ(r.value("mode", ""), "native") << r.dump();
        EXPECT_EQ(r.value("uid", ""), uid) << r.dump();
    }
    EXPECT_EQ(lastReceived("userStartup").value("name", ""), "Guest Guest");
    EXPECT_EQ(lastReceived("userStartup").value("sex", ""), "f");

    EXPECT_EQ(modelReady, 1);
    ASSERT_EQ(view->numChildren(), 5);
    EXPECT_TRUE(std::dynamic_pointer_cast<PagesContainer>(view->getChildAt(1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<Lobby>(view->getChildAt(2)));
    EXPECT_EQ(view->getChildAt(3), view->modulesContainer());
    EXPECT_TRUE(std::dynamic_pointer_cast<TopPanel>(view->getChildAt(4)));
    auto events = analyticsEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "startup"), 1);

    // A second start answer re-opens the gate: nothing is rebuilt, "startup" is logged again.
    auto lobby = view->lobby();
    data->getSlotGames();
    ASSERT_TRUE(pump([&] { return modelReady == 2; }));
    EXPECT_EQ(view->lobby(), lobby);
    EXPECT_EQ(view->numChildren(), 5);
    events = analyticsEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "startup"), 2);
}

TEST_F(ApplicationFlowTest, ADebugLevelStartLogsNoGuestId) {
    // Everything the game writes to its log, at the level that shows every body.
    struct Captured {
        Captured() {
            vp::Log::setLevel("debug");
            testing::internal::CaptureStderr();
        }
        std::string take() {
            taken = true;
            return testing::internal::GetCapturedStderr();
        }
        ~Captured() {
            if (!taken) testing::internal::GetCapturedStderr();
            vp::Log::setLevel(vp::Settings::current().logLevel.empty() ? "info" : vp::Settings::current().logLevel);
        }
        bool taken = false;
    } captured;
    startAndWaitForLobby();
    const std::string log = captured.take();
    const std::string uid = GuestUID::uid();
    ASSERT_EQ(uid.size(), 49u);
    for (const char* method : {"userStartup", "friendsInfo", "startSession", "getStartSettings"})
        EXPECT_NE(log.find(std::string("\"req\":\"") + method + "\""), std::string::npos) << method << " is in the log";
    EXPECT_EQ(log.find(uid), std::string::npos) << log;
}

TEST_F(ApplicationFlowTest, SecondRunReadsTheStoredGuestId) {
    start();
    ASSERT_TRUE(pump([&] { return modelReady == 1; }));
    const std::string first = lastReceived("userStartup").value("uid", "");
    ASSERT_FALSE(first.empty());
    dropRoot();
    GuestUID::setStoreFolder(*scratch / "stores");  // a new run: nothing held in memory
    modelReady = 0;
    stage = std::make_shared<vp::Stage>();
    start();
    ASSERT_TRUE(pump([&] { return modelReady == 1; }));
    EXPECT_EQ(receivedCount("userStartup"), 2u);
    EXPECT_EQ(lastReceived("userStartup").value("uid", ""), first);
}

TEST_F(ApplicationFlowTest, OpeningShowsThePreloaderAndAddsTheModuleOneSecondAfterTheThirdMovie) {
    startAndWaitForLobby();
    auto slot = model->slotGames.front();
    select(slot);
    EXPECT_TRUE(view->slotPreloader());
    EXPECT_EQ(mediator().screenType(), std::optional<std::string>(ApplicationMediatorMobile::LOADING_SCREEN));
    EXPECT_EQ(mediator().userIdleThreshold(), 600);
    ASSERT_TRUE(pump([&] { return mediator().loadedItemsCount() == 3; }, 10));
    loop.advance(0.9);
    EXPECT_FALSE(shownModule());
    loop.advance(0.2);
    auto module = shownModule();
    ASSERT_TRUE(module);
    EXPECT_EQ(module->type(), slot->slotName.value_or(""));
    EXPECT_TRUE(module->hasParentInjector());
    EXPECT_FALSE(view->slotPreloader());
    EXPECT_EQ(model->currentSlot, slot);
    EXPECT_EQ(mediator().screenType(), std::optional<std::string>(ApplicationMediatorMobile::SLOT_SCREEN));
    // Every download went into the cache.
    for (const auto& path : {slot->assetsURL, slot->soundsURL, slot->bgURL})
        EXPECT_TRUE(fs::exists(vp::Settings::current().cacheDir / SlotMovieCache::localAssetUrl(path.value_or("")))) << *path;

    // Closing the shown slot: disposed before it leaves, then "userInfo" and the credits.
    std::vector<vp::Json> credits;
    bag += context().moduleBus().addEventListener(SlotEvent::UPDATE_CREDITS_INFO, [&](vp::Event& e) {
        if (auto* j = static_cast<SlotEvent&>(e).eventData.json()) credits.push_back(*j);
    });
    bool disposedWhileOnStage = false;
    (void)module->addEventListener(vp::DisplayEvents::REMOVED_FROM_STAGE, [&](vp::Event&) { disposedWhileOnStage = module->disposed(); });
    const auto before = sent.size();
    close();
    EXPECT_TRUE(disposedWhileOnStage);
    EXPECT_FALSE(shownModule());
    EXPECT_FALSE(model->currentSlot);
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(credits[0], vp::Json(model->currentUser->credits));
    EXPECT_EQ(mediator().screenType(), std::optional<std::string>(ApplicationMediatorMobile::LOBBY_SCREEN));
    EXPECT_EQ(mediator().userIdleThreshold(), 300);
    ASSERT_TRUE(pump([&] { return sent.size() > before; }));
    EXPECT_EQ(sent.back().first, "userInfo");

    // A second close tears nothing down and still asks for the balance.
    close();
    EXPECT_EQ(credits.size(), 2u);
    EXPECT_EQ(mediator().screenType(), std::optional<std::string>(ApplicationMediatorMobile::LOBBY_SCREEN));

    // The closed slot's movies stay in the model until the next opening, which lets
    // them go before it reads its own, and puts its own there in the add step.
    const auto movies = [&] { return int(bool(model->slotAssetsGroup())) + bool(model->bgAssetsGroup) + bool(model->soundAssetsGroup); };
    EXPECT_EQ(movies(), 3);
    select(slot);
    EXPECT_EQ(movies(), 0);
    ASSERT_TRUE(pump([&] { return mediator().loadedItemsCount() == 3; }, 10));
    loop.advance(1.1);
    ASSERT_TRUE(shownModule());
    EXPECT_EQ(movies(), 3);
}

TEST_F(ApplicationFlowTest, CloseWhileTheMoviesLoadTearsNothingDown) {
    startAndWaitForLobby();
    auto slot = model->slotGames.front();
    select(slot);
    const auto before = sent.size();
    close();
    EXPECT_TRUE(view->slotPreloader());
    EXPECT_EQ(mediator().screenType(), std::optional<std::string>(ApplicationMediatorMobile::LOADING_SCREEN));
    ASSERT_TRUE(pump([&] { return sent.size() > before; }));
    EXPECT_EQ(sent.back().first, "userInfo");

    // The loads go on and the slot opens when they are done.
    ASSERT_TRUE(pump([&] { return mediator().loadedItemsCount() == 3; }, 10));
    close();  // within the add step's second: still nothing shown
    loop.advance(1.1);
    ASSERT_TRUE(shownModule());
    EXPECT_EQ(mediator().screenType(), std::optional<std::string>(ApplicationMediatorMobile::SLOT_SCREEN));
}

TEST_F(ApplicationFlowTest, AMovieThatCannotComeInEndsTheOpeningWithAMessage) {
    startAndWaitForLobby();
    for (const char* assets : {"v1/slotnothing/assets.vsm", ""}) {  // not on the host; the cache folder itself
        auto slot = model->slotGames.front();
        slot->assetsURL = std::string(assets);
        const auto popups = PopupManager::popupCount();
        select(slot);
        ASSERT_TRUE(pump([&] { return !view->slotPreloader(); }, 10)) << assets;
        EXPECT_EQ(mediator().screenType(), std::optional<std::string>(ApplicationMediatorMobile::LOBBY_SCREEN));
        EXPECT_EQ(mediator().userIdleThreshold(), 300);
        EXPECT_FALSE(mediator().slotBeingOpened());
        ASSERT_EQ(PopupManager::popupCount(), popups + 1);
        auto message = std::dynamic_pointer_cast<SmallPopup>(PopupManager::getLastPopup());
        ASSERT_TRUE(message);
        EXPECT_EQ(message->popupType, SmallPopup::FAILED_TO_CONNECT_CONTENT);
        loop.advance(2);
        EXPECT_FALSE(shownModule()) << assets;
        EXPECT_TRUE(fs::is_directory(vp::Settings::current().cacheDir)) << assets;
    }
}

TEST_F(ApplicationFlowTest, TheLaunchActivationChecksTheVersionAfterTheStartThenEveryThreeHours) {
    startAndWaitForLobby();
    // The host reports the launch once the root is on the stage: the check follows the start road.
    const std::vector<std::string> road{"userStartup", "slotMenu", "friendsInfo", "questInfo", "startSession",
                                        "getStartSettings"};
    auto got = received();
    ASSERT_GE(got.size(), road.size());
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + road.size()), road);
    EXPECT_EQ(lastReceived("getStartSettings").value("version", ""), "1.0.3");
    EXPECT_EQ(receivedCount("getStartSettings"), 1u);
    // The three hours count from the check's answer: it must be in before time passes.
    ASSERT_TRUE(pump([&] { return !data->requestInProgress() && data->queuedCount() == 0; }));

    std::vector<std::string> order;
    bag += context().bus().addEventListener(SlotEvent::SHOW_POPUPS_TO_USER, [&](vp::Event&) { order.push_back("popups"); });
    bag += context().bus().addEventListener(ServerEvent::REQUEST, [&](vp::Event&) {
        if (data->currentRequestVars().value("req", "") == "getStartSettings") order.push_back("getStartSettings");
    });
    pauseFor(2 * 3'600'000);
    EXPECT_EQ(order, std::vector<std::string>{"popups"});
    pauseFor(3'600'000 - 1);  // three hours after the answer, not more
    // Whatever the resume sent is answered, so that a check sent now would have
    // reached the server, and the next resume's check goes out at once.
    ASSERT_TRUE(pump([&] { return !data->requestInProgress() && data->queuedCount() == 0; }));
    EXPECT_EQ(receivedCount("getStartSettings"), 1u);
    order.clear();
    pauseFor(2);
    EXPECT_EQ(order, (std::vector<std::string>{"getStartSettings", "popups"}));
    ASSERT_TRUE(pump([&] { return !data->requestInProgress() && data->queuedCount() == 0; }));
    EXPECT_EQ(receivedCount("getStartSettings"), 2u);
    EXPECT_EQ(PopupManager::popupCount(), 0u);
}

TEST_F(ApplicationFlowTest, AnUpdateAnswerShowsThePromptOnEveryLaterActivationWithoutAsking) {
    server->game().locked([](devserver::GameServer& g) { g.config().needUpdate = true; });
    startAndWaitForLobby();  // the launch activation asks
    ASSERT_TRUE(pump([&] { return PopupManager::popupCount() == 1; }));
    auto prompt = std::dynamic_pointer_cast<SmallPopup>(PopupManager::getLastPopup());
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->popupType, SmallPopup::UPDATE_APP_CONTENT);
    EXPECT_TRUE(mediator().needsUpdate());
    for (int i = 0; i < 2; ++i) {
        PopupManager::closeAllPopups();
        loop.advance(0.5);
        pauseFor(4 * 3'600'000);
        EXPECT_EQ(PopupManager::popupCount(), 1u);
        EXPECT_EQ(std::dynamic_pointer_cast<SmallPopup>(PopupManager::getLastPopup())->popupType, SmallPopup::UPDATE_APP_CONTENT);
    }
    pump([] { return false; }, 0.2);
    EXPECT_EQ(count("getStartSettings"), 1);
    PopupManager::closeAllPopups();
}

TEST_F(ApplicationFlowTest, TimeInTheBackgroundDecidesTheAdvertAndTheBadge) {
    startAndWaitForLobby();
    loop.advance(2.5);       // an advert is cached
    EXPECT_EQ(pushes().registrations().size(), 1u);
    const struct {
        std::int64_t away;
        bool advert;
    } cases[] = {
        {30'000, false},
        {60'000, false},  // more than a minute is needed
        {60'001, true},
        {90'000, true},
        {3'600'000, true},
        {2 * 3'600'000, true},
    };
    for (const auto& c : cases) {
        const auto badges = pushes().badgeNumbers().size();
        pauseFor(c.away);
        EXPECT_EQ(bool(advert()), c.advert) << c.away;
        if (advert()) closeAdvert();
        EXPECT_EQ(pushes().badgeNumbers().size(), badges + 2) << "the badge goes to 1, then to 0";
        EXPECT_EQ(pushes().badgeNumbers().back(), 0);
    }
    // A payment turns adverts off; a return after more than an hour turns them on again.
    context().moduleBus().dispatchEvent(SlotEvent(SlotEvent::ACCEPT_PAYMENT_FINISH, EventData(vp::Json{{"result", 500}})));
    pauseFor(3'600'000);
    EXPECT_FALSE(advert());
    pauseFor(2 * 3'600'000);
    EXPECT_TRUE(advert());
    EXPECT_EQ(pushes().registrations().size(), 1u);
}

TEST_F(ApplicationFlowTest, TheAdvertTimerRunsWhileASlotIsShown) {
    startAndWaitForLobby();
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        select(model->slotGames.front());
        ASSERT_TRUE(pump([&] { return mediator().loadedItemsCount() == 3; }, 10));
        loop.advance(1.1);
        ASSERT_TRUE(shownModule());
        ASSERT_TRUE(mediator().advertTimerRunning());
        loop.advance(179.8);
        EXPECT_FALSE(advert());
        loop.advance(0.2);
        ASSERT_TRUE(advert());
        closeAdvert();
        loop.advance(180.1 - 2.5);
        ASSERT_TRUE(advert());
        closeAdvert();
        close();
        EXPECT_FALSE(mediator().advertTimerRunning());
        ASSERT_TRUE(advert()) << "the slot closed";
        closeAdvert();
        PopupManager::closeAllPopups();  // what the close brings (the rating prompt, offers)
        loop.advance(400);
        EXPECT_FALSE(advert());
    }
}

TEST_F(ApplicationFlowTest, EveryFourthSlotClosedAsksForARatingAndEachVisitIsATimedEvent) {
    startAndWaitForLobby();
    auto slot = model->slotGames.front();
    for (int visit = 1; visit <= 4; ++visit) {
        SCOPED_TRACE(visit);
        select(slot);
        ASSERT_TRUE(pump([&] { return mediator().loadedItemsCount() == 3; }, 10));
        loop.advance(1.1);
        ASSERT_TRUE(shownModule());
        close();
        if (advert()) closeAdvert();
        auto prompt = std::dynamic_pointer_cast<SmallPopup>(PopupManager::getLastPopup());
        EXPECT_EQ(prompt && prompt->popupType == SmallPopup::RATE_APP_CONTENT, visit == 4);
        PopupManager::closeAllPopups();
        loop.advance(0.5);
    }
    // The analytics stand-in's log: each visit starts the timed "openSlot" and ends it.
    std::vector<std::string> timed;
    std::ifstream in(analyticsLog());
    for (std::string line; std::getline(in, line);) {
        auto j = vp::json::parse(line);
        if (!j || j->value("name", "") != "openSlot") continue;
        timed.push_back(j->value("call", "") + " " + vp::json::write((*j)["parameters"]));
    }
    const std::string visit = vp::json::write(vp::Json{{"lines", std::to_string(slot->maxLinesCount)}, {"name", slot->slotName.value_or("")}});
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i) {
        expected.push_back("startTimedEvent " + visit);
        expected.push_back("endTimedEvent " + visit);
    }
    EXPECT_EQ(timed, expected);
}

TEST(AdvertTimeOut, StaysWithinAFewMillisecondsOfThreeMinutes) {
    for (int i = 0; i < 100; ++i) {
        const double t = ApplicationMediatorMobile::advertTimeOut();
        EXPECT_GE(t, 180.0);
        EXPECT_LT(t, 180.0 + 1.0 / 180.0);
    }
}
