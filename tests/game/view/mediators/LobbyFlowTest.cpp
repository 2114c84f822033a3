// The lobby from the device build's own composition root, against the stand-in
// game server over HTTPS, played with pointer input through the real routing on
// the virtual clock.
#include <gtest/gtest.h>

#include "VelmarSlotsAndroidPlay.h"
#include "events/ServerEvent.h"
#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/NotificationVO.h"
#include "model/vo/SlotVO.h"
#include "model/vo/UserVO.h"
#include "modules/base_slot/view/ControlPanel.h"
#include "modules/base_slot/view/HandCard.h"
#include "modules/base_slot/view/QuestIcon.h"
#include "modules/common/events/SpinResultEvent.h"
#include "modules/common/view/DoubleGame.h"
#include "modules/slotgames/SlotGame.h"
#include "platform/core/Random.h"
#include "framework/utils/NumberUtil.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/view/TwinButton.h"
#include "platform/display/InputEvents.h"
#include "platform/ext/InterstitialAds.h"
#include "platform/display/InputRouter.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/mvc/Context.h"
#include "services/PopupQueryService.h"
#include "services/ServerDataService.h"
#include "support/FindView.h"
#include "support/Pointer.h"
#include "support/game/DeviceFlow.h"
#include "view/ApplicationView.h"
#include "view/components/Lobby.h"
#include "view/components/TopPanel.h"
#include "view/slots/elements/FriendItem.h"
#include "view/slots/elements/FriendsBlock.h"
#include "view/slots/elements/MiddleBarLobby.h"
#include "view/slots/elements/MoneyMachine.h"
#include "view/slots/elements/SlotIcon.h"
#include "view/slots/elements/SlotSelector.h"
#include "mobile/notifications/IPushesNotificationService.h"
#include "view/slots/popups/AchievmentPopup.h"
#include "view/slots/popups/CollectGiftsPopup.h"
#include "view/slots/popups/DemoLoginPopup.h"
#include "view/slots/popups/LeaderboardPopup.h"
#include "view/slots/popups/SendGiftPopup.h"

using namespace velmar;

namespace {

// The device's push service, counting what it is asked.
struct CountingPushes : IPushesNotificationService {
    int registrations = 0, permissionRequests = 0;
    void registerDevice() override { ++registrations; }
    void requestPermissions() override { ++permissionRequests; }
};

template <class Popup>
bool shows() {
    return std::dynamic_pointer_cast<Popup>(PopupManager::getLastPopup()) != nullptr;
}

struct LobbyFlow : vt::DeviceFlow {
    std::shared_ptr<CountingPushes> pushes = std::make_shared<CountingPushes>();

    void SetUp() override {
        if (!hasArt()) GTEST_SKIP() << "no generated art";
        makeFolders("lobby-flow");
        auto o = servingArt();
        useServerClock(o);
        startGame(o, [this](vp::Injector& injector) { injector.mapValue<IPushesNotificationService>(pushes); });
    }
    void closeAll() {
        PopupManager::closeAllPopups();
        loop.advance(0.5);
    }

    Lobby& lobby() const { return *view->lobby(); }
    TopPanel& panel() const { return *view->topPanel(); }
    std::string credits() const { return panel().getChild<vp::TextField>("tfCredits")->text(); }
};

}  // namespace

