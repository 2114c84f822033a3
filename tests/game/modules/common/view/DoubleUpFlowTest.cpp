// The double-up of a Vampires slot opened from the device build's own document
// root against the stand-in game server.
#include "SlotFlowFixture.h"
#include "modules/base_slot/view/HandCard.h"
#include "modules/common/cards/Card.h"
#include "modules/common/model/vo/CardVO.h"
#include "modules/common/view/DoubleGame.h"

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
        taps += module->moduleContext()->bus().addEventListener(SlotEvent::DEALER_CARD_READY, [this](vp::Event&) { ++dealerCards; });
        game = std::make_shared<DoubleGame>();
        module->addChild(game);
        ASSERT_TRUE(module->moduleContext()->mediatorMap().hasMediator(*game));
    }
    void pick(int position) { tap(*game->hand()[position], {0, 120}); }
};

TEST_F(DoubleUpFlowTest, APickSendsTheRiskAndBooksTheDealerCardAndThePick) {
    openDoubleUp();
    EXPECT_EQ(game->initialWin(), slotModel().currentWin);
    loop.advance(2.1);
    EXPECT_EQ(dealerCards, 1);
    ASSERT_TRUE(slotModel().doubleGameDealerCard && slotModel().doubleGameDealerCard->card);
    EXPECT_EQ(slotModel().doubleGameDealerCard->card->value(), game->dealerCard()->cardData()->card->value());
    pick(2);
    EXPECT_EQ(slotModel().doubleCardSelectedNumber, 2u);
    EXPECT_EQ(requests.back(), "risk");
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

}  // namespace
}  // namespace velmar
