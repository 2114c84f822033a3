/*
 * Checks the Fruit bonus view, whose items are cards that lie face down and turn over in 3D. The
 * picked card turns with the answer and the other four two seconds later; a card without a prize
 * shows Collect and the rest show different fruits. Five seconds after a win new card objects are
 * dealt, except after the fifth, so a pointer taken before then refers to an old card. Taps count
 * cards from zero, the answer and the prize panels from one.
 */
#include <gtest/gtest.h>

#include <set>

#include "../BonusViewFixture.h"
#include "modules/common/cards/BonusCardName.h"
#include "modules/common/view/fruit/FruitBonusCard.h"
#include "modules/common/view/fruit/FruitBonusGame.h"
#include "platform/core/Random.h"
#include "support/Golden.h"

namespace velmar {
namespace {

struct FruitBonusGameTest : test::BonusViewTest<FruitBonusGame> {
    FruitBonusGameTest() : BonusViewTest("slotfruit") {}
    std::string face(int i) { return view->card(i)->faceId(); }
};

TEST_F(FruitBonusGameTest, CardsStandFaceDownAboveTheTitleAndTheSkin) {
    const vp::Point places[5] = {{56, 280}, {240, 360}, {426, 280}, {610, 360}, {796, 280}};
    ASSERT_TRUE(view->title());
    EXPECT_EQ(view->title()->parent(), view.get());
    EXPECT_EQ(view->title()->x(), 228.5);
    for (int i = 0; i < 5; ++i) {
        auto card = view->card(i);
        EXPECT_EQ(card->parent(), view.get());
        EXPECT_GT(view->getChildIndex(card.get()), view->getChildIndex(view->title().get()));
        EXPECT_EQ(card->x(), places[i].x);
        EXPECT_EQ(card->y(), places[i].y);
        EXPECT_EQ(card->projectionCenter().x, places[i].x);  // its own perspective, from its place
        // The projection centre lies 123 below the card's y, so the first card, at y 280, has it
        // at 403.
        EXPECT_EQ(card->projectionCenter().y, places[i].y + 123);
        EXPECT_FALSE(card->isFaceUp());
        EXPECT_EQ(panel(i + 1)->alpha(), 0);
    }
}

TEST_F(FruitBonusGameTest, FacesFollowTheAnswerWithEachFruitOncePerRound) {
    struct Case {
        double result;
        std::vector<double> prizes;
        std::uint32_t picked;
    };
    const Case cases[] = {
        {0, {0, 100, 0, 300, 50}, 1},        // a zero: Collect for the pick and the other zeros
        {40, {40, 10, 20, 30, 50}, 3},      // prizes behind all five: five different fruits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        tap(c.picked - 1);
        answer(c.result, c.prizes, c.picked);
        // The others start at 2 s and take 1 s to turn, so 3.05 s finds every card face up.
        loop.advance(3.05);
        std::set<std::string> fruits;
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(view->card(i)->isFaceUp());
            if (c.prizes[i] == 0) {
                EXPECT_EQ(face(i), BonusCardName::COLLECT_BONUS);
            } else {
                EXPECT_NE(face(i), BonusCardName::COLLECT_BONUS);
                fruits.insert(face(i));
            }
        }
        // A set drops repeats, so its size equals the number of prizes only if no fruit came
        // twice: 3 in the first case, 5 in the second.
        EXPECT_EQ(fruits.size(), static_cast<std::size_t>(std::count_if(c.prizes.begin(), c.prizes.end(), [](double p) { return p != 0; })));
        close();
        view = open();
    }
}

TEST_F(FruitBonusGameTest, TheFlipTurnsEdgeOnAtHalfASecondAndLiesFlatAfterOne) {
    tap(2);
    auto card = view->card(2);
    answer(70, {0, 0, 70, 0, 0}, 3);
    loop.advance(0.25);
    EXPECT_TRUE(card->is3D());
    EXPECT_GT(card->rotationY(), 0);  // the back ease leans it the other way first
    // 0.45 s: the card is close to edge-on and still carries its back.
    loop.advance(0.2);
    EXPECT_LT(card->rotationY(), -30);
    EXPECT_EQ(card->back()->parent(), card.get());
    loop.advance(0.1);  // past the midpoint: the face is on
    EXPECT_FALSE(card->back()->parent());
    EXPECT_TRUE(card->isFaceUp());
    EXPECT_GT(card->rotationY(), 0);
    // 1.05 s: the turn is over, so the card is flat again at its own x.
    loop.advance(0.5);
    EXPECT_FALSE(card->is3D());
    EXPECT_EQ(card->x(), 426);
    EXPECT_FALSE(view->card(0)->isFaceUp());  // the others turn at t + 2
    loop.advance(1.2);
    EXPECT_TRUE(view->card(0)->is3D());
}

TEST_F(FruitBonusGameTest, EachRoundDealsNewCardsUntilTheFifthPrize) {
    tap(0);
    // Keeps hold of the old card, since card(0) returns the new one once the next round is dealt.
    auto turned = view->card(0);
    answer(90, {90, 0, 0, 0, 0}, 1);
    loop.advance(4.9);
    tap(0);  // a turned card cannot be picked again
    EXPECT_EQ(picks.size(), 1u);
    loop.advance(0.1);
    EXPECT_FALSE(turned->parent());
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(view->card(i)->isFaceUp());
        EXPECT_EQ(view->card(i)->parent(), view.get());
    }
    EXPECT_EQ(view->card(0)->x(), 56);
    EXPECT_EQ(view->title()->parent(), view.get());
    EXPECT_EQ(view->headerText(), "BONUS ROUND 2");
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(panel(n)->alpha(), 0);

    // Three more wins, rounds 2 to 4, lead to the fifth and last one.
    for (int round = 2; round <= 4; ++round) winRound(10);
    EXPECT_EQ(view->headerText(), "FINAL ROUND");
    tap(4);
    auto last = view->card(4);
    answer(5, {0, 0, 0, 0, 5}, 5);
    // Long past the five seconds at which the earlier rounds dealt again.
    loop.advance(20);
    EXPECT_EQ(view->card(4), last);  // no cards come back after the fifth prize
    EXPECT_TRUE(last->isFaceUp());

    close();
    view = open();  // the next game starts clean although nothing was reset
    EXPECT_EQ(view->headerText(), "BONUS ROUND 1");
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(view->card(i)->isFaceUp());
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(panel(n)->alpha(), 0);
}

TEST_F(FruitBonusGameTest, TheFirstPickLooksLikeTheGame) {
    // The seed is in place before the tap, so what is drawn at random from here on repeats from
    // run to run and the picture can be compared.
    vp::ScopedRandom seeded(std::make_shared<vp::SeededRandom>(7));
    tap(1);
    answer(200, {0, 200, 80, 0, 30}, 2);
    loop.advance(3.1);
    EXPECT_TRUE(vt::matchesGolden(vt::renderScene(*view, 1024, 768), "bonus_fruit_first_pick"));
}

}  // namespace
}  // namespace velmar