TEST_F(LobbyFlow, AGuestsLobbyIsFilledFromTheServer) {
    auto& carousel = *lobby().slotSelector();
    ASSERT_EQ(carousel.items().size(), 15u);
    int locked = 0;
    for (const auto& tile : carousel.items()) locked += !tile->isUnlocked();
    EXPECT_EQ(locked, 13);  // two slots open at level 1
    EXPECT_EQ(credits(), "10,000");
    EXPECT_EQ(panel().getChild<vp::TextField>("tfLevelNumber")->text(), "1");
    EXPECT_FALSE(panel().closeEnabled());
    auto& bar = *lobby().middleBar();
    EXPECT_EQ(bar.moneyMachine()->getChild<vp::TextField>("tfLabel")->text(), "0/100");
    EXPECT_FALSE(bar.getChildByName("mcGiftCounter")->visible());
    EXPECT_EQ(bar.friendBar()->totalItemsCount(), 5);
    EXPECT_TRUE(std::dynamic_pointer_cast<DemoFriendItem>(bar.friendBar()->cards()[0]));

    // A guest's bar buttons and leaderboard open the guest prompt and ask nothing.
    const std::size_t before = mark();
    for (auto* button : {&bar.achievementsBtn(), &bar.recieveGiftBtn(), &bar.sendGiftBtn(), bar.friendBar()->leaderBoardBtn()}) {
        vt::tap(*input, *button->base());
        EXPECT_EQ(PopupManager::popupCount(), 1u);
        PopupManager::closeAllPopups();
        loop.advance(0.5);
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(methodsSince(before), std::vector<std::string>{});

    // The buy button opens the coin shop, which asks for its packs; the store's
    // prices of their product ids are asked for once.
    vt::tap(*input, *panel().buyCreditsButton()->base());
    ASSERT_TRUE(settle());
    EXPECT_EQ(methodsSince(before), (std::vector<std::string>{"getExchangeRate", "getPlatformPurchases"}));
    EXPECT_EQ(PopupManager::popupCount(), 1u);  // the shop alone: the answer was no error
}

TEST_F(LobbyFlow, APlayersBarButtonsOpenTheirPopupsAndAskForTheirLists) {
    model->isDemoUser = false;  // as a Facebook player
    auto& bar = *lobby().middleBar();
    const struct {
        TwinButton* button;
        bool (*opens)();
        std::vector<std::string> asks;
    } cases[] = {
        {&bar.achievementsBtn(), shows<AchievmentPopup>, {"achievmentsList"}},
        {&bar.recieveGiftBtn(), shows<CollectGiftsPopup>, {"giftsList"}},
        {&bar.sendGiftBtn(), shows<SendGiftPopup>, {}},
        {bar.friendBar()->leaderBoardBtn(), shows<LeaderboardPopup>, {"getLeaderBoard"}},
    };
    for (const auto& c : cases) {
        const std::size_t before = mark();
        vt::tap(*input, *c.button->base());
        EXPECT_EQ(PopupManager::popupCount(), 1u);
        EXPECT_TRUE(c.opens());
        ASSERT_TRUE(settle());
        EXPECT_EQ(methodsSince(before), c.asks);
        closeAll();
    }
}

TEST_F(LobbyFlow, AFriendCardOffersAGiftAGuestPlaceholderTheLoginAndTheFriendsAchievementIsAskedFor) {
    auto& strip = *lobby().middleBar()->friendBar();
    ASSERT_TRUE(std::dynamic_pointer_cast<DemoFriendItem>(strip.cards()[0]));
    vt::tap(*input, *strip.cards()[0]);
    EXPECT_TRUE(shows<DemoLoginPopup>());
    closeAll();

    model->isDemoUser = false;
    const std::size_t before = mark();
    model->updateFriendsData(vp::Json{
        {"freindAchievment", 9},
        {"friends", vp::Json::array({{{"uid", "100000000000002"}, {"userName", "Bo"}, {"level", 3}, {"money", "900"}}})}});
    ASSERT_TRUE(settle());
    EXPECT_EQ(methodsSince(before), std::vector<std::string>{"getAchievmentById"});
    EXPECT_EQ(last("getAchievmentById")->at("achievmentId"), 9);
    closeAll();
    auto card = std::dynamic_pointer_cast<FriendItem>(strip.cards()[0]);
    ASSERT_TRUE(card);
    vt::tap(*input, *card);
    EXPECT_TRUE(shows<SendGiftPopup>());
}

TEST_F(LobbyFlow, ALockedTileOpensTheShortCoinOfferWithItsRequest) {
    auto tile = lobby().slotSelector()->items()[2];  // slotpirates, level 2
    ASSERT_FALSE(tile->isUnlocked());
    auto tapLocked = [&] {
        const std::size_t before = mark();
        vt::tap(*input, *tile);
        EXPECT_EQ(PopupManager::popupCount(), 1u);
        EXPECT_FALSE(view->slotPreloader());
        EXPECT_TRUE(settle());
        EXPECT_EQ(methodsSince(before), std::vector<std::string>{"getSpecialOffer"});
        EXPECT_EQ(sent.back().second["event"], "lockedSlot");
        EXPECT_EQ(sent.back().second["sid"], "3");
        loop.advance(0.5);
    };
    tapLocked();  // no offers: the offer closes itself
    EXPECT_EQ(PopupManager::popupCount(), 0u);

    server->game().locked([](devserver::GameServer& g) {
        g.config().specialOffers["lockedSlot"] = vp::Json::array({{{"id", 7}, {"gameMoney", 5000}, {"totalValue", 5000}}});
    });
    tapLocked();
    ASSERT_EQ(PopupManager::popupCount(), 1u);
    EXPECT_TRUE(PopupManager::getLastPopup()->visible());
}

TEST_F(LobbyFlow, AnOpenSlotTurnsTheBackButtonOnAndBackReturnsWithTheBalance) {
    auto tile = lobby().slotSelector()->items()[0];
    ASSERT_TRUE(tile->isUnlocked());
    vt::tap(*input, *tile);
    EXPECT_TRUE(view->slotPreloader());
    EXPECT_TRUE(panel().closeEnabled());  // on while the movies load
    ASSERT_TRUE(pump([&] { return view->modulesContainer()->numChildren() == 1; }));
    root->context()->moduleBus().dispatchEvent(SlotEvent(SlotEvent::SPIN));
    EXPECT_FALSE(panel().closeEnabled());
    root->context()->moduleBus().dispatchEvent(SlotEvent(SlotEvent::SPIN_COMPLETED));
    EXPECT_TRUE(panel().closeEnabled());

    server->game().locked([&](devserver::GameServer& g) { g.players().find(*model->currentUser->uid, "native")->credits = 12345; });
    loop.advance(0.3);
    const std::size_t before = mark();
    vt::tap(*input, *panel().backButton()->base());
    EXPECT_EQ(view->modulesContainer()->numChildren(), 0);
    EXPECT_FALSE(panel().closeEnabled());
    ASSERT_TRUE(settle());
    EXPECT_EQ(methodsSince(before), (std::vector<std::string>{"userInfo", "getSpecialOffer"}));
    EXPECT_EQ(last("getSpecialOffer")->at("event"), "closeSlot");
    EXPECT_TRUE(last("getSpecialOffer")->at("sid").is_null());
    loop.advance(5);
    EXPECT_EQ(credits(), "12,345");
    EXPECT_EQ(model->currentUser->credits, serverCredits());
}

TEST_F(LobbyFlow, BackButtonClosesWithoutOffersShowAchievementsAndSendGiftsInTurn) {
    model->isDemoUser = false;  // as a Facebook player
    auto closeByBackButton = [&] {
        PopupManager::closeAllPopups();
        loop.advance(0.5);
        const std::size_t before = mark();
        panel().dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_CLOSED));
        EXPECT_TRUE(settle());
        return methodsSince(before);
    };
    EXPECT_EQ(closeByBackButton(), (std::vector<std::string>{"userInfo", "getSpecialOffer", "achievmentsList"}));
    EXPECT_EQ(closeByBackButton(), (std::vector<std::string>{"userInfo", "getSpecialOffer"}));
    EXPECT_EQ(closeByBackButton(), (std::vector<std::string>{"userInfo", "getSpecialOffer", "achievmentsList"}));

    // A close from anyone else (the back key, the "no connection" popup) asks for no offer.
    SlotEvent selected(SlotEvent::SLOT_GAME_SELECTED, EventData(model->slotGames[0]));
    root->context()->bus().dispatchEvent(selected);
    EXPECT_TRUE(panel().closeEnabled());
    const std::size_t before = mark();
    root->context()->bus().dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_CLOSED));
    EXPECT_FALSE(panel().closeEnabled());
    ASSERT_TRUE(settle());
    EXPECT_EQ(methodsSince(before), std::vector<std::string>{"userInfo"});
}

