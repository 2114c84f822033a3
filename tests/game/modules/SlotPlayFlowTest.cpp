// A slot machine played through the device build's own root against the stand-in
// game server over HTTPS, on the virtual clock. The slot's own reels, control
// panel and free-spin counter answer their steps; the test stands in for the
// bonus and double-up games, and closes the popups as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "events/ServerEvent.h"
#include "framework/utils/NumberUtil.h"
#include "model/vo/ServerErrorVO.h"
#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "model/vo/UserVO.h"
#include "modules/base_slot/view/ControlPanel.h"
#include "modules/common/cards/Card.h"
#include "modules/common/controller/SpinResultController.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/events/SpinResultEvent.h"
#include "modules/common/model/SlotModel.h"
#include "modules/common/model/vo/CardVO.h"
#include "modules/common/model/vo/DoubleGameResultVO.h"
#include "modules/common/model/vo/SpinRequestVO.h"
#include "modules/common/model/vo/SpinResultVO.h"
#include "modules/slotgames/SlotGame.h"
#include "modules/slotgames/SlotGameContext.h"
#include "platform/display/Stage.h"
#include "platform/ext/SocialSdk.h"
#include "platform/io/KeyValueStore.h"
#include "utils/GameSettings.h"
#include "platform/mvc/Context.h"
#include "services/FBServiceMobile.h"
#include "services/ServerDataService.h"
#include "support/game/DeviceFlow.h"
#include "view/ApplicationView.h"
#include "view/slots/popups/BigWinPopup.h"
#include "view/slots/popups/SmallPopup.h"

using namespace velmar;
namespace fs = std::filesystem;
using devserver::Reels;
using SR = SpinResultEvent;
using Steps = std::vector<std::string>;

namespace {

constexpr Reels kBlank = {{{4, 7, 4, 7, 4}, {5, 8, 5, 8, 5}, {6, 9, 6, 9, 6}}};
Reels with(Reels r, int row, std::initializer_list<int> reels, int symbol) {
    for (int reel : reels) r[row][reel] = symbol;
    return r;
}
const Reels kFiveBars = with(kBlank, 1, {0, 1, 2, 3, 4}, 11);  // line 1, five of a kind: 20 a line stake
const Reels kFourBars = with(kBlank, 1, {0, 1, 2, 3}, 11);     // line 1, four of a kind: 5 a line stake
const Reels kThreeBars = with(kBlank, 1, {0, 1, 2}, 11);       // line 1, three of a kind: 2 a line stake
// Every one of the first 9 lines three of a kind (10 a line stake), none five.
const Reels kNineLines = with(with(with(kBlank, 0, {0, 1, 2}, 4), 1, {0, 1, 2}, 4), 2, {0, 1, 2}, 4);
const Reels kScatters = with(kBlank, 0, {0, 2, 4}, 2);
const Reels kBonusSymbols = with(kBlank, 2, {1, 2, 3}, 3);

struct SlotPlayFlowTest : vt::DeviceFlow {
    Steps steps;  // the sequencer's traffic on the module bus, in order
    vp::TaskScope standIns;
    bool playViews = true;

    std::vector<std::uint32_t> errorCodes;  // of every failure the client reports

    void SetUp() override {
        if (!hasArt()) GTEST_SKIP() << "no generated art";
        makeFolders("slot-play");
        begin(servingArt());
    }
    void begin(devserver::DevServerOptions options) {
        startRoot(std::move(options));
        if (HasFatalFailure()) return;
        recordSteps();
        bag += root->context()->bus().addEventListener(ServerEvent::ERROR, [this](vp::Event& e) {
            auto error = static_cast<ServerEvent&>(e).serverData.record<ServerErrorVO>();
            errorCodes.push_back(error ? error->errorCode : 0);
        });
        ASSERT_TRUE(pump([&] { return view->inited() && idle(); }));
    }
    void TearDown() override {
        standIns.cancelAll();
        DeviceFlow::TearDown();
    }

    vp::Context& main() { return *root->context(); }
    bool idle() { return !data->requestInProgress() && data->queuedCount() == 0; }
    // The fields of the `i`th request sent, less those every request carries.
    vp::Json fields(std::size_t i) const {
        vp::Json r = sent.at(i).second;
        for (const char* k : {"app", "platform", "mode", "key", "uid", "time", "rand", "clientVersion"}) r.erase(k);
        return r;
    }
    std::shared_ptr<SlotGame> module() const {
        auto& c = *view->modulesContainer();
        return c.numChildren() ? std::dynamic_pointer_cast<SlotGame>(c.getChildAt(0)) : nullptr;
    }
    SlotGameContext& slotContext() { return *module()->moduleContext(); }
    SlotModel& slotModel() { return *slotContext().injector().get<SlotModel>(); }
    void rig(std::initializer_list<Reels> reels) {
        server->game().locked([&](devserver::GameServer& g) {
            for (const auto& r : reels) g.slotRig().nextReels.push_back(r);
            return 0;
        });
    }

    void recordSteps() {
        auto& bus = main().moduleBus();
        for (const char* t : SR::kTypes)
            bag += bus.addEventListener(t, [this](vp::Event& e) { steps.push_back(e.type()); });
        for (const char* t : {SlotEvent::SPIN, SlotEvent::NEW_LEVEL_ACHIEVED})
            bag += bus.addEventListener(t, [this](vp::Event& e) { steps.push_back(e.type()); });
        // What the views not on this slot screen answer, a moment later.
        const std::pair<const char*, const char*> answers[] = {
            {SR::SHOW_DOUBLE_GAME_RESULT, SR::SHOW_DOUBLE_GAME_RESULT_COMPLETE}};
        for (auto [type, answer] : answers)
            bag += bus.addEventListener(type, [this, answer](vp::Event&) {
                if (!playViews) return;
                std::string a = answer;
                standIns.callLater(0.1, [this, a] { main().moduleBus().dispatchEvent(SR(a)); });
            });
    }

