// The double-up of a Vampires slot opened from the device build's own document
// root against the stand-in game server.
#include "SlotFlowFixture.h"
#include "modules/base_slot/view/HandCard.h"
#include "modules/common/cards/Card.h"
#include "modules/common/model/vo/CardVO.h"
#include "modules/common/view/DoubleGame.h"
#include "platform/core/Random.h"

namespace velmar {
namespace {

// Five of a kind on the middle row: a win on the first line and nothing else.
devserver::Reels winningReels() { return {{{5, 6, 7, 8, 9}, {4, 4, 4, 4, 4}, {10, 11, 5, 6, 7}}}; }

struct DoubleUpFlowTest : test::SlotFlowTest {
    int dealerCards = 0;
    std::shared_ptr<DoubleGame> game;

    // A winning spin, its win left pending as the sequencer leaves it, and the double-up opened on it.
    void openDoubleUp() {
        spin(winningReels());
        slotModel().currentWin = vp::json::realField(lastSpin, "win");
        ASSERT_GT(slotModel().currentWin, 0);
        bag += module->moduleContext()->bus().addEventListener(SlotEvent::DEALER_CARD_READY, [this](vp::Event&) { ++dealerCards; });
        // As the control panel's double-up button asks for it.
        root->context()->moduleBus().dispatchEvent(SlotEvent(SlotEvent::DOUBLE_GAME_START));
        game = vt::findView<DoubleGame>(module);
        ASSERT_TRUE(game);
        ASSERT_TRUE(module->moduleContext()->mediatorMap().hasMediator(*game));
    }
    void pick(int position) { tap(*game->hand()[position], {0, 120}); }
    // A winning spin, through the sequencer to the panel's offer of the win.
    // The player's spin, whose three of a kind on line 1 wins without an announcement.
    void winPending() {
        readBalance();
        server->game().locked([](auto& g) { g.slotRig().nextReels.push_back({{{5, 6, 7, 8, 9}, {4, 4, 4, 9, 10}, {10, 11, 5, 6, 7}}}); });
        press(ControlPanel::Spin);
        ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return panel().button(ControlPanel::DoubleUp)->enabled(); }, 15));
        ASSERT_GT(slotModel().currentWin, 0);
    }
    // Each button of the panel as "on" / "off" / "hidden", the spin button with its frame.
    std::string buttons() const {
        std::string s;
        for (int b = 0; b < ControlPanel::kButtons; ++b) {
            auto* button = panel().button(ControlPanel::Button(b));
            s += !button->base()->visible() ? "-" : button->enabled() ? "1" : "0";
        }
        return s + "/" + std::to_string(panel().button(ControlPanel::Spin)->baseAs<vp::MovieClip>()->currentFrame());
    }
};

// The panel's double-up and its collect, against the server's own double-up.
TEST_F(DoubleUpFlowTest, AWonStepCollectedThroughThePanelIsCreditedEndToEnd) {
    server->game().locked([](auto& g) { g.slotRig().nextRisks.push_back(devserver::RiskOutcome::Win); });
    winPending();
    const double win = slotModel().currentWin;
    expectBalanceAsServer("the spin's win pending");
    press(ControlPanel::DoubleUp);
    game = vt::findView<DoubleGame>(module);
    ASSERT_TRUE(game);
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return game->dealerCardReady(); }, 10));
    pick(1);
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return game->riskStep() == 2 && game->dealerCardReady(); }, 15));
    EXPECT_EQ(slotModel().currentWin, 2 * win);
    EXPECT_EQ(panel().counterText("winCounter"), vp::json::numberToText(2 * win));
    expectBalanceAsServer("the step won");
    ASSERT_TRUE(panel().button(ControlPanel::Collect)->enabled());
    press(ControlPanel::Collect);
    EXPECT_FALSE(game->parent());
    EXPECT_EQ(slotModel().currentWin, 0);
    EXPECT_EQ(buttons(), "111110-/1") << "the slot buttons are back";
    ASSERT_TRUE(settle());
    expectBalanceAsServer("collected");
    EXPECT_EQ(countOf("risk"), 1);
}

// A double-up that cannot be played (its art is missing) closes at once and
// gives the panel back as it was: the win pending, to collect or to risk.
TEST_F(DoubleUpFlowTest, ADoubleUpThatClosesAtOnceLeavesTheWinPendingOnThePanel) {
    winPending();
    const double win = slotModel().currentWin;
    const std::string offered = buttons();
    EXPECT_EQ(offered.substr(3), "111-/2") << "max bet, spin as collect and double-up on";
    const auto art = model->slotAssetsGroup();
    model->setSlotAssetsGroup(std::make_shared<vp::Sprite>());
    press(ControlPanel::DoubleUp);
    loop.advance(0.1);
    model->setSlotAssetsGroup(art);
    EXPECT_FALSE(vt::findView<DoubleGame>(module));
    EXPECT_EQ(buttons(), offered);
    EXPECT_EQ(slotModel().currentWin, win);
    EXPECT_EQ(panel().counterText("winCounter"), vp::json::numberToText(win));
    press(ControlPanel::Spin);  // as collect
    EXPECT_EQ(slotModel().currentWin, 0);
    ASSERT_TRUE(settle());
    expectBalanceAsServer("collected");
    EXPECT_EQ(countOf("risk"), 0);
}