TEST_F(LobbyFlow, TheMoneyMachineCollectsThroughTheRequestHub) {
    auto& machine = *lobby().middleBar()->moneyMachine();
    serverMs += 10 * 60000;  // ten minutes at two coins a minute
    root->context()->bus().dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_CLOSED));  // refreshes the user data
    ASSERT_TRUE(settle());
    EXPECT_EQ(machine.getChild<vp::TextField>("tfLabel")->text(), "20/100");
    loop.advance(0.3);
    const std::size_t before = mark();
    vt::tap(*input, *machine.collectBtn()->base());
    EXPECT_FALSE(stage->getChildByName("appRequestBlocker"));  // a background request: no lock
    ASSERT_TRUE(settle());
    EXPECT_EQ(methodsSince(before), (std::vector<std::string>{"getBouns", "userInfo"}));
    EXPECT_EQ(last("getBouns")->at("moneyCount"), 20);
    loop.advance(5);
    EXPECT_EQ(credits(), "10,020");
    EXPECT_EQ(serverCredits(), 10020u);
    EXPECT_EQ(machine.getChild<vp::TextField>("tfLabel")->text(), "0/100");
}

TEST_F(LobbyFlow, EverySecondCollectOfTheMoneyMachineAsksForPushPermission) {
    auto& machine = *lobby().middleBar()->moneyMachine();
    std::vector<int> asked;
    for (int collect = 1; collect <= 4; ++collect) {
        serverMs += 10 * 60000;
        data->getUserInfo(model->currentUser->uid);  // the machine reads the coins made meanwhile
        ASSERT_TRUE(settle());
        ASSERT_EQ(machine.getChild<vp::TextField>("tfLabel")->text(), "20/100") << collect;
        const std::size_t before = mark();
        vt::tap(*input, *machine.collectBtn()->base());
        ASSERT_TRUE(settle());
        EXPECT_EQ(methodsSince(before), (std::vector<std::string>{"getBouns", "userInfo"})) << collect;
        loop.advance(5);
        asked.push_back(pushes->permissionRequests);
        // A collect may bring an advert, which the player closes.
        if (auto screen = std::dynamic_pointer_cast<vp::DisplayObjectContainer>(stage->getChildByName(vp::InterstitialAdsStandIn::SCREEN_NAME))) {
            auto card = std::static_pointer_cast<vp::DisplayObjectContainer>(screen->getChildByName("card"));
            vt::tapAt(*input, card->getChildByName("closeButton")->localToGlobal({0, 0}));
            loop.advance(2.5);
        }
    }
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(serverCredits(), 10080u);
}