    // Opens the first slot of the catalogue (9 lines) and waits for its screen.
    void openSlot() {
        auto slot = model->slotGames.front();
        ASSERT_EQ(slot->maxLinesCount, 9u);
        main().bus().dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_SELECTED, EventData(slot)));
        ASSERT_TRUE(pump([&] { return module() != nullptr; }));
        sent.clear();
        steps.clear();
    }
    // The control panel's spin.
    void spin(std::uint32_t lines, double stake) {
        main().moduleBus().dispatchEvent(SlotEvent(SlotEvent::SPIN, EventData::of(SpinRequestVO{lines, stake, false})));
    }
    bool inputBack() { return !steps.empty() && steps.back() == SR::ALLOW_USER_INPUT && idle(); }
    // The popup the player sees now, closed by the player.
    void closeTopPopup() {
        auto popup = PopupManager::getLastPopup();
        ASSERT_TRUE(popup);
        popup->dispatchEvent("close");
    }
    bool popupShown() { return PopupManager::getLastPopup() != nullptr && PopupManager::popupCount() > 0; }
    // The double-up game's part: the dealer shows a 7, the player picks the first card.
    void pickDoubleCard(std::uint32_t step) {
        slotModel().doubleGameDealerCard = std::make_shared<CardVO>(std::make_shared<Card>(7, 2));
        slotModel().doubleCardSelectedNumber = 1;
        slotContext().bus().dispatchEvent(SlotEvent(SlotEvent::HAND_RESULT, EventData(vp::Json{{"index", 1}, {"step", step}})));
    }
    std::vector<std::string> methods() const { return methodsSince(0); }
    // The player has rated this version: closing a slot over and over brings no rating prompt.
    static void rated() {
        auto store = vp::KeyValueStore::open(GameSettings::current().versionNumber + "/rated");
        store->set("value", true);
        store->flush();
    }
    void fault(const std::string& text) {
        server->game().locked([&](devserver::GameServer& g) { return g.faults().setFromText(text); });
    }
    void clearFaults() {
        server->game().locked([](devserver::GameServer& g) {
            g.faults().clearAll();
            return 0;
        });
    }
    // The server books `coins` the test's answer announced, as a server that decided them would.
    void serverCredits(std::uint32_t coins) {
        server->game().locked([&](devserver::GameServer& g) {
            g.players().find(*model->currentUser->uid, model->isDemoUser ? "native" : "facebook")->credit(coins);
            return 0;
        });
    }
    using vt::DeviceFlow::serverCredits;
    // The balance the model holds and the top panel shows is the server's.
    bool balanceIsServers() {
        const std::uint32_t s = serverCredits();
        return model->currentUser->credits == s && creditsShown() == NumberUtil::splitNumberWithComma(s);
    }
    // The "no connection" popup of a refused answer is closed; the slot goes, and the
    // balance shown comes back to the server's.
    void closeRefusal() {
        ASSERT_TRUE(popupShown());
        EXPECT_EQ(errorCodes, (std::vector<std::uint32_t>{100}));
        errorCodes.clear();
        closeTopPopup();
        ASSERT_TRUE(pump([&] { return module() == nullptr && !popupShown() && idle(); }));
        clearFaults();
        ASSERT_TRUE(pump([&] { return balanceIsServers(); })) << creditsShown() << " shown, the server holds " << serverCredits();
    }
};

}  // namespace

TEST_F(SlotPlayFlowTest, APaidLosingSpinDebitsTheBetAtTheAnswerAndGivesTheInputBack) {
    openSlot();
    const std::uint32_t credits = model->currentUser->credits;
    const double rating = model->currentUser->rating;
    rig({kBlank});
    spin(9, 2.7);
    // Nothing is taken before the answer.
    EXPECT_EQ(model->currentUser->credits, credits);
    ASSERT_TRUE(pump([&] { return inputBack(); }));
    EXPECT_EQ(methods(), (std::vector<std::string>{"setActiveSession", "basic"}));
    EXPECT_EQ(fields(1), (vp::Json{{"req", "basic"}, {"betPerLine", 2}, {"lineCount", 9}, {"bonusSupported", true}, {"slotId", 1}}));
    EXPECT_EQ(steps, (Steps{SlotEvent::SPIN, SR::STOP_ROLLS, SR::STOP_ROLLS_COMPLETE, SR::SHOW_WIN_LINES,
                            SR::SHOW_WIN_LINES_COMPLETE, SR::ALLOW_USER_INPUT}));
    EXPECT_EQ(slotModel().currentStake, 2.7);  // the full stake stays in the model
    EXPECT_EQ(slotModel().currentLinesCount, 9u);
    EXPECT_EQ(slotModel().currentWin, 0);
    EXPECT_EQ(slotModel().spinType, "basic");
    EXPECT_EQ(model->currentUser->credits, credits - 18);
    EXPECT_EQ(model->currentUser->rating, rating + 18);
    EXPECT_EQ(serverCredits(), credits - 18);

    // The second spin of the visit goes out alone.
    sent.clear();
    rig({kBlank});
    spin(9, 1);
    ASSERT_TRUE(pump([&] { return inputBack() && sent.size() == 1; }));
    EXPECT_EQ(methods(), (std::vector<std::string>{"basic"}));
}

