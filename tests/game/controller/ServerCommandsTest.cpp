/*
 * Sends server requests, answers and errors over the context bus and checks what the mapped
 * commands do with them: events on the module bus, changes to the model, popups, input blockers
 * and calls to services. Most tests dispatch an answer or error directly; those about locking and
 * failing requests go through the data service to a development server. Fakes and listeners write
 * what happens into three logs, which the tests compare. Stage, popup layer, settings and clip
 * library are shared by the whole process, so the fixture sets them up and clears them for each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DevServer.h"
#include "controller/ChangePageCommand.h"
#include "controller/GetInitialDataCommand.h"
#include "controller/LockAppCommand.h"
#include "controller/ProcessServerErrorCommand.h"
#include "controller/ProcessServerRequestCommand.h"
#include "controller/ProcessServerResponseCommand.h"
#include "controller/UpdateCreditsCommand.h"
#include "events/PageEvent.h"
#include "model/vo/PageVO.h"
#include "events/PopupEvent.h"
#include "events/ServerEvent.h"
#include "events/SystemEvent.h"
#include "framework/display/SimpleLockerLayer.h"
#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/QuestVO.h"
#include "model/vo/ServerErrorVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/io/Settings.h"
#include "utils/GameSettings.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/CommandMap.h"
#include "platform/mvc/Injector.h"
#include "platform/movie/ClipLibrary.h"
#include "velmar/BuildSettings.h"
#include "services/FBService.h"
#include "services/InAppPurchaseService.h"
#include "services/ServerDataService.h"
#include "services/ServerMethod.h"
#include "services/virtualmoney/ITapJoyMoneyService.h"
#include "support/NetPump.h"
#include "support/game/RecordingAnalytics.h"
#include "view/slots/popups/SmallPopup.h"
#include "view/slots/popups/SpecialOfferPopup.h"

namespace velmar {
namespace {

using vp::Json;

// Points at the running fixture's call log. The fakes have no link to the fixture, so they reach
// it through this pointer; while it is null, nothing is recorded.
std::vector<std::string>* gCalls = nullptr;
void record(std::string s) {
    if (gCalls) gCalls->push_back(std::move(s));
}

// Stands in for the store. Calls that the routing can make are logged with their event and
// payload, and the rest do nothing.
struct FakePurchases : InAppPurchaseService {
    // Off by default, so store answers go to the module bus; a test turns it on to have them
    // handed to this service instead.
    bool supported = false;
    bool isSupported() override { return supported; }
    std::uint64_t makePurchase(const std::shared_ptr<BuyCoinVO>&, std::function<void(const Json&)>) override { return 0; }
    void processServerInApps(SlotEvent& e) override { record(std::string("processServerInApps ") + e.type() + " " + e.eventData.toString()); }
    void platformPurchases(SlotEvent& e) override { record(std::string("platformPurchases ") + e.type() + " " + e.eventData.toString()); }
    void transactionValidated(ServerEvent& e) override { record("transactionValidated " + e.serverMethod); }
    void deliverPurchases() override {}
    bool isPurchasesLoaded() override { return false; }
};

// Records only the points that are credited, as amount and type, for example "virtualPointsAdded
// 40 tapjoyMoney".
struct FakeTapJoy : ITapJoyMoneyService {
    bool isSupported() override { return true; }
    void showOffers() override {}
    void virtualPointsAdded(int points, const std::string& type) override {
        record("virtualPointsAdded " + std::to_string(points) + " " + type);
    }
    void updateVirtualBalance() override {}
};

// Only relogin leaves a trace, since it is the one social call the tests look for.
struct FakeSocial : FBService {
    void getCurrentUserData(const std::string&) override {}
    void showFriendInviteDialog() override {}
    bool checkLoggedInFacebook() override { return true; }
    void loginFacebook() override {}
    void logoutFacebook() override {}
    void postEarnAchievement(const std::string&, FBCallback) override {}
    void postGetBigWin(const std::string&, std::int32_t, FBCallback) override {}
    void postWinFreeSpeens(const std::string&, std::int32_t, FBCallback) override {}
    void postInviteFriend(const std::string&, FBCallback) override {}
    void mergeGuestWith(const std::string&) override {}
    void relogin(const std::string& platform) override { record("relogin " + platform); }
};

struct Analytics : vt::RecordingAnalytics {
    void gameSessionStarted(ServerEvent& e) override { record("gameSessionStarted " + e.serverMethod); }
};

// Members are built in the order they are declared, so the buses and the injector must stand
// before the command maps that are constructed from them. The model and the data service stay
// empty until SetUp, because they need the bus and the server's address first.
class ServerCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A true result from start() means failure, so the test stops here rather than run without
        // a server.
        ASSERT_FALSE(server.start());
        vp::ClipLibrary::instance().clear();
        ASSERT_EQ(vp::ClipLibrary::instance().loadFile(std::filesystem::path(build::kBuildPackageDir) / "library.vsm"), "");
        auto settings = vp::Settings::current();
        // The server's certificate is signed by its own authority, which the client has to be told
        // to accept before the first HTTPS request.
        settings.caFile = devserver::DevServer::caFile().string();
        vp::Settings::set(settings);
        auto game = GameSettings::current();
        // Sends the game's requests to the local server at the host and port it was started on.
        game.gameHost = server.hostPort();
        GameSettings::set(game);
        // From here on the fakes write into this test's log.
        gCalls = &calls;

        model = std::make_shared<ApplicationModel>(bus);
        model->currentUser->uid = std::string("u-1");
        data = std::make_shared<ServerDataService>(bus, model);
        injector->mapValue(bus);
        injector->mapValue(moduleBus);
        injector->mapValue(model);
        injector->mapValue(data);
        // Mapped under the interface type, which is what the commands ask for. The fixture keeps
        // the concrete pointer as well, so that a test can switch its support on.
        injector->mapValue<InAppPurchaseService>(purchases);
        injector->mapValue<AnalyticsTracker>(std::make_shared<Analytics>());
        injector->mapValue<ITapJoyMoneyService>(std::make_shared<FakeTapJoy>());
        injector->mapValue<FBService>(std::make_shared<FakeSocial>());

        commands.mapEvent<ProcessServerRequestCommand, ServerEvent>(ServerEvent::REQUEST);
        commands.mapEvent<ProcessServerResponseCommand, ServerEvent>(ServerEvent::RESPONSE);
        commands.mapEvent<ProcessServerErrorCommand, ServerEvent>(ServerEvent::ERROR);
        // One command class handles all three events, so locking, unlocking and full unlocking
        // have to be told apart by the event's type.
        for (auto t : {SystemEvent::LOCK_APP, SystemEvent::UNLOCK_APP, SystemEvent::FULL_UNLOCK_APP})
            commands.mapEvent<LockAppCommand>(t);
        commands.mapEvent<ChangePageCommand, PageEvent>(PageEvent::CHANGE_PAGE);
        // Module-bus commands live in their own map, so disposing of the context's commands leaves
        // them in place.
        moduleCommands.mapEvent<UpdateCreditsCommand>(SlotEvent::UPDATE_CREDITS_INFO);
        moduleCommands.mapEvent<GetInitialDataCommand>(SlotEvent::GET_INITIAL_DATA);

        stage->setStageSize(1024, 768);
        // Blockers are counted on this stage, so the command has to know it before the first lock.
        LockAppCommand::setStage(stage.get());
        // The popup layer needs a root and a way to make the layer that lies behind popups;
        // without this, no popup could be shown or counted.
        PopupManager::registerContext(*root, [] { return std::make_shared<SimpleLockerLayer>(); });
        stage->addChild(root);

        (void)bus->addEventListener(ServerEvent::REQUEST, [this](vp::Event& e) {
            // The cast needs no check, because the REQUEST type is dispatched with a ServerEvent
            // throughout these tests.
            requests.push_back(static_cast<ServerEvent&>(e).serverMethod);
        });
        // Listens to all slot and popup types, not only the expected ones. An empty log therefore
        // proves that none of these events was sent.
        for (auto t : SlotEvent::kTypes) listenModule(t);
        for (auto t : PopupEvent::kTypes) listenModule(t);
        (void)bus->addEventListener(SlotEvent::SLOT_GAME_CLOSED, [this](vp::Event&) { calls.push_back("context SLOT_GAME_CLOSED"); });
        (void)bus->addEventListener(SystemEvent::LOCK_APP, [this](vp::Event&) { calls.push_back("lock"); });
        (void)bus->addEventListener(SystemEvent::UNLOCK_APP, [this](vp::Event&) { calls.push_back("unlock"); });
    }
    void TearDown() override {
        // Undoes the state shared by the process. The stage and the call log are destroyed with
        // the fixture, so the pointers to them must be cleared first.
        PopupManager::reset();
        LockAppCommand::setStage(nullptr);
        gCalls = nullptr;
        // Drops the local server's address by loading the settings afresh.
        GameSettings::reload();
        vp::ClipLibrary::instance().clear();
    }
    // The popups on the stack of the given kind.
    template <class P>
    int popups(const std::function<bool(P&)>& match = {}) const {
        // With no match function given, each popup of type P on the layer counts; otherwise only
        // those the function accepts.
        int n = 0;
        for (auto& c : PopupManager::layer()->children())
            if (auto p = std::dynamic_pointer_cast<P>(c); p && (!match || match(*p))) ++n;
        return n;
    }
    int customMessages() const {
        return popups<SmallPopup>([](SmallPopup& p) { return p.popupType == SmallPopup::CUSTOM_MESSAGE_CONTENT; });
    }
    void listenModule(const char* type) {
        (void)moduleBus->addEventListener(type, [this](vp::Event& e) {
            // The module bus also carries events of other classes, so the cast is checked. Such an
            // event is logged by its type alone, while one with a payload is logged as "type
            // payload".
            auto* s = dynamic_cast<AppEvent*>(&e);
            module.push_back(e.type() + (s ? " " + s->eventData.toString() : ""));
        });
    }
    // Dispatches the answer as if it had come from the server. No request is made, so the whole
    // routing has run by the time this returns, apart from steps that wait on the loop.
    void answer(const std::string& method, Json payload) {
        ServerEvent e(ServerEvent::RESPONSE, method, EventData(std::move(payload)));
        bus->dispatchEvent(e);
    }
    // The counterpart for errors: the code decides how the failure is treated, and the text is a
    // fixed filler.
    void fail(const std::string& method, std::uint32_t code) {
        ServerEvent e(ServerEvent::ERROR, method, std::make_shared<ServerErrorVO>(code, std::string("boom")));
        bus->dispatchEvent(e);
    }
    int blockers() const { return LockAppCommand::blockerCount(*stage); }
    // Null when no popup is open or the last one is of another kind.
    std::shared_ptr<SmallPopup> topSmallPopup() const {
        return std::dynamic_pointer_cast<SmallPopup>(PopupManager::getLastPopup());
    }
    // Runs the loop and the HTTP client until the condition holds. A false result means that it
    // never did, so callers assert on it.
    bool pump(const std::function<bool()>& done) { return vt::pumpUntil(loop, data->http(), done); }

    // Time moves only when a test advances it, which lets delays of several seconds be checked
    // exactly. It is declared first and so destroyed last, after the objects that may have work
    // waiting on it.
    vp::ManualLoop loop;
    devserver::DevServer server{devserver::DevServerOptions{}};
    std::shared_ptr<vp::Injector> injector = vp::Injector::create();
    std::shared_ptr<vp::ContextBus> bus = std::make_shared<vp::ContextBus>();
    std::shared_ptr<vp::ModuleBus> moduleBus = std::make_shared<vp::ModuleBus>();
    vp::CommandMap commands{*bus, injector};
    vp::CommandMap moduleCommands{*moduleBus, injector};
    std::shared_ptr<ApplicationModel> model;
    std::shared_ptr<ServerDataService> data;
    std::shared_ptr<FakePurchases> purchases = std::make_shared<FakePurchases>();
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    std::shared_ptr<vp::Sprite> root = std::make_shared<vp::Sprite>();
    // The three logs hold, in this order: the methods of requests put on the context bus,
    // module-bus events with their payloads, and calls to services mixed with lock and unlock
    // events.
    std::vector<std::string> requests, module, calls;
};

// One table covers the routing. Each row gives an answer and what must appear in the three logs; a
// row with empty lists says that the answer is accepted without any effect there.
TEST_F(ServerCommandsTest, AnswersAreRoutedByMethod) {
    struct Case {
        const char* method;
        Json data;
        std::vector<std::string> module;    // module-bus events with their payload
        std::vector<std::string> requests;  // requests queued by the routing
        std::vector<std::string> services;  // service calls
    };
    const Json spin = {{"spinType", "basic"}, {"winLines", {1}}, {"lineCount", 9}, {"stars", 1}};
    // Payloads are compared as text, with keys in alphabetical order. The answer {"win":8,"bet":4}
    // to risk is therefore expected as {"bet":4,"result":8}.
    const std::vector<Case> cases = {
        {"basic", spin, {R"(SlotEvent.SPIN_RESULT {"lines":[1],"linesCount":9,"spinType":"basic","stars":1})"}, {}, {}},
        {"basicDemo", {{"win", 5}}, {R"(SlotEvent.SPIN_RESULT {"win":5})"}, {}, {}},
        {"risk", {{"win", 8}, {"bet", 4}}, {R"(SlotEvent.DOUBLE_GAME_RESULT {"bet":4,"result":8})"}, {}, {}},
        {"bonus", {{"result", 3}, {"stepArray", {1, 2}}, {"itemIndex", 2}, {"x", 1}},
         {R"(SlotEvent.BONUS_GAME_RESULT {"itemIndex":2,"result":3,"stepArray":[1,2]})"}, {}, {}},
        {"getBouns", {{"moneyCount", 1500}}, {"SlotEvent.UPDATE_CREDITS_INFO 1500"}, {"userInfo"}, {}},
        {"getLeaderBoard", {1, 2}, {R"(SlotEvent.LEADERBOARD_DATA_RESULT {"result":[1,2]})"}, {}, {}},
        {"getOfferForUser", {{"id", 7}}, {R"(SlotEvent.OFFER_DATA_RECIEVED {"result":{"id":7}})"}, {}, {}},
        {"getStartSettings", {{"needUpdate", false}}, {R"(SlotEvent.STARTUP_PARAMS_RECEIVED {"result":{"needUpdate":false}})"}, {}, {}},
        {"getExchangeRate", {1}, {R"(SlotEvent.EXCHANGE_DATA_RESULT {"result":[1]})"}, {}, {}},
        {"getPlatformPurchases", {2}, {R"(SlotEvent.PLATFORM_PURCHASES_RESULT {"result":[2]})"}, {}, {}},
        {"exchangeSpecialOffer", true, {R"(SlotEvent.EXCHANGE_SPECIAL_OFFER_RESULT {"result":true})"}, {}, {}},
        {"getSpecialOffer", {3}, {R"(SlotEvent.SPECIAL_OFFER_DATA_RESULT {"result":[3]})"}, {}, {}},
        {"acceptPayment", 900, {R"(SlotEvent.ACCEPT_PAYMENT_FINISH {"order":0,"result":900})"}, {"userInfo"}, {}},
        {"buyCoins", true, {R"(SlotEvent.EXCHANGE_BUY_RESULT {"result":true})"}, {"userInfo"}, {}},
        {"googleValidateReceipt", {{"isValid", true}}, {}, {}, {"transactionValidated googleValidateReceipt"}},
        {"iphoneValidateReceiptFix", true, {}, {}, {"transactionValidated iphoneValidateReceiptFix"}},
        {"amazonValidateReceipt", true, {}, {}, {"transactionValidated amazonValidateReceipt"}},
        {"startSession", {{"sessionsCount", 2}}, {}, {}, {"gameSessionStarted startSession"}},
        {"appVirtualMoney", {{"points", 40}, {"virtualType", "tapjoyMoney"}}, {}, {}, {"virtualPointsAdded 40 tapjoyMoney"}},
        {"achievmentsList", {4}, {R"(SlotEvent.ACHIEVMENT_DATA_RESULT {"result":[4]})"}, {}, {}},
        {"giftsList", {5}, {R"(PopupEvent.GIFTS_LIST_RESPONSE {"result":[5]})"}, {}, {}},
        {"getUsersForGifts", {6}, {R"(PopupEvent.USERS_LIST_RESPONSE {"result":[6]})"}, {}, {}},
        {"getAchievmentById", {{"reward", 10}}, {R"(SlotEvent.ACHIEVMENT_DATA_RECIEVED {"result":{"reward":10}})"}, {}, {}},
        {"collectGift", true, {}, {"userInfo"}, {}},
        {"removeGift", true, {}, {"userInfo"}, {}},
        {"getScratchResult", {{"moneyValue", 50}, {"itemId", 2}},
         {R"(SlotEvent.SCRATCH_CARD_RESULT {"hasAnotherCard":false,"itemId":2,"moneyValue":50})"}, {}, {}},
        {"import", true, {}, {}, {"relogin facebook"}},
        {"sendGift", true, {}, {}, {}},
        {"cancelOffer", true, {}, {}, {}},
        {"superbonus", true, {}, {}, {}},
        {"noSuchMethod", true, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // All rows share one fixture, so the logs are emptied before each answer.
        module.clear();
        requests.clear();
        calls.clear();
        answer(c.method, c.data);
        EXPECT_EQ(module, c.module);
        EXPECT_EQ(requests, c.requests);
        std::vector<std::string> services;
        // Answers also release the input lock. That is tested on its own further down, so it is
        // filtered out here to leave just the service calls.
        for (auto& s : calls)
            if (s != "unlock") services.push_back(s);
        EXPECT_EQ(services, c.services);
        // Some answers ask for userInfo. The data service is reset so that such a request does not
        // carry over into the next row.
        data->reset();
    }
}

TEST_F(ServerCommandsTest, CreditsInitialDataAndPage) {
    answer("getBouns", {{"moneyCount", 1500}});
    EXPECT_EQ(model->currentUser->credits, 1500u) << "the money-machine answer sets the credits";
    // A negative amount wraps around: -1 becomes 4294967295, the largest 32-bit unsigned value.
    moduleBus->dispatchEvent(SlotEvent(SlotEvent::UPDATE_CREDITS_INFO, Json(-1)));
    EXPECT_EQ(model->currentUser->credits, 4294967295u) << "converted as an unsigned 32-bit count";
    moduleBus->dispatchEvent(vp::Event(SlotEvent::UPDATE_CREDITS_INFO));  // another class, as the module bus allows
    EXPECT_EQ(model->currentUser->credits, 4294967295u) << "ignored";
    model->currentUser->level = 7;
    module.clear();
    moduleBus->dispatchEvent(SlotEvent(SlotEvent::GET_INITIAL_DATA));
    // Searched for rather than compared with the whole log, because the GET_INITIAL_DATA event
    // that triggers the reply is logged as well.
    EXPECT_NE(std::find(module.begin(), module.end(), R"(SlotEvent.SET_INITIAL_DATA {"credits":4294967295,"level":7})"),
              module.end());
    auto page = std::make_shared<PageVO>();
    // The model must keep this very page object, not one equal to it.
    bus->dispatchEvent(PageEvent(PageEvent::CHANGE_PAGE, page));
    EXPECT_EQ(model->currentPage, page);
}

// With billing supported, the same two answers that the routing table sends to the module bus must
// go to the purchase service and nowhere else.
TEST_F(ServerCommandsTest, StoreAnswersGoToTheStoreWhenBillingWorks) {
    purchases->supported = true;
    answer("getExchangeRate", Json::array({1}));
    answer("getPlatformPurchases", Json::array({2}));
    EXPECT_TRUE(module.empty());
    // The order matters too: the lock is released before each answer is handed to the service.
    EXPECT_EQ(calls, (std::vector<std::string>{"unlock", R"(processServerInApps SlotEvent.EXCHANGE_DATA_RESULT {"result":[1]})",
                                               "unlock", R"(platformPurchases SlotEvent.PLATFORM_PURCHASES_RESULT {"result":[2]})"}));
}

TEST_F(ServerCommandsTest, ModelAnswersReachTheModel) {
    answer("questInfo", {{"questProgress", 3}, {"type", 1}});
    EXPECT_TRUE(model->questVO);
    ASSERT_EQ(module.size(), 1u);
    // Only the start of the entry is compared, so the test does not depend on how the quest is
    // written out.
    EXPECT_EQ(module[0].rfind("SlotEvent.QUEST_INFO_RESULT ", 0), 0u);
    answer("userInfo", {{"money", 777}});
    EXPECT_EQ(model->currentUser->credits, 777u);
}

// Follows the extra steps taken after an answer has been routed: a custom message shown at once
// and a special offer shown after a delay. A value that one step cannot use must not stop the
// others.
TEST_F(ServerCommandsTest, PostStepsRunEachInItsOwnGuard) {
    answer("getLeaderBoard", {{"hasSpecial", true}, {"customMessage", "Hello"}});
    EXPECT_EQ(customMessages(), 1);
    // The offer is due after 4.5 s: nothing at 4.4 s, then one popup at 4.6 s.
    loop.advance(4.4);
    EXPECT_EQ(popups<SpecialOfferPopup>(), 0);
    requests.clear();
    loop.advance(0.2);
    EXPECT_EQ(popups<SpecialOfferPopup>(), 1) << "4.5 s later";
    EXPECT_EQ(requests, std::vector<std::string>{"getOfferForUser"});
    data->reset();

    // A 1 in hasSpecial counts as true, while the number in customMessage is ignored, so the offer
    // still comes although the message does not.
    answer("getBouns", {{"moneyCount", 1}, {"hasSpecial", 1}, {"customMessage", 5}});
    EXPECT_EQ(customMessages(), 1) << "a number is no message";
    // After getBouns the delay is longer, 5 s: still one offer at 4.9 s and a second at 5.1 s. The
    // popups stay on the stack, so the counts add up through the test.
    loop.advance(4.9);
    EXPECT_EQ(popups<SpecialOfferPopup>(), 1);
    loop.advance(0.2);
    EXPECT_EQ(popups<SpecialOfferPopup>(), 2) << "5 s after getBouns";
    data->reset();

    answer("exchangeSpecialOffer", true);  // a bare value: every step is skipped quietly
    // An empty text is no message either, so the count stays at the one shown at the start.
    answer("getLeaderBoard", {{"customMessage", ""}});
    EXPECT_EQ(customMessages(), 1);

    // The offer still due goes with the context that scheduled it.
    answer("getLeaderBoard", {{"hasSpecial", true}});
    requests.clear();
    // Disposing of the command map has to cancel the offer still waiting; 5 s later there is
    // neither a new popup nor a request for its data.
    commands.dispose();
    loop.advance(5);
    EXPECT_EQ(popups<SpecialOfferPopup>(), 2);
    EXPECT_TRUE(requests.empty());
}

// Progress in an ordinary answer updates the current quest only if the value passes the checks, so
// a quest has to be there first.
TEST_F(ServerCommandsTest, QuestProgressOnlyForWholePositiveNumbersOutsideQuestInfo) {
    answer("questInfo", {{"type", 1}, {"aim", 10}, {"progress", 1}});
    ASSERT_TRUE(model->questVO);
    // Reads through the model each time, because a questInfo answer may put another quest object
    // there.
    auto progress = [&] { return model->questVO->progress; };
    // Both fields are sent with different values, 1 and 3, so the result shows which of them was
    // used.
    answer("questInfo", {{"type", 1}, {"aim", 10}, {"progress", 1}, {"questProgress", 3}});
    auto afterInfo = progress();
    EXPECT_EQ(afterInfo, 1) << "a questInfo answer does not go through the post-step";
    // Each value breaks one condition: 2.5 is not whole, "3" is text, 0 and -3 are not positive,
    // and 5e9 is more than a 32-bit count can hold.
    for (Json v : {Json(2.5), Json("3"), Json(0), Json(-3), Json(5e9)}) answer("basic", {{"questProgress", v}});
    EXPECT_EQ(progress(), afterInfo);
    answer("basic", {{"questProgress", 3}});
    EXPECT_EQ(progress(), 3);
}

TEST_F(ServerCommandsTest, ALockingRequestPutsUpOneBlockerUntilItsAnswer) {
    // This request locks. Its blocker is checked before the loop runs, so it has to be put up
    // while the request is being made.
    data->getStartupData("1.0");
    EXPECT_EQ(blockers(), 1) << "the blocker is up before the load";
    ASSERT_TRUE(pump([&] { return !data->requestInProgress(); }));
    EXPECT_EQ(blockers(), 0);

    // A background request adds none, and its answer still removes one.
    bus->dispatchEvent(SystemEvent(SystemEvent::LOCK_APP));
    data->getUserInfo(std::string("u-1"));
    // Still the one blocker from the explicit lock, which shows that the background request added
    // none.
    EXPECT_EQ(blockers(), 1);
    ASSERT_TRUE(pump([&] { return !data->requestInProgress(); }));
    EXPECT_EQ(blockers(), 0);

    // Unlocks are not counted: three unlocks with one blocker, then one lock.
    bus->dispatchEvent(SystemEvent(SystemEvent::LOCK_APP));
    for (int i = 0; i < 3; ++i) bus->dispatchEvent(SystemEvent(SystemEvent::UNLOCK_APP));
    EXPECT_EQ(blockers(), 0);
    bus->dispatchEvent(SystemEvent(SystemEvent::LOCK_APP));
    bus->dispatchEvent(SystemEvent(SystemEvent::LOCK_APP));
    EXPECT_EQ(blockers(), 2);
    // A full unlock clears both blockers at once, where a plain unlock may leave some behind.
    bus->dispatchEvent(SystemEvent(SystemEvent::FULL_UNLOCK_APP));
    EXPECT_EQ(blockers(), 0);
}

// Tries each known method name and compares those that raised no blocker with the whole expected
// set. A method added later locks the input unless it is listed here as well.
TEST_F(ServerCommandsTest, OnlyTheSeventeenBackgroundRequestsGoWithoutABlocker) {
    const std::set<std::string> background = {
        "userInfo", "userStartup", "getBouns", "slotMenu", "basic", "basicDemo", "risk", "bonusDemo", "riskDemo",
        "bonus", "superbonus", "friendsInfo", "getAchievmentById", "getScratchResult", "setActiveSession",
        "cancelOffer", "questInfo"};
    // An unknown name and an empty one are tried too: locking is the rule, and only the listed
    // names are exceptions.
    std::vector<std::string> methods{"noSuchMethod", ""};
    for (const auto& m : ServerMethod::all()) methods.emplace_back(m.name);
    std::set<std::string> unlocked;
    for (const auto& m : methods) {
        bus->dispatchEvent(ServerEvent(ServerEvent::REQUEST, m));
        if (blockers() == 0) unlocked.insert(m);
        // Clears the blocker so that the next method starts from zero.
        bus->dispatchEvent(SystemEvent(SystemEvent::FULL_UNLOCK_APP));
    }
    EXPECT_EQ(unlocked, background);
}

TEST_F(ServerCommandsTest, AFailedRequestShowsNoConnectionWhoseCloseResetsLocksAndClosesTheSlot) {
    // Makes the server answer this one method with an error, so the failure comes in through the
    // real request path.
    server.game().locked([](auto& g) { g.faults().setFromText("getStartSettings=err:100"); });
    data->getStartupData("1.0");
    EXPECT_EQ(blockers(), 1);
    ASSERT_TRUE(pump([&] { return !data->requestInProgress(); }));
    EXPECT_EQ(blockers(), 0);
    auto popup = topSmallPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->popupType, SmallPopup::CONNECTION_PROBLEMS);
    // The request locks once, then two unlocks follow: one for the failure itself and one that
    // goes with showing the message. Unlocking with no blocker left does no harm.
    EXPECT_EQ(calls, (std::vector<std::string>{"lock", "unlock", "unlock"}));

    data->getUserInfo(std::string("u-1"));  // queued behind nothing: goes out; one more waits
    data->getFriendsData();
    // The logs are emptied so that they show only what the button press causes.
    calls.clear();
    requests.clear();
    auto ok = popup->skin()->getChildByName("mcOKButton");
    ok->dispatchEvent("click");
    // Closing the message puts up a fresh blocker before it closes the slot, so the player cannot
    // act in between.
    EXPECT_EQ(calls, (std::vector<std::string>{"lock", "context SLOT_GAME_CLOSED"}));
    EXPECT_EQ(data->queuedCount(), 0u) << "the queue is emptied";
    EXPECT_EQ(blockers(), 1) << "one blocker until the player's data comes";
    ok->dispatchEvent("click");
    EXPECT_EQ(blockers(), 1) << "a second press does nothing";
}

// An error with code 0 is passed over in silence for most methods, but a game step must tell the
// player.
TEST_F(ServerCommandsTest, CodeZeroOnlyUnlocksExceptForGameSteps) {
    fail("getFriends", 0);
    // Only one unlock here, against two for the failed spin below, where the message brings the
    // second.
    EXPECT_EQ(calls, std::vector<std::string>{"unlock"});
    EXPECT_FALSE(PopupManager::getLastPopup());

    calls.clear();
    fail("basic", 0);
    ASSERT_TRUE(topSmallPopup()) << "a spin that fails must not leave the reels spinning";
    EXPECT_EQ(calls, (std::vector<std::string>{"unlock", "unlock"}));

    // Removes the message from the failed spin. The reset also drops the registered layer, so it
    // has to be registered again before going on.
    PopupManager::reset();
    PopupManager::registerContext(*root, [] { return std::make_shared<SimpleLockerLayer>(); });
    // A bare false counts as an empty answer and stops before the routing, whereas a bare true is
    // routed as a result in the table above.
    answer("getLeaderBoard", false);
    EXPECT_TRUE(module.empty()) << "an empty answer is not routed";
}

}  // namespace
}  // namespace velmar
