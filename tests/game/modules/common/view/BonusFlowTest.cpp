// A Vampires slot opened from the device build's own document root against the
// stand-in game server: its bonus game played with the pointer to its collect,
// and closed in the middle of a round.
#include "SlotFlowFixture.h"
#include "modules/common/events/SpinResultEvent.h"
#include "modules/common/model/vo/SpinResultVO.h"
#include "framework/managers/PopupManager.h"
#include "modules/common/view/ThemedBonusItem.h"
#include "view/slots/popups/SmallPopup.h"
#include "modules/common/view/vampires/VampiresBonusGame.h"

namespace velmar {
namespace {

using test::kStake;

struct BonusFlowTest : test::SlotFlowTest {
    int bonusStepsDone = 0;
    void SetUp() override {
        SlotFlowTest::SetUp();
        bag += root->context()->moduleBus().addEventListener(SpinResultEvent::SHOW_BONUS_GAME_COMPLETE,
                                                               [this](vp::Event&) { ++bonusStepsDone; });
    }
    // A paid spin that the server answers with the bonus; the slot plays the
    // award's intro and puts the theme's game on its screen.
    void spinIntoTheBonus(std::array<std::uint32_t, 5> board) {
        queueBoard(board);
        spin(test::bonusReels());
    }
    void queueBoard(std::array<std::uint32_t, 5> board) {
        server->game().locked([&](auto& g) { g.slotRig().nextBonusBoards.push_back(board); });
    }
    std::shared_ptr<VampiresBonusGame> openBonus() {
        EXPECT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return module->bonusGame() != nullptr; }, 10));
        auto game = std::dynamic_pointer_cast<VampiresBonusGame>(module->bonusGame());
        EXPECT_TRUE(game && game->stage());
        // The award's title splash and its locker go before the player can pick.
        EXPECT_TRUE(vt::pumpUntil(loop, data->http(), [] { return !PopupManager::locker(); }, 10));
        return game;
    }
    void tap(const VampiresBonusGame& game, int item) { SlotFlowTest::tap(*game.items()[item], {75, 110}); }
    void waitForAnswer(const VampiresBonusGame& game) {
        ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return game.headerText().empty(); }, 10));
    }
};

TEST_F(BonusFlowTest, ARoundOfPicksPlaysToItsEndAndIsCollected) {
    spinIntoTheBonus({150, 0, 40, 0, 10});
    auto game = openBonus();
    ASSERT_TRUE(module->moduleContext()->mediatorMap().hasMediator(*game));
    EXPECT_EQ(game->headerText(), "BONUS ROUND 1");

    tap(*game, 0);
    waitForAnswer(*game);
    EXPECT_EQ(sent.back().first, "bonus");
    EXPECT_EQ(slotModel().bonusItemSelectedNumber, 0u);
    EXPECT_EQ(slotModel().bonusCurrentStep, 2u);
    loop.advance(2.1);
    EXPECT_EQ(game->headerText(), "YOU WIN 150");
    loop.advance(3);
    EXPECT_EQ(game->headerText(), "BONUS ROUND 2");

    queueBoard({0, 60, 0, 0, 25});
    tap(*game, 3);
    waitForAnswer(*game);
    EXPECT_EQ(slotModel().bonusCurrentStep, 1u);
    loop.advance(1.6);
    EXPECT_EQ(game->headerText(), "GAME OVER");
    loop.advance(1.4);
            saveStage("bonus_flow_stage");
    EXPECT_EQ(collects, 0);
    loop.advance(2.1);
    EXPECT_EQ(collects, 1);
    EXPECT_EQ(bonusStepsDone, 1);  // the slot's result sequence goes on
    EXPECT_EQ(slotModel().bonusTotalWin, 150u);
    EXPECT_EQ(game->headerText(), "");  // a paid spin's game clears its header at the end
    EXPECT_FALSE(game->parent());
    EXPECT_FALSE(module->moduleContext()->mediatorMap().hasMediator(*game));
    EXPECT_EQ(countOf("bonus"), 2);

    // The sequence announces the total; its OK pays it in with the spin's win.
    auto finished = std::dynamic_pointer_cast<SmallPopup>(PopupManager::getLastPopup());
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->popupType, "bonus finished");
    const std::uint32_t before = model->currentUser->credits;
    loop.advance(0.5);
    SlotFlowTest::tap(*finished->skin()->getChildByName("mcOKButton"), {10, 10});
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return model->currentUser->credits == before + 150; }, 10));
    EXPECT_EQ(slotModel().bonusTotalWin, 0u);
    loop.advance(20);
    EXPECT_EQ(collects, 1);
}

// The bonus symbols of the fixture's reels beside three bars on the top row: line 2 wins 20.
devserver::Reels winAndBonusReels() {
    auto reels = test::bonusReels();
    reels[0][0] = reels[0][1] = reels[0][2] = 11;
    return reels;
}