TEST_F(SlotPlayFlowTest, WinningSpinsShowTheirLinesAndFiveOfAKindThenCollect) {
    openSlot();
    const std::uint32_t credits = model->currentUser->credits;
    rig({kThreeBars});
    spin(9, 2);
    ASSERT_TRUE(pump([&] { return inputBack(); }));
    auto result = std::dynamic_pointer_cast<SpinResultVO>(slotContext().spinResultController()->latestResult());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->combination["lines"], vp::Json({1}));
    EXPECT_EQ(result->combination["winsatlines"], vp::Json({4}));
    EXPECT_EQ(result->combination["pics"].size(), 3u);
    EXPECT_FALSE(result->isFiveInARow || result->isBigWin || result->isMegaWin);
    EXPECT_EQ(slotModel().currentWin, 4);
    // The player collects before the next spin.
    main().moduleBus().dispatchEvent(SR(SR::REQUEST_MONEY_COLLECT));
    EXPECT_EQ(slotModel().currentWin, 0);
    EXPECT_EQ(model->currentUser->credits, credits - 18 + 4);

    steps.clear();
    rig({kFiveBars});
    spin(9, 2);
    ASSERT_TRUE(pump([&] { return popupShown(); }));
    EXPECT_EQ(steps.back(), SR::SHOW_FIVE_IN_A_ROW_POPUP);
    auto splash = std::dynamic_pointer_cast<BigWinPopup>(PopupManager::getLastPopup());
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->type(), FlashPopup::TYPE_5_OF_A_KIND);
    // The announcement closes by itself; no big win follows a five of a kind.
    ASSERT_TRUE(pump([&] { return inputBack(); }));
    EXPECT_EQ(steps, (Steps{SlotEvent::SPIN, SR::STOP_ROLLS, SR::STOP_ROLLS_COMPLETE, SR::SHOW_WIN_LINES,
                            SR::SHOW_WIN_LINES_COMPLETE, SR::SHOW_FIVE_IN_A_ROW_POPUP, SR::ALLOW_USER_INPUT}));
    EXPECT_EQ(slotModel().currentWin, 40);
    main().moduleBus().dispatchEvent(SR(SR::REQUEST_MONEY_COLLECT));
    EXPECT_EQ(model->currentUser->credits, credits - 36 + 44);
    EXPECT_EQ(serverCredits(), model->currentUser->credits);
}

TEST_F(SlotPlayFlowTest, FreeSpinsRunByThemselvesToTheEndAndTheirWinsAreCollectedTogether) {
    openSlot();
    const std::uint32_t credits = model->currentUser->credits;
    // The award, four losing free spins and a winning last one.
    rig({kScatters, kBlank, kBlank, kBlank, kBlank, kThreeBars});
    spin(9, 2);
    // The counter's own announcement closes by itself; the run's total waits for the player.
    ASSERT_TRUE(pump([&] { return popupShown() && steps.back() == SR::SHOW_FREESPINS_RESULT; }, 40));
    EXPECT_EQ(slotModel().freeSpinLeft, 0u);
    EXPECT_EQ(slotModel().freeSpinsTotal, 5u);
    EXPECT_EQ(slotModel().currentWin, 4);
    EXPECT_EQ(steps.back(), SR::SHOW_FREESPINS_RESULT);
    EXPECT_EQ(model->currentUser->credits, credits - 18);  // free spins cost nothing
    closeTopPopup();  // "freespin finished"
    ASSERT_TRUE(pump([&] { return inputBack(); }));
    EXPECT_EQ(slotModel().currentWin, 0);
    EXPECT_EQ(model->currentUser->credits, credits - 18 + 4);
    EXPECT_EQ(serverCredits(), model->currentUser->credits);

    EXPECT_EQ(methods(), (std::vector<std::string>{"setActiveSession", "basic", "basic", "basic", "basic", "basic", "basic"}));
    for (std::size_t i = 2; i < sent.size(); ++i) {
        EXPECT_EQ(fields(i)["betPerLine"], 2);
        EXPECT_EQ(fields(i)["lineCount"], 9);
    }
    const Steps chain = {SR::STOP_ROLLS, SR::STOP_ROLLS_COMPLETE, SR::SHOW_WIN_LINES, SR::SHOW_WIN_LINES_COMPLETE};
    Steps expected = {SlotEvent::SPIN};
    expected.insert(expected.end(), chain.begin(), chain.end());
    expected.insert(expected.end(), {SR::SHOW_FREESPINS, SR::SHOW_FREESPINS_COMPLETE});
    for (int i = 0; i < 5; ++i) {
        expected.push_back(SlotEvent::SPIN);
        expected.insert(expected.end(), chain.begin(), chain.end());
    }
    expected.insert(expected.end(), {SR::SHOW_FREESPINS_RESULT, SR::ALLOW_USER_INPUT});
    EXPECT_EQ(steps, expected);
}

// The win counter shows what is pending: a collected win is not counted again by
// the spin that awards a run, and the run's wins add to that spin's.
TEST_F(SlotPlayFlowTest, TheWinCounterShowsWhatIsPendingThroughAFreeSpinRun) {
    openSlot();
    auto& panel = *module()->controlPanel();
    std::vector<std::string> shown;  // the counter as each spin's lines end
    bag += main().moduleBus().addEventListener(SR::SHOW_WIN_LINES_COMPLETE,
                                               [&](vp::Event&) { shown.push_back(panel.counterText("winCounter")); });
    rig({kThreeBars});
    spin(9, 2);
    ASSERT_TRUE(pump([&] { return inputBack(); }));
    panel.makeSpin();  // as collect
    EXPECT_EQ(slotModel().currentWin, 0);
    EXPECT_EQ(serverCredits(), model->currentUser->credits);

    // The award wins 4 too; its last free spin another 4.
    rig({with(kThreeBars, 0, {0, 2, 4}, 2), kBlank, kBlank, kBlank, kBlank, kThreeBars});
    spin(9, 2);
    ASSERT_TRUE(pump([&] { return popupShown() && steps.back() == SR::SHOW_FREESPINS_RESULT; }, 40));
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "4", "4", "4", "4", "4", "8"}));
    EXPECT_EQ(slotModel().currentWin, 8);
    EXPECT_EQ(serverCredits(), model->currentUser->credits + 8);
    closeTopPopup();  // "freespin finished"
    ASSERT_TRUE(pump([&] { return inputBack(); }));
    EXPECT_EQ(serverCredits(), model->currentUser->credits);
}