TEST_F(LobbyFlow, TheQuestBadgeAsksOnceAtATimeHoweverOftenItReadsZero) {
    server->game().locked([](devserver::GameServer& g) { g.faults().setFromText("questInfo=slow:1500"); });
    const std::size_t before = mark();
    for (int i = 0; i < 3; ++i) {
        lobby().questIcon()->dispatchEvent(vp::Event(QuestIcon::EVENT_NEED_UPDATE));
        loop.advance(1);
    }
    // The slow answer is awaited with virtual time still: frames run a few times faster
    // than real time, and on a loaded machine they would reach the request's idle timeout.
    ASSERT_TRUE(vt::pumpFrozen(loop, data->http(), [&] { return idle(); }, 60));
    EXPECT_EQ(methodsSince(before), std::vector<std::string>{"questInfo"});
    lobby().questIcon()->dispatchEvent(vp::Event(QuestIcon::EVENT_NEED_UPDATE));  // answered: it may ask again
    ASSERT_TRUE(vt::pumpFrozen(loop, data->http(), [&] { return idle(); }, 60));
    EXPECT_EQ(methodsSince(before), (std::vector<std::string>{"questInfo", "questInfo"}));
}

TEST_F(LobbyFlow, EveryModelUpdateQueuesTheScratchCardAndNoticesOnceAndAsksForReportedAchievements) {
    auto& user = *model->currentUser;
    user.needScratchCard = true;
    for (const char* type : {"money", "info", "party"}) {
        auto notice = std::make_shared<NotificationVO>();
        notice->notificationType = std::string(type);
        notice->imagePath = std::string("https://pictures.invalid/notice.png");
        user.notificationsArray.push_back(notice);
    }
    user.hasGiftRecievedAchievment = 4;
    user.hasLikeAchievment = 16;
    const std::size_t before = mark();
    model->fireUpdateEvent();
    // The scratch card shows; the coin sale waits its turn; the info notice waits for
    // its picture, which never comes.
    auto queue = root->context()->injector().get<PopupQueryService>();
    EXPECT_EQ(PopupManager::popupCount(), 1u);
    EXPECT_EQ(queue->queuedCount(), 1u);
    EXPECT_FALSE(user.needScratchCard);
    EXPECT_TRUE(user.notificationsArray.empty());
    EXPECT_EQ(user.hasLikeAchievment, 0u);
    ASSERT_TRUE(settle());
    EXPECT_EQ(methodsSince(before), (std::vector<std::string>{"getAchievmentById", "getAchievmentById"}));

    const std::size_t again = mark();
    model->fireUpdateEvent();
    EXPECT_EQ(PopupManager::popupCount() + queue->queuedCount(), 2u);  // nothing shows twice
    ASSERT_TRUE(settle());
    EXPECT_EQ(methodsSince(again), std::vector<std::string>{"getAchievmentById"});  // the gift id is asked each time
}