// A bonus game that wins nothing leaves the spin's own win pending, and the
// panel offers exactly that: spin collects it, nothing else is spun or risked.
TEST_F(BonusFlowTest, ABonusThatWinsNothingLeavesTheSpinsOwnWinForSpinToCollect) {
    readBalance();
    queueBoard({0, 30, 0, 0, 0});
    spin(winAndBonusReels());
    ASSERT_EQ(vp::json::realField(lastSpin, "win"), 20);
    expectBalanceAsServer("the award");
    auto game = openBonus();
    tap(*game, 0);
    waitForAnswer(*game);
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return bonusStepsDone == 1 && panel().button(ControlPanel::Spin)->enabled(); }, 10));
    EXPECT_FALSE(PopupManager::getLastPopup()) << "no bonus total to announce";
    EXPECT_EQ(slotModel().currentWin, 20);
    EXPECT_EQ(panel().counterText("winCounter"), "20");
    EXPECT_FALSE(panel().winCollected());
    EXPECT_TRUE(panel().button(ControlPanel::DoubleUp)->enabled());
    expectBalanceAsServer("after the bonus");
    loop.advance(1);
    saveStage("bonus_won_nothing_win_pending");

    const auto basics = countOf("basic");
    loop.advance(1);
    press(ControlPanel::Spin);  // as collect
    EXPECT_EQ(slotModel().currentWin, 0);
    EXPECT_TRUE(panel().winCollected());
    EXPECT_EQ(countOf("basic"), basics) << "spin collected instead of spinning";
    ASSERT_TRUE(settle());
    expectBalanceAsServer("collected");
}

// A slot whose name has no bonus game ends the bonus step by itself, after the
// panel has booked the bonus start: the spin's win stays offered.
struct NoBonusGameFlowTest : BonusFlowTest {
    NoBonusGameFlowTest() {
        slotName = "slotfruit";
        openAs = "slotplain";
    }
};

TEST_F(NoBonusGameFlowTest, TheBonusStepEndsAtOnceAndTheSpinsWinStaysForSpinToCollect) {
    readBalance();
    spin(winAndBonusReels());
    ASSERT_EQ(vp::json::realField(lastSpin, "win"), 20);
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return bonusStepsDone == 1 && panel().button(ControlPanel::Spin)->enabled(); }, 15));
    EXPECT_FALSE(module->hasBonusGame());
    EXPECT_EQ(collects, 1);
    loop.advance(0.5);
    EXPECT_EQ(panel().counterText("winCounter"), "20");
    EXPECT_FALSE(panel().winCollected());
    expectBalanceAsServer("the bonus step over");
    const auto basics = countOf("basic");
    press(ControlPanel::Spin);  // as collect
    EXPECT_EQ(countOf("basic"), basics);
    ASSERT_TRUE(settle());
    expectBalanceAsServer("collected");
}

TEST_F(BonusFlowTest, FivePrizesWonDuringFreeSpinsEndTheGameWithoutASixthPick) {
    spinIntoTheBonus({10, 20, 30, 40, 50});
    for (int i = 0; i < 4; ++i) queueBoard({5, 5, 5, 5, 5});
    slotModel().spinType = "freespin";
    auto game = openBonus();
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(game->picksEnabled());
        tap(*game, round == 1 ? 4 : 0);
        waitForAnswer(*game);
        loop.advance(5.1);
    }
    EXPECT_EQ(collects, 1);
    EXPECT_EQ(slotModel().bonusTotalWin, 70u);
    EXPECT_EQ(slotModel().bonusCurrentStep, 6u);
    EXPECT_EQ(game->headerText(), "YOU WIN 5");  // kept after a free spin's game
    EXPECT_FALSE(game->parent());
    EXPECT_EQ(countOf("bonus"), 5);
}

TEST_F(BonusFlowTest, ClosingTheSlotMidRoundLeavesNothingOfTheGameRunning) {
    spinIntoTheBonus({80, 90, 0, 0, 0});
    auto game = openBonus();
    tap(*game, 1);
    waitForAnswer(*game);
    loop.advance(1.2);
    auto skin = game->skin();
    root->context()->bus().dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_CLOSED));
    EXPECT_FALSE(game->stage());
    const std::string header = skin->getChild<vp::MovieClip>("mcWinText")->getChild<vp::TextField>("tfWin")->text();
    game.reset();
    loop.advance(12);
    EXPECT_EQ(collects, 0);
    EXPECT_EQ(skin->getChild<vp::MovieClip>("mcWinText")->getChild<vp::TextField>("tfWin")->text(), header);
    EXPECT_EQ(countOf("bonus"), 1);
}

}  // namespace
}  // namespace velmar