TEST_F(SlotPlayFlowTest, ABonusAwardPlaysItsPicksAndPaysTheTotalIn) {
    openSlot();
    const std::uint32_t credits = model->currentUser->credits;
    rig({kBonusSymbols});
    server->game().locked([](devserver::GameServer& g) {
        g.slotRig().nextBonusBoards = {{40, 0, 5, 0, 0}, {0, 25, 0, 0, 0}, {0, 0, 0, 0, 7}};
        return 0;
    });
    // The control panel's part: a new bonus game starts at step 1. The game's part:
    // its picks, then its collect.
    std::vector<vp::Json> dealt;
    bag += main().moduleBus().addEventListener(SR::SHOW_BONUS_GAME, [this](vp::Event&) { slotModel().bonusCurrentStep = 1; });
    auto pick = [this](std::uint32_t index) {
        slotModel().bonusItemSelectedNumber = index;
        slotContext().bus().dispatchEvent(SlotEvent(SlotEvent::BONUS_CARD_SELECT, EventData(vp::Json(index))));
    };
    spin(9, 2);
    ASSERT_TRUE(pump([&] { return !steps.empty() && steps.back() == SR::SHOW_BONUS_GAME; }));
    bag += slotContext().bus().addEventListener(SlotEvent::BONUS_DEALT, [&](vp::Event& e) {
        dealt.push_back(*static_cast<SlotEvent&>(e).eventData.json());
    });
    for (std::uint32_t index : {0u, 1u, 0u}) {
        const std::size_t before = dealt.size();
        pick(index);
        ASSERT_TRUE(pump([&] { return dealt.size() == before + 1; }));
    }
    EXPECT_EQ(slotModel().bonusTotalWin, 65u);
    EXPECT_EQ(slotModel().bonusCurrentStep, 1u);
    main().moduleBus().dispatchEvent(SlotEvent(SlotEvent::BONUS_GAME_COLLECT));
    EXPECT_EQ(steps.back(), SR::SHOW_BONUS_RESULT);
    closeTopPopup();  // "bonus finished"
    ASSERT_TRUE(pump([&] { return inputBack(); }));
    // Paid in with the spin's win before the input comes back: no double-up for it.
    EXPECT_EQ(slotModel().currentWin, 0);
    EXPECT_EQ(slotModel().bonusTotalWin, 0u);
    EXPECT_EQ(model->currentUser->credits, credits - 18 + 65);
    EXPECT_EQ(serverCredits(), model->currentUser->credits);
    EXPECT_EQ(methods(), (std::vector<std::string>{"setActiveSession", "basic", "bonus", "bonus", "bonus"}));
    EXPECT_EQ(fields(2), (vp::Json{{"req", "bonus"}, {"betPerLine", 2}, {"slotId", 1}, {"step", 1}, {"itemIndex", 1}}));
    EXPECT_EQ(fields(3)["step"], 2);
    EXPECT_EQ(fields(3)["itemIndex"], 2);
    EXPECT_EQ(fields(4)["step"], 3);
    const Steps tail = {SR::SHOW_BONUS_GAME, SR::SHOW_BONUS_GAME_COMPLETE, SR::SHOW_BONUS_RESULT, SR::ALLOW_USER_INPUT};
    EXPECT_EQ(Steps(steps.end() - 4, steps.end()), tail);
    // The bonus command let go of its answer listener.
    EXPECT_EQ(slotContext().commandMap().detainedCount(), 0u);
}

TEST_F(SlotPlayFlowTest, DoubleUpWinThenLoss) {
    openSlot();
    const std::uint32_t credits = model->currentUser->credits;
    rig({kFiveBars});
    spin(9, 2);
    ASSERT_TRUE(pump([&] { return inputBack(); }));
    ASSERT_EQ(slotModel().currentWin, 40);
    server->game().locked([](devserver::GameServer& g) {
        g.slotRig().nextRisks = {devserver::RiskOutcome::Win, devserver::RiskOutcome::Lose};
        return 0;
    });
    sent.clear();
    auto riskStep = [this](std::uint32_t step) {
        steps.clear();
        pickDoubleCard(step);
        return pump([&] { return !steps.empty() && steps.back() == SR::DEAL_DOUBLE_GAME; });
    };
    ASSERT_TRUE(riskStep(1));
    EXPECT_EQ(steps, (Steps{SR::SHOW_DOUBLE_GAME_RESULT, SR::SHOW_DOUBLE_GAME_RESULT_COMPLETE, SR::DEAL_DOUBLE_GAME}));
    EXPECT_EQ(slotModel().currentWin, 80);
    auto won = slotModel().doubleResult();
    ASSERT_TRUE(won && won->selectedCard->card);
    EXPECT_FALSE(won->isDraw);
    EXPECT_TRUE(won->selectedCard->card->value() == 1 || won->selectedCard->card->value() > 7);
    EXPECT_EQ(won->userCardSelectedIndex, 1u);

    ASSERT_TRUE(riskStep(2));
    EXPECT_EQ(slotModel().currentWin, 0);
    EXPECT_EQ(slotModel().doubleResult()->result, 0u);
    EXPECT_EQ(methods(), (std::vector<std::string>{"risk", "risk"}));
    EXPECT_EQ(fields(0), (vp::Json{{"req", "risk"}, {"win", 40}, {"step", 1}, {"slotId", 1}}));
    EXPECT_EQ(fields(1)["win"], 80);
    EXPECT_EQ(fields(1)["step"], 2);
    // A risk step moves no local credits; the server won 40 and lost 80 of what it had credited.
    EXPECT_EQ(model->currentUser->credits, credits - 18);
    EXPECT_EQ(serverCredits(), credits - 18 + 40 + 40 - 80);
}

