/*
 * Drives the double-up view on a stage of its own, with a hand-moved clock and results made up by
 * the test in place of the server's. The fixture opens a game at a stake of 250, and its listeners
 * record the picks, the dealer cards, the shown results and the collects that the game reports. A
 * step runs in a fixed order: the cards are dealt, the dealer card shows at 2 s, a pick is tapped,
 * setReslt brings the outcome, and dealDoubleGameNextRound moves on or closes the game. The last
 * tests check the dealer's odds by sampling and a finished win against a golden picture.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "SlotArtFixture.h"
#include "support/Golden.h"
#include "modules/base_slot/view/DoubleCard.h"
#include "modules/base_slot/view/HandCard.h"
#include "modules/common/cards/Card.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/events/SpinResultEvent.h"
#include "modules/common/model/vo/CardVO.h"
#include "modules/common/model/vo/DoubleGameResultVO.h"
#include "modules/common/view/DoubleGame.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/display/InputRouter.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace velmar {
namespace {

std::shared_ptr<CardVO> vo(std::uint32_t value, std::uint32_t suit) {
    return std::make_shared<CardVO>(std::make_shared<Card>(value, suit));
}

// Builds an answer for setReslt. A result of 0 is a loss and gets a 2 as the picked card; other
// results get value 1, the ace. The hand holds three cards, one for each place the player did not
// pick, with the distinct values 4, 5 and 6 so that a test can tell where each one lands.
std::shared_ptr<DoubleGameResultVO> outcome(std::uint32_t result, bool draw, std::uint32_t picked) {
    auto r = std::make_shared<DoubleGameResultVO>();
    r->result = result;
    r->isDraw = draw;
    r->userCardSelectedIndex = picked;
    r->selectedCard = vo(result == 0 ? 2 : 1, 2);
    r->hand = {vo(4, 0), vo(5, 1), vo(6, 3)};
    return r;
}

// Gives an empty string while the card has no face clip yet, so a check on it fails plainly
// instead of reading through null.
std::string faceText(const std::shared_ptr<HandCard>& c) {
    return c->face()->face() ? c->face()->face()->getChild<vp::TextField>("tfCardName")->text() : "";
}

struct DoubleGameTest : ::testing::Test {
    // Time moves only through advance(), so the delays below are exact. Declared first, the loop
    // is destroyed last, after the game and the stage.
    vp::ManualLoop loop;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    vp::InputRouter input{*stage};
    vp::MoviePtr assets = test::loadSlotMovie("slotvampires", "assets");
    std::shared_ptr<DoubleGame> game;
    std::vector<vp::Json> picks;
    std::vector<std::shared_ptr<Card>> dealt;
    int shown = 0, collects = 0;

    void SetUp() override {
        AssetGetter::clearBitmapCache();
        open(250);
    }
    void TearDown() override {
        // The pointer is empty when a test has closed its game and let it go.
        if (game) game->destroy();
    }
    // Can be called again within a test, once the old game is destroyed and off the stage. The
    // listeners go on before initInstance, so an event sent while it runs would be counted too.
    void open(double win) {
        game = std::make_shared<DoubleGame>();
        (void)game->addEventListener(SlotEvent::HAND_RESULT,
                               [this](vp::Event& e) { picks.push_back(*static_cast<SlotEvent&>(e).eventData.json()); });
        (void)game->addEventListener(SlotEvent::DEALER_CARD_READY,
                               [this](vp::Event& e) { dealt.push_back(static_cast<SlotEvent&>(e).eventData.record<Card>()); });
        (void)game->addEventListener(SpinResultEvent::SHOW_DOUBLE_GAME_RESULT_COMPLETE, [this](vp::Event&) { ++shown; });
        (void)game->addEventListener(SlotEvent::DOUBLE_GAME_COLLECT, [this](vp::Event&) { ++collects; });
        stage->addChild(game);
        ASSERT_TRUE(game->initInstance(win, assets->root()));
    }
    // Position is the place in the hand, from 0. The point is taken through the card's own
    // coordinates, so the tap follows the card wherever the deal has moved it.
    void tap(int position) {
        const auto& c = game->hand()[position];
        const vp::Point p = c->localToGlobal({0, 120});
        input.pointerDown(p.x, p.y);
        input.pointerUp(p.x, p.y);
    }
    double headerAlpha() { return game->headerClip()->alpha(); }
    // From the step's start: dealer at 2 s, pick at 2.1 s, answer, result shown, next step.
    void playStep(std::shared_ptr<DoubleGameResultVO> r, int position) {
        loop.advance(2.1);
        tap(position);
        // Replaces the index given to outcome(), so the answer always names the card that was
        // tapped.
        r->userCardSelectedIndex = position;
        game->setReslt(r);
        loop.advance(3.5 + 1.0 / 30);
        game->dealDoubleGameNextRound();
    }
};

TEST_F(DoubleGameTest, DealsTheStepThenShowsTheDealerCardAndTheOffer) {
    EXPECT_EQ(game->headerText(), "RISK STEP: 1");
    EXPECT_EQ(game->getChildIndex(game->skin().get()), 0);
    EXPECT_EQ(game->hand()[0]->x(), 337);
    EXPECT_EQ(game->hand()[3]->x(), 120);
    EXPECT_FALSE(game->dealerCard()->isFaceUp());
    loop.advance(1.5 + 1.0 / 30);
    // The cards end 185 apart, at 337, 522, 707 and 892.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(game->hand()[i]->x(), 337 + 185 * i);
    EXPECT_EQ(game->hand()[3]->y(), 296);

    loop.advance(0.5);  // t = 2: the dealer card
    ASSERT_EQ(dealt.size(), 1u);
    EXPECT_GE(dealt[0]->value(), 3u);
    EXPECT_LE(dealt[0]->value(), 12u);
    EXPECT_EQ(game->dealerCard()->cardData()->card->value(), dealt[0]->value());
    EXPECT_TRUE(game->dealerCardReady());
    loop.advance(0.5);  // t = 2.5
    EXPECT_EQ(game->headerText(), "DOUBLE TO $500?");
    loop.advance(0.45);  // the blink starts 0.4 s later
    EXPECT_LT(headerAlpha(), 1);
    loop.advance(2.0);  // t = 4.95: the swap
    EXPECT_EQ(game->headerText(), "OR COLLECT WIN?");
    loop.advance(2.1);
    EXPECT_EQ(game->headerText(), "DOUBLE TO $500?");
    EXPECT_TRUE(game->dealerCard()->isFaceUp());
}

TEST_F(DoubleGameTest, APickCountsOnlyOnceTheDealerCardShows) {
    loop.advance(1.9);
    tap(1);
    EXPECT_TRUE(picks.empty());
    loop.advance(0.2);
    // Only the first of these two taps may be reported, since a step takes one pick.
    tap(2);
    tap(3);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0], (vp::Json{{"index", 2}, {"step", 1}}));
    EXPECT_FALSE(game->dealerCardReady());
    loop.advance(5);  // the offer, the blink and the swap never come
    EXPECT_EQ(game->headerText(), "");
    EXPECT_EQ(headerAlpha(), 1);
}

TEST_F(DoubleGameTest, AResultFlipsThePickThenTheOthersAndTellsTheOutcome) {
    struct Row {
        std::uint32_t result;
        bool draw;
        const char* header;
    };
    // The stake is 250, so a win pays 500 and a draw hands back 250. Each row plays on a freshly
    // opened game.
    for (const Row& r : {Row{500, false, "YOU WIN $500!"}, Row{250, true, "DRAW"}, Row{0, false, "LOSE"}}) {
        SCOPED_TRACE(r.header);
        loop.advance(2.1);
        tap(1);
        auto result = outcome(r.result, r.draw, 1);
        game->setReslt(result);
        for (const auto& c : game->hand()) EXPECT_FALSE(c->mouseEnabled());
        // The picked card gets its face as soon as the answer arrives, though it is turned over
        // only later.
        EXPECT_EQ(game->hand()[1]->face()->face() != nullptr, true);
        // The other places, in order, get the hand's cards from its end.
        EXPECT_EQ(faceText(game->hand()[0]), "6");
        EXPECT_EQ(faceText(game->hand()[2]), "5");
        EXPECT_EQ(faceText(game->hand()[3]), "4");
        loop.advance(1.5);
        // At 1.5 s the pick may be in mid-flip but must not have finished.
        EXPECT_FALSE(game->hand()[1]->isFaceUp() && !game->hand()[1]->isFlipping());
        EXPECT_FALSE(game->hand()[0]->isFaceUp());
        loop.advance(0.55);  // r + 2
        EXPECT_EQ(game->headerText(), r.header);
        EXPECT_TRUE(game->hand()[1]->isFaceUp());
        EXPECT_EQ(shown, 0);
        loop.advance(1.5);
        EXPECT_EQ(shown, 1);
        for (int i : {0, 2, 3}) EXPECT_TRUE(game->hand()[i]->isFaceUp());
        // The count is set back because the next row's game adds to the same counter.
        shown = 0;
        game->destroy();
        stage->removeChild(game);
        open(250);
    }
}

TEST_F(DoubleGameTest, WinsAndDrawsDealTheNextStepWithTheNewStakeAndALossCloses) {
    playStep(outcome(500, false, 0), 0);
    loop.advance(0.9);  // the cards fly off
    EXPECT_LT(game->dealerCard()->x(), 0);
    EXPECT_LT(game->hand()[3]->y(), 0);
    loop.advance(0.15);
    EXPECT_EQ(game->riskStep(), 2u);
    EXPECT_EQ(game->headerText(), "RISK STEP: 2");
    EXPECT_FALSE(game->dealerCard()->isFaceUp());
    loop.advance(2.5);
    EXPECT_EQ(game->headerText(), "DOUBLE TO $1000?");

    // A draw keeps the stake: it stands at 500 after the win, so the offer is $1000 both before
    // and after this step.
    auto draw = outcome(500, true, 0);
    tap(3);
    draw->userCardSelectedIndex = 3;
    game->setReslt(draw);
    loop.advance(3.6);
    game->dealDoubleGameNextRound();
    loop.advance(1.05);
    EXPECT_EQ(game->riskStep(), 3u);
    loop.advance(2.5);
    EXPECT_EQ(game->headerText(), "DOUBLE TO $1000?");

    tap(0);
    game->setReslt(outcome(0, false, 0));
    loop.advance(3.6);
    game->dealDoubleGameNextRound();
    loop.advance(0.4);
    // A loss deals no further step; the game asks for the collect about half a second later and
    // lets its dealer card go.
    EXPECT_EQ(collects, 0);
    loop.advance(0.15);
    EXPECT_EQ(collects, 1);
    EXPECT_FALSE(game->dealerCard());
    EXPECT_EQ(picks.size(), 3u);
    EXPECT_EQ(picks[2]["step"], 3);
}

TEST_F(DoubleGameTest, AGameClosedMidBlinkLeavesNothingRunningAndTheNextStartsVisible) {
    // The offer comes at 2.5 s and the blink 0.4 s after it, so 3.05 s is 0.15 s into the blink.
    loop.advance(3.05);  // in the blink's hidden half
    ASSERT_LT(headerAlpha(), 0.5);
    const std::string header = game->headerText();
    // Holding the clip keeps it readable after the game is gone, to show that no leftover timer
    // changes its text or alpha.
    const auto clip = game->headerClip();
    game->destroy();
    stage->removeChild(game);
    game.reset();
    loop.advance(10);
    EXPECT_EQ(clip->getChild<vp::TextField>("tfWin")->text(), header);
    EXPECT_LT(clip->alpha(), 0.5);
    EXPECT_EQ(dealt.size(), 1u);

    open(100);
    EXPECT_EQ(headerAlpha(), 1);
    EXPECT_EQ(game->headerText(), "RISK STEP: 1");
    loop.advance(2.5);
    EXPECT_EQ(game->headerText(), "DOUBLE TO $200?");
}

TEST(DoubleGameDealer, DealerValuesFollowTheWeightList) {
    vp::ScopedRandom seeded(std::make_shared<vp::SeededRandom>(5));
    std::map<std::uint32_t, int> counts;
    // With 26000 draws, a weight of 1 in 26 comes to about 1000. So 3, 4 and 12 weigh 1, 5 weighs
    // 2, 6 weighs 3, and 7 to 10 weigh 4 each. The fixed seed makes the counts repeat from run to
    // run.
    const int n = 26000;
    for (int i = 0; i < n; ++i) {
        Card c = DoubleGame::drawDealerCard();
        ++counts[c.value()];
        ASSERT_LE(c.suit(), 3u);
    }
    // count() is used here because indexing the map would insert the missing value.
    for (std::uint32_t never : {0u, 1u, 2u, 13u}) EXPECT_EQ(counts.count(never), 0u);
    for (std::uint32_t v : {7u, 8u, 9u, 10u}) EXPECT_NEAR(counts[v], 4000, 300);
    for (std::uint32_t v : {3u, 4u, 12u}) EXPECT_NEAR(counts[v], 1000, 150);
    EXPECT_NEAR(counts[5], 2000, 200);
    EXPECT_NEAR(counts[6], 3000, 250);
}

}  // namespace
}  // namespace velmar

namespace velmar {
namespace {

TEST_F(DoubleGameTest, TheOutcomeLooksLikeTheGame) {
    vp::ScopedRandom seeded(std::make_shared<vp::ScriptedRandom>(std::vector<double>{0.5, 0.3}));
    // The game from SetUp is replaced so that the one pictured is opened with the scripted numbers
    // in place. They must stay in force past 2 s, when the dealer card is drawn.
    game->destroy();
    stage->removeChild(game);
    open(250);  // the dealer card drawn from the scripted numbers: a Eight of Diamonds
    loop.advance(2.1);
    tap(2);
    auto win = outcome(500, false, 2);
    win->selectedCard = vo(12, 3);
    // Dealt from the end to the free places 0, 1 and 3, these give 7, 13 and 3 around the picked
    // 12.
    win->hand = {vo(3, 2), vo(13, 1), vo(7, 0)};
    game->setReslt(win);
    loop.advance(3.1);
    EXPECT_EQ(game->headerText(), "YOU WIN $500!");
    EXPECT_TRUE(vt::matchesGolden(vt::renderScene(*game, 1024, 768), "double_up_win"));
}

}  // namespace
}  // namespace velmar