TEST_F(DoubleUpFlowTest, APickSendsTheRiskAndBooksTheDealerCardAndThePick) {
    openDoubleUp();
    EXPECT_EQ(game->initialWin(), slotModel().currentWin);
    loop.advance(2.1);
    EXPECT_EQ(dealerCards, 1);
    ASSERT_TRUE(slotModel().doubleGameDealerCard && slotModel().doubleGameDealerCard->card);
    EXPECT_EQ(slotModel().doubleGameDealerCard->card->value(), game->dealerCard()->cardData()->card->value());
    pick(2);
    EXPECT_EQ(slotModel().doubleCardSelectedNumber, 2u);
    EXPECT_EQ(sent.back().first, "risk");
}

TEST_F(DoubleUpFlowTest, ThePlayersCollectAfterTheDealerCardRemovesTheGameAndItsHeaderRests) {
    openDoubleUp();
    loop.advance(2.2);
    auto header = game->headerClip();
    // The control panel's collect, on the slot's own bus.
    module->moduleContext()->bus().dispatchEvent(SlotEvent(SlotEvent::DOUBLE_GAME_COLLECT));
    EXPECT_FALSE(game->parent());
    EXPECT_FALSE(module->moduleContext()->mediatorMap().hasMediator(*game));
    loop.advance(6);
    EXPECT_EQ(header->getChild<vp::TextField>("tfWin")->text(), "RISK STEP: 1");
    EXPECT_EQ(header->alpha(), 1);
    EXPECT_EQ(countOf("risk"), 0);

    root->context()->moduleBus().dispatchEvent(SlotEvent(SlotEvent::DOUBLE_GAME_START));
    auto next = vt::findView<DoubleGame>(module);
    ASSERT_TRUE(next && next != game);
    loop.advance(3.1);
    EXPECT_EQ(next->headerText(), "DOUBLE TO $" + vp::json::numberToText(2 * slotModel().currentWin) + "?");
}

TEST_F(DoubleUpFlowTest, ClosingTheSlotWhileTheRiskIsOutLeavesNothingOfTheGameRunning) {
    openDoubleUp();
    loop.advance(3.1);  // the offer is up and blinking
    pick(0);
    auto header = game->headerClip();
    root->context()->bus().dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_CLOSED));
    EXPECT_FALSE(game->stage());
    EXPECT_FALSE(game->dealerCard());
    game.reset();
    const std::string text = header->getChild<vp::TextField>("tfWin")->text();
    const double alpha = header->alpha();
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return countOf("userInfo") > 0; }, 10));
    loop.advance(10);
    EXPECT_EQ(header->getChild<vp::TextField>("tfWin")->text(), text);
    EXPECT_EQ(header->alpha(), alpha);
    EXPECT_EQ(countOf("risk"), 1);
}

TEST_F(DoubleUpFlowTest, ClosingTheSlotBeforeThePickStopsTheDealerDrawAndTheOffer) {
    openDoubleUp();
    loop.advance(1.0);
    auto header = game->headerClip();
    root->context()->bus().dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_CLOSED));
    game.reset();
    loop.advance(10);
    EXPECT_EQ(dealerCards, 0);
    EXPECT_EQ(header->getChild<vp::TextField>("tfWin")->text(), "RISK STEP: 1");
    EXPECT_EQ(header->alpha(), 1);
}

// Win, draw and loss as the server decides them, through the slot's sequencer.
TEST_F(DoubleUpFlowTest, AWinADrawAndALossAreDressedInCardsAndEndTheGame) {
    server->game().locked([](auto& g) {
        for (auto o : {devserver::RiskOutcome::Win, devserver::RiskOutcome::Draw, devserver::RiskOutcome::Lose})
            g.slotRig().nextRisks.push_back(o);
    });
    vp::ScopedRandom seeded(std::make_shared<vp::SeededRandom>(17));  // the dealer's card and the dealt hand
    openDoubleUp();
    const double stake = slotModel().currentWin;
    struct Step {
        int position;
        std::string header;
        double pending;
    };
    const Step steps[] = {{1, "YOU WIN $" + vp::json::numberToText(2 * stake) + "!", 2 * stake},
                          {3, "DRAW", 2 * stake},
                          {0, "LOSE", 0}};
    std::uint32_t step = 1;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.header);
        ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return game->riskStep() == step && game->dealerCardReady(); }, 10));
        const Card dealer = *slotModel().doubleGameDealerCard->card;
        pick(s.position);
        ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return game->headerText() == s.header; }, 10));
        EXPECT_EQ(slotModel().currentWin, s.pending);
        const Card picked = *game->hand()[s.position]->cardData()->card;
        const auto rank = [](std::uint32_t v) { return v == 1 ? 14u : v; };
        if (s.header == "DRAW") EXPECT_EQ(picked.value(), dealer.value());
        else if (s.pending > 0) EXPECT_GT(rank(picked.value()), rank(dealer.value()));
        else EXPECT_LT(rank(picked.value()), rank(dealer.value()));
        if (step == 1) {
            loop.advance(1.2);  // every card lies flat
            saveStage("double_up_flow_stage");
        }
        ++step;
    }
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return !game->parent(); }, 10));
    EXPECT_EQ(slotModel().currentWin, 0);
    EXPECT_EQ(countOf("risk"), 3);
}

}  // namespace
}  // namespace velmar