TEST_F(SlotPlayFlowTest, ASpinAnswerWithAnErrorPresentsNothingAndClosesTheSlotWithTheNoConnectionPopup) {
    // A refusal, and an answer whose reels cannot be shown.
    for (const char* fault : {"basic=err:5:refused", "basic=omit:pics"}) {
        SCOPED_TRACE(fault);
        openSlot();
        const std::uint32_t credits = model->currentUser->credits;
        server->game().locked([&](devserver::GameServer& g) { return g.faults().setFromText(fault); });
        spin(9, 2);
        ASSERT_TRUE(pump([&] { return popupShown() && idle(); }));
        EXPECT_EQ(steps, (Steps{SlotEvent::SPIN}));
        EXPECT_EQ(model->currentUser->credits, credits);
        closeTopPopup();  // "no connection"
        ASSERT_TRUE(pump([&] { return module() == nullptr && !popupShown() && idle(); }));
        // The error road's close, the popup's own close and its leaving the screen
        // each ask for the player's data.
        EXPECT_EQ(methods(), (std::vector<std::string>{"setActiveSession", "basic", "userInfo", "userInfo", "userInfo"}));
        server->game().locked([](devserver::GameServer& g) {
            g.faults().clearAll();
            return 0;
        });
        ASSERT_TRUE(pump([&] { return !popupShown(); }));
    }
}

// Opening and closing a slot leaves nothing of it behind: no display object, no
// listener on the shared buses or the model, no delayed call, timer or frame task.
TEST_F(SlotPlayFlowTest, OpeningAndClosingTheSameSlotTwentyTimesLeavesNothingBehind) {
    auto& scheduler = vp::Scheduler::instance();
    struct Count {
        std::size_t objects, moduleBus, mainBus, calls, frames;
        bool operator==(const Count&) const = default;
    };
    auto count = [&] {
        return Count{vp::DisplayObject::liveCount(), main().moduleBus().listenerCount(), main().bus().listenerCount(),
                     scheduler.pendingCount(), scheduler.frameTaskCount()};
    };
    auto cycle = [&] {
        openSlot();
        rig({kThreeBars});
        spin(9, 1);
        ASSERT_TRUE(pump([&] { return inputBack(); }));
        main().bus().dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_CLOSED));
        ASSERT_TRUE(pump([&] { return module() == nullptr && idle(); }));
        loop.advance(1);  // fades and the preloader's last steps
    };
    // The player has rated this version: no rating prompt (and no refresh of the
    // player's data when it closes) shifts the lobby's animations between visits.
    auto rated = vp::KeyValueStore::open(GameSettings::current().versionNumber + "/rated");
    rated->set("value", true);
    rated->flush();
    cycle();  // caches of the first visits (named clips, pictures) stay for the run
    cycle();
    const Count before = count();
    for (int i = 0; i < 20; ++i) {
        cycle();
        const Count now = count();
        ASSERT_EQ(now.objects, before.objects) << "visit " << i;
        ASSERT_EQ(now.moduleBus, before.moduleBus) << "visit " << i;
        ASSERT_EQ(now.mainBus, before.mainBus) << "visit " << i;
        // The lobby under the slot keeps timers of its own that come and go by one; a
        // call or frame task left by each visit would pile up past that.
        ASSERT_LE(now.calls, before.calls + 1) << "visit " << i;
        ASSERT_LE(now.frames, before.frames + 1) << "visit " << i;
    }
}

namespace {
// A spin answer as the router delivers it, with every award key.
vp::Json spinAnswer(double win, double stake, std::uint32_t lines, vp::Json winSymbols = vp::Json::array(),
                    const char* type = "basic") {
    vp::Json a = {{"spinType", type},  {"win", win},       {"pics", {{4, 7, 4, 7, 4}, {5, 8, 5, 8, 5}, {6, 9, 6, 9, 6}}},
                  {"winAtLines", vp::Json::array()}, {"lines", vp::Json::array()}, {"winSymbolsAtLines", winSymbols},
                  {"stake", stake}, {"linesCount", lines}, {"bonus", false}, {"bonusSymbolCount", 0},
                  {"freespin", false}, {"freespinSymbolCount", 0}};
    for (const char* k : {"hasNewLevel", "moneyMachineBank", "maxBetPerLine", "newGameUnlocked", "levelNumber",
                          "nextLevelRating", "currentLevelRating", "starRewardKeys", "starRewardCoins", "starRewardLines",
                          "achivment", "stars", "rating"})
        a[k] = 0;
    a["hasStarReward"] = false;
    return a;
}
}  // namespace

TEST_F(SlotPlayFlowTest, WinClassesAndTheirAnnouncements) {
    openSlot();
    playViews = true;
    struct Case {
        double win;
        vp::Json winSymbols;
        Steps announcements;
    };
    const vp::Json five = {{1, 1, 1, 1, 1}};
    const Case cases[] = {
        {90, vp::Json::array(), {}},                                                  // exactly 5 x the bet: nothing
        {91, vp::Json::array(), {SR::SHOW_BIG_WIN_POPUP}},                             // above 5 x: big
        {450, vp::Json::array(), {SR::SHOW_BIG_WIN_POPUP}},                            // exactly 25 x: big, not mega
        {451, vp::Json::array(), {SR::SHOW_MEGA_WIN_POPUP}},                           // above 25 x: mega
        {91, five, {SR::SHOW_FIVE_IN_A_ROW_POPUP}},                                    // five of a kind is never big
        {451, five, {SR::SHOW_FIVE_IN_A_ROW_POPUP, SR::SHOW_MEGA_WIN_POPUP}},          // five of a kind, then mega
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.win);
        steps.clear();
        module()->startSpin();
        main().moduleBus().dispatchEvent(SlotEvent(SlotEvent::SPIN_RESULT, EventData(spinAnswer(c.win, 2, 9, c.winSymbols))));
        ASSERT_TRUE(pump([&] { return inputBack(); }));  // announcements close by themselves
        Steps shown;
        for (auto& s : steps)
            if (s == SR::SHOW_BIG_WIN_POPUP || s == SR::SHOW_MEGA_WIN_POPUP || s == SR::SHOW_FIVE_IN_A_ROW_POPUP) shown.push_back(s);
        EXPECT_EQ(shown, c.announcements);
    }
}