TEST_F(LobbyFlow, TheBackKeyLeavesFromTheLobbyAndClosesWhatOpens) {
    int leaves = 0;
    input->setLeaveGameHandler([&] { ++leaves; });
    auto back = [&] {
        input->keyDown(vp::KeyEvent::BACK);
        input->keyUp(vp::KeyEvent::BACK);
    };
    back();  // the lobby before any slot: the platform's default
    EXPECT_EQ(leaves, 1);

    // While the movies load: the opening is dropped and nothing opens later.
    auto tile = lobby().slotSelector()->items()[0];
    vt::tap(*input, *tile);
    ASSERT_TRUE(view->slotPreloader());
    back();
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(view->slotPreloader());
    EXPECT_DOUBLE_EQ(stage->userIdleThreshold(), 300);
    ASSERT_TRUE(settle());
    loop.advance(3);
    EXPECT_EQ(view->modulesContainer()->numChildren(), 0);
    back();
    EXPECT_EQ(leaves, 2);

    // In a slot, in the middle of a spin: the slot closes at once, without the panel's offers.
    loop.advance(0.5);
    vt::tap(*input, *tile);
    ASSERT_TRUE(pump([&] { return view->modulesContainer()->numChildren() == 1; }));
    EXPECT_DOUBLE_EQ(stage->userIdleThreshold(), 600);
    root->context()->moduleBus().dispatchEvent(SlotEvent(SlotEvent::SPIN));
    const std::size_t before = mark();
    back();
    EXPECT_EQ(leaves, 2);
    EXPECT_EQ(view->modulesContainer()->numChildren(), 0);
    EXPECT_FALSE(panel().closeEnabled());
    EXPECT_DOUBLE_EQ(stage->userIdleThreshold(), 300);
    ASSERT_TRUE(settle());
    EXPECT_EQ(methodsSince(before), std::vector<std::string>{"userInfo"});
    back();  // the advert that the close showed takes the first one, as on the device
    EXPECT_EQ(leaves, 2);
    back();
    EXPECT_EQ(leaves, 3);

    // Other keys pass untouched.
    vp::KeyEvent space(vp::KeyEvent::KEY_UP, vp::KeyEvent::SPACE);
    EXPECT_TRUE(stage->dispatchEvent(space));
}