TEST_F(SlotPlayFlowTest, FreeSpinAwardsFollowTheSlotsLineMaximumAndAStarCanRaiseIt) {
    openSlot();
    playViews = false;  // only the bookkeeping at the answers is looked at
    auto& slot = *model->currentSlot;
    auto award = [&](const char* type) {
        vp::Json a = spinAnswer(0, 1, 9, vp::Json::array(), type);
        a["freespin"] = true;
        main().moduleBus().dispatchEvent(SlotEvent(SlotEvent::SPIN_RESULT, EventData(a)));
    };
    award("basic");
    EXPECT_EQ(slotModel().freeSpinLeft, 5u);  // 9 lines
    slot.maxLinesCount = 18;
    award("freespin");  // +5, then -1 for the spin itself
    EXPECT_EQ(slotModel().freeSpinLeft, 9u);
    // A new star raises the slot to 30 lines: later awards give 10.
    vp::Json star = spinAnswer(0, 1, 9, vp::Json::array(), "freespin");
    star["hasStarReward"] = true;
    star["starRewardLines"] = 30;
    star["starRewardCoins"] = 100;
    const std::uint32_t credits = model->currentUser->credits;
    int redraws = 0;
    bag += main().moduleBus().addEventListener(SlotEvent::NEW_STAR_ACHIEVED, [&](vp::Event&) { ++redraws; });
    playViews = true;
    module()->startSpin();
    main().moduleBus().dispatchEvent(SlotEvent(SlotEvent::SPIN_RESULT, EventData(star)));
    ASSERT_TRUE(pump([&] { return popupShown(); }));
    EXPECT_EQ(model->currentUser->credits, credits);  // star coins come with the popup's close
    closeTopPopup();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(slot.maxLinesCount, 30u);
    EXPECT_EQ(model->currentUser->credits, credits + 100);
    playViews = false;
    award("freespin");
    EXPECT_EQ(slotModel().freeSpinLeft, 8u - 1 + 10);
    EXPECT_EQ(slotModel().freeSpinsTotal, 5u + 5 + 10);
}

TEST_F(SlotPlayFlowTest, AnAwardOnALineMaximumThatWinsNoRunStartsNone) {
    openSlot();
    model->currentSlot->maxLinesCount = 20;  // a star's lines, neither 9, 18 nor 30
    vp::Json a = spinAnswer(0, 1, 9);
    a["freespin"] = true;
    a["freespinSymbolCount"] = 3;
    module()->startSpin();
    main().moduleBus().dispatchEvent(SlotEvent(SlotEvent::SPIN_RESULT, EventData(a)));
    ASSERT_TRUE(pump([&] { return inputBack(); }));
    EXPECT_EQ(steps, (Steps{SR::STOP_ROLLS, SR::STOP_ROLLS_COMPLETE, SR::SHOW_WIN_LINES, SR::SHOW_WIN_LINES_COMPLETE,
                            SR::ALLOW_USER_INPUT}));
    EXPECT_EQ(slotModel().freeSpinLeft, 0u);
}

TEST_F(SlotPlayFlowTest, AnAchievementIsTakenOnlyFromItsOwnAnswerAndItsWaitEndsWithTheSlot) {
    openSlot();
    server->game().locked([](devserver::GameServer& g) { return g.faults().setFromText("getAchievmentById=stall"); });
    // The lobby's own achievement request is in flight when the spin's comes.
    data->getAchievmentById(3);
    vp::Json a = spinAnswer(0, 1, 9);
    a["achivment"] = 7;
    module()->startSpin();
    main().moduleBus().dispatchEvent(SlotEvent(SlotEvent::SPIN_RESULT, EventData(a)));
    ASSERT_TRUE(pump([&] { return !steps.empty() && steps.back() == SR::SHOW_ACHIEVEMENT_POPUP; }));
    ASSERT_EQ(data->queuedCount(), 1u);
    EXPECT_EQ(fields(sent.size() - 1), (vp::Json{{"req", "getAchievmentById"}, {"achievmentId", 3}}));
    const std::uint32_t credits = model->currentUser->credits;
    const vp::Json other = {{"result", {{"reward", 999}, {"type", "moneyGet"}}}};
    // The lobby's answer is routed while the sequencer's request still waits: it is not the sequencer's.
    main().moduleBus().dispatchEvent(SlotEvent(SlotEvent::ACHIEVMENT_DATA_RECIEVED, EventData(other)));
    EXPECT_EQ(model->currentUser->credits, credits);
    EXPECT_FALSE(popupShown());
    // Closed before its own answer: the wait goes with the slot.
    main().bus().dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_CLOSED));
    ASSERT_EQ(module(), nullptr);
    main().moduleBus().dispatchEvent(SlotEvent(SlotEvent::ACHIEVMENT_DATA_RECIEVED, EventData(other)));
    EXPECT_EQ(model->currentUser->credits, credits);
}

// Answers that say what the server did not decide: amounts that are no whole coins
// the balance can count, settings outside the slot's, line prizes over the win, free
// spins without their symbols. Each is refused as unreadable; the slot closes and the
// balance shown is the server's.
TEST_F(SlotPlayFlowTest, SpinAnswersOutsideTheSlotsCoinsAndSettingsAreRefused) {
    struct Case {
        const char* fault;
        Reels reels;
    };
    rated();
    const Case cases[] = {
        {"basic=fraction:win", kThreeBars},
        {"basic=post:winAtLines=[2.5]", kThreeBars},  // within the win of 4
        {"basic=overflow:win", kThreeBars},
        {"basic=post:win=9e10", kThreeBars},
        {"basic=overflow:stake", kBlank},
        {"basic=fraction:stake", kBlank},
        {"basic=post:lineCount=10", kBlank},  // the slot has 9
        {"basic=lines-over-win", kThreeBars},
        {"basic=star-reward:lines=1000", kBlank},
        {"basic=post:maxBetPerLine=4e9", kBlank},
        {"basic=unawarded-freespins", kBlank},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        openSlot();
        const std::uint32_t credits = model->currentUser->credits;
        fault(c.fault);
        rig({c.reels});
        spin(9, 2);
        ASSERT_TRUE(pump([&] { return popupShown() && idle(); }));
        EXPECT_EQ(steps, (Steps{SlotEvent::SPIN}));  // nothing of it is shown
        EXPECT_EQ(model->currentUser->credits, credits);
        EXPECT_EQ(slotModel().freeSpinLeft, 0u);
        EXPECT_EQ(model->currentSlot->maxLinesCount, 9u);
        closeRefusal();
        if (HasFatalFailure()) return;
    }
    // The slot opens again with its own lines.
    openSlot();
    rig({kBlank});
    spin(9, 1);
    ASSERT_TRUE(pump([&] { return inputBack(); }));
    EXPECT_TRUE(balanceIsServers());
}

TEST_F(SlotPlayFlowTest, DoubleUpAndBonusAmountsAreWholeCoinsOrRefused) {
    auto bonusPick = [this] {
        slotModel().bonusCurrentStep = 1;
        slotModel().bonusItemSelectedNumber = 0;
        slotContext().bus().dispatchEvent(SlotEvent(SlotEvent::BONUS_CARD_SELECT, EventData(vp::Json(0))));
    };
    struct Case {
        const char* fault;
        bool bonus;  // else a double-up step of a win of 40
    };
    rated();
    const Case cases[] = {
        {"risk=fraction:win", false},
        {"risk=overflow:bet", false},
        {"bonus=fraction:result", true},
        {"bonus=overflow:stepArray", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        openSlot();
        server->game().locked([](devserver::GameServer& g) {
            g.slotRig().nextRisks = {devserver::RiskOutcome::Draw};
            g.slotRig().nextBonusBoards = {{40, 0, 5, 0, 0}};
            return 0;
        });
        rig({c.bonus ? kBonusSymbols : kFiveBars});
        spin(9, 2);
        ASSERT_TRUE(pump([&] { return !steps.empty() && (steps.back() == SR::SHOW_BONUS_GAME || steps.back() == SR::ALLOW_USER_INPUT) && idle(); }));
        const std::uint32_t credits = model->currentUser->credits;
        const double pending = slotModel().currentWin;
        steps.clear();
        fault(c.fault);
        c.bonus ? bonusPick() : pickDoubleCard(1);
        ASSERT_TRUE(pump([&] { return popupShown() && idle(); }));
        EXPECT_EQ(steps, Steps{});
        EXPECT_EQ(slotModel().currentWin, pending);
        EXPECT_EQ(slotModel().bonusTotalWin, 0u);
        EXPECT_EQ(model->currentUser->credits, credits);
        closeRefusal();
        if (HasFatalFailure()) return;
    }
}

TEST_F(SlotPlayFlowTest, StarCoinsPastTheBalancesCountShowTheServersBalance) {
    openSlot();
    fault("basic=star-reward:coins=4294967295");
    rig({kBlank});
    spin(9, 2);
    ASSERT_TRUE(pump([&] { return popupShown() && idle(); }));
    EXPECT_EQ(steps.back(), SR::SHOW_NEW_STAR_POPUP);
    clearFaults();
    const std::size_t before = mark();
    closeTopPopup();  // the new star: its coins go to the balance, which cannot count them
    ASSERT_TRUE(pump([&] { return inputBack(); }));
    EXPECT_EQ(methodsSince(before), (std::vector<std::string>{"userInfo"}));
    ASSERT_TRUE(pump([&] { return balanceIsServers(); })) << creditsShown() << " shown, the server holds " << serverCredits();
}

// A level reached: its popup holds the next step, and its close credits the level's
// coins and sets the bet to the new maximum; after a double-up step too.
TEST_F(SlotPlayFlowTest, ANewLevelHoldsTheSequenceUntilItsPopupCloses) {
    openSlot();
    const std::string uid = *model->currentUser->uid;
    const std::uint32_t level = server->game().locked([&](devserver::GameServer& g) {
        devserver::Player& p = *g.players().find(uid, "native");
        p.rating = devserver::Catalogue::level(p.level).nextLevelRating - 1;
        return p.level;
    });
    const std::uint32_t credits = model->currentUser->credits;
    rig({kBlank});
    spin(9, 2);
    ASSERT_TRUE(pump([&] { return popupShown() && idle(); }));
    EXPECT_EQ(steps.back(), SR::SHOW_NEW_LEVEL_POPUP);
    loop.advance(30);
    EXPECT_EQ(steps.back(), SR::SHOW_NEW_LEVEL_POPUP) << "the popup holds the sequence";
    EXPECT_EQ(model->currentUser->credits, credits - 18);  // the level's coins come with the close
    const devserver::LevelInfo next = devserver::Catalogue::level(level + 1);
    closeTopPopup();
    ASSERT_TRUE(pump([&] { return inputBack(); }));
    EXPECT_EQ(Steps(steps.end() - 3, steps.end()), (Steps{SR::SHOW_NEW_LEVEL_POPUP, SlotEvent::NEW_LEVEL_ACHIEVED, SR::ALLOW_USER_INPUT}));
    EXPECT_EQ(model->currentUser->level, level + 1);
    EXPECT_EQ(model->currentUser->maxBetPerLine, next.maxBetPerLine);
    EXPECT_EQ(module()->controlPanel()->stake(), next.maxBetPerLine);
    ASSERT_TRUE(pump([&] { return balanceIsServers(); }));

    // A double-up step that reaches a level: the server books its coins as it answers.
    rig({kFiveBars});
    spin(9, 1);
    ASSERT_TRUE(pump([&] { return inputBack(); }));
    ASSERT_EQ(slotModel().currentWin, 20);
    server->game().locked([](devserver::GameServer& g) {
        g.slotRig().nextRisks = {devserver::RiskOutcome::Draw};
        return g.faults().setFromText("risk=post:hasNewLevel=700");
    });
    serverCredits(700);
    steps.clear();
    pickDoubleCard(1);
    ASSERT_TRUE(pump([&] { return popupShown() && idle(); }));
    loop.advance(30);
    EXPECT_EQ(steps, (Steps{SR::SHOW_DOUBLE_GAME_RESULT, SR::SHOW_DOUBLE_GAME_RESULT_COMPLETE, SR::SHOW_NEW_LEVEL_POPUP}));
    const std::uint32_t before = model->currentUser->credits;
    closeTopPopup();
    EXPECT_EQ(steps, (Steps{SR::SHOW_DOUBLE_GAME_RESULT, SR::SHOW_DOUBLE_GAME_RESULT_COMPLETE, SR::SHOW_NEW_LEVEL_POPUP,
                            SlotEvent::NEW_LEVEL_ACHIEVED, SR::DEAL_DOUBLE_GAME}));
    EXPECT_EQ(model->currentUser->credits, before + 700);
    main().moduleBus().dispatchEvent(SR(SR::REQUEST_MONEY_COLLECT));  // the drawn 20
    clearFaults();
    ASSERT_TRUE(pump([&] { return balanceIsServers(); }));
}

namespace {

// The slot played by a player logged in to the social network's stand-in, whose
// posts the test reads.
struct SlotSocialFlowTest : SlotPlayFlowTest {
    void SetUp() override {
        if (!hasArt()) GTEST_SKIP() << "no generated art";
        makeFolders("slot-social");
        vp::SocialSdkStandIn::Config c;
        vp::SocialSdkStandIn::useDefaultProfile(c);
        c.supported = c.storedSession = true;
        auto game = GameSettings::current();
        game.socialStandIn = c;
        GameSettings::set(game);
        auto o = servingArt();
        o.game.socialUsers.insert(c.me.id);
        begin(o);
        if (HasFatalFailure()) return;
        ASSERT_FALSE(model->isDemoUser);
    }
    vp::SocialSdkStandIn& sdk() {
        return dynamic_cast<vp::SocialSdkStandIn&>(*root->context()->injector().get<FBServiceMobile>()->sdk());
    }
    // The posts to the player's feed since `from`, as "action params".
    std::vector<std::string> posts(std::size_t from = 0) {
        std::vector<std::string> out;
        const auto& calls = sdk().calls();
        for (std::size_t i = from; i < calls.size(); ++i) {
            const std::string& call = calls[i];
            const auto colon = call.find(':', call.find(" me/"));
            if (call.rfind("graphRequest:POST me/", 0) != 0 || colon == std::string::npos) continue;
            const auto space = call.find(' ', colon);
            const auto end = call.rfind(' ');
            out.push_back(call.substr(colon + 1, space - colon - 1) + " " + call.substr(space + 1, end - space - 1));
        }
        return out;
    }
};

}  // namespace

TEST_F(SlotSocialFlowTest, AnAchievementIsCreditedAtItsAnswerShownAndPosted) {
    openSlot();
    fault("basic=post:achivment=11");  // "Own 10,000 coins", 500 coins
    serverCredits(500);                // booked by the server as it announces it
    const std::uint32_t credits = model->currentUser->credits;
    const std::size_t calls = sdk().calls().size();
    rig({kBlank});
    spin(9, 2);
    ASSERT_TRUE(pump([&] { return popupShown() && idle(); }));
    clearFaults();
    EXPECT_EQ(steps.back(), SR::SHOW_ACHIEVEMENT_POPUP);
    EXPECT_EQ(fields(sent.size() - 1), (vp::Json{{"req", "getAchievmentById"}, {"achievmentId", 11}}));
    EXPECT_EQ(model->currentUser->credits, credits - 18 + 500);  // at the answer, before the popup closes
    EXPECT_TRUE(posts(calls).empty());
    closeTopPopup();
    ASSERT_TRUE(pump([&] { return inputBack(); }));
    EXPECT_EQ(posts(calls), (std::vector<std::string>{R"(Earn {"achievement":"velmar_achievement_11"})"}));
    ASSERT_TRUE(pump([&] { return balanceIsServers(); }));
}

TEST_F(SlotSocialFlowTest, BigWinsAndFreeSpinRunsOfThreeTimesTheBetArePosted) {
    openSlot();
    std::size_t calls = sdk().calls().size();
    rig({kNineLines});
    spin(9, 2);  // 180: above 5 x the bet of 18, no five of a kind
    ASSERT_TRUE(pump([&] { return inputBack(); }));  // the announcement closes by itself
    EXPECT_NE(std::find(steps.begin(), steps.end(), SR::SHOW_BIG_WIN_POPUP), steps.end());
    EXPECT_EQ(posts(calls), (std::vector<std::string>{R"(Get {"big_win":"","score":180})"}));
    main().moduleBus().dispatchEvent(SR(SR::REQUEST_MONEY_COLLECT));
    ASSERT_TRUE(pump([&] { return balanceIsServers(); }));

    // A run's wins are posted from 3 x lines x stake (54) on.
    struct Run {
        std::initializer_list<Reels> spins;
        double total;
        bool posted;
    };
    const Run runs[] = {
        {{kScatters, kFiveBars, kThreeBars, kThreeBars, kThreeBars, kBlank}, 52, false},
        {{kScatters, kFiveBars, kFourBars, kThreeBars, kBlank, kBlank}, 54, true},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.total);
        calls = sdk().calls().size();
        rig(r.spins);
        spin(9, 2);
        ASSERT_TRUE(pump([&] { return popupShown() && steps.back() == SR::SHOW_FREESPINS_RESULT; }, 60));
        EXPECT_EQ(slotModel().currentWin, r.total);
        closeTopPopup();  // "freespin finished"
        ASSERT_TRUE(pump([&] { return inputBack(); }));
        const std::vector<std::string> none, one = {R"(Win {"on_free_spins":"","score":54})"};
        EXPECT_EQ(posts(calls), r.posted ? one : none);
        ASSERT_TRUE(pump([&] { return balanceIsServers(); }));
    }
}