// The road a new player takes: a slot from the carousel, spins until a win, the
// win risked once in the double-up and collected, and back to the lobby, all by
// pointer, with the balance shown checked against the server's at every step.
TEST_F(LobbyFlow, APlayerTakesTheRoadFromTheCarouselToADoubledWinAndBack) {
    vp::ScopedRandom seeded(std::make_shared<vp::SeededRandom>(17));  // the dealer's card and the dealt hand
    server->game().locked([](devserver::GameServer& g) {
        // A losing spin, then five of a kind on the middle row; the double-up is won.
        g.slotRig().nextReels.push_back({{{4, 5, 6, 7, 8}, {9, 10, 11, 4, 5}, {6, 7, 8, 9, 10}}});
        g.slotRig().nextReels.push_back({{{5, 6, 7, 8, 9}, {4, 4, 4, 4, 4}, {10, 11, 5, 6, 7}}});
        g.slotRig().nextRisks.push_back(devserver::RiskOutcome::Win);
    });
    const std::size_t start = mark();
    auto tile = lobby().slotSelector()->items()[0];
    ASSERT_TRUE(tile->isUnlocked());
    vt::tap(*input, *tile);
    ASSERT_TRUE(pump([&] { return view->modulesContainer()->numChildren() == 1; }));
    auto module = std::dynamic_pointer_cast<SlotGame>(view->modulesContainer()->getChildAt(0));
    ASSERT_TRUE(module);
    std::shared_ptr<ControlPanel> controls;
    ASSERT_TRUE(pump([&] { return (controls = vt::findView<ControlPanel>(module)) != nullptr; }));
    int inputBacks = 0;
    bag += root->context()->moduleBus().addEventListener(SpinResultEvent::ALLOW_USER_INPUT, [&](vp::Event&) { ++inputBacks; });
    loop.advance(1);  // the panel's buttons fade in
    EXPECT_EQ(controls->userCredits(), serverCredits());

    // Spins until one wins; each debit shows when its answer comes, as the server books it.
    std::uint32_t win = 0;
    for (int spins = 1; win == 0; ++spins) {
        ASSERT_LE(spins, 2) << "the rigged second spin wins";
        const int before = inputBacks;
        vt::tap(*input, *controls->button(ControlPanel::Spin)->base());
        ASSERT_TRUE(pump([&] { return inputBacks > before; }, 20));
        win = controls->winMoneyCounter();
        EXPECT_EQ(controls->userCredits() + win, serverCredits()) << "spin " << spins;
    }

    // The double-up: the dealer's card, a pick, the win doubled.
    ASSERT_TRUE(controls->button(ControlPanel::DoubleUp)->enabled());
    ASSERT_TRUE(pump([&] { return PopupManager::popupCount() == 0; }));  // five of a kind is announced, then goes
    vt::tap(*input, *controls->button(ControlPanel::DoubleUp)->base());
    std::shared_ptr<DoubleGame> game;
    ASSERT_TRUE(pump([&] { return (game = vt::findView<DoubleGame>(module)) && game->dealerCardReady(); }));
    loop.advance(1);  // the offer blinks
    vt::tap(*input, *game->hand()[2]);
    const std::string doubled = "YOU WIN $" + vp::json::numberToText(2 * win) + "!";
    ASSERT_TRUE(pump([&] { return game->headerText() == doubled; }));
    EXPECT_EQ(controls->userCredits() + 2 * win, serverCredits()) << "the server holds the doubled win";

    // Collect pays the doubled win in; the panel and the server agree.
    ASSERT_TRUE(pump([&] { return controls->button(ControlPanel::Collect)->enabled() && game->dealerCardReady(); }));
    vt::tap(*input, *controls->button(ControlPanel::Collect)->base());
    loop.advance(3);
    EXPECT_FALSE(game->parent());
    EXPECT_TRUE(controls->winCollected());
    EXPECT_EQ(controls->userCredits(), serverCredits());
    EXPECT_EQ(model->currentUser->credits, serverCredits());

    // Back in the lobby with the balance kept.
    vt::tap(*input, *panel().backButton()->base());
    EXPECT_EQ(view->modulesContainer()->numChildren(), 0);
    ASSERT_TRUE(settle());
    loop.advance(5);  // the credits count up
    EXPECT_EQ(credits(), NumberUtil::splitNumberWithComma(serverCredits()));
    EXPECT_EQ(methodsSince(start),
              (std::vector<std::string>{"setActiveSession", "basic", "basic", "risk", "userInfo", "getSpecialOffer"}));
}
