/*
 * Tests the New Year bonus game, where the look of a won item depends on the round and a row of
 * five gifts records the rounds won. Answers are supplied by hand and the loop is advanced to the
 * reveal or to the next round. A gift belongs to a round and not to an item, so picking any item
 * in round 3 marks gift 3.
 */
#include "../BonusViewFixture.h"
#include "modules/common/view/newyear/NewYearBonusGame.h"

namespace velmar {
namespace {

struct NewYearBonusGameTest : test::BonusViewTest<NewYearBonusGame> {
    NewYearBonusGameTest() : BonusViewTest("slotnewyear") {}

    int gift(int n) { return skinChild("mcGift" + std::to_string(n))->currentFrame(); }
    std::vector<int> gifts() {
        std::vector<int> g;
        for (int n = 1; n <= 5; ++n) g.push_back(gift(n));
        return g;
    }
};

TEST_F(NewYearBonusGameTest, ItemsStandInAnArchAndGiftsStartUnmarked) {
    // Y grows downwards, so the middle item with the smallest y, 446, is the top of the arch.
    const double at[5][2] = {{100, 495}, {260, 461}, {435, 446}, {612, 461}, {779, 504}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(view->items()[i]->x(), at[i][0]);
        EXPECT_EQ(view->items()[i]->y(), at[i][1]);
        EXPECT_EQ(itemFrame(i), 1);
    }
    EXPECT_EQ(gifts(), (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST_F(NewYearBonusGameTest, AWonItemShowsItsRoundsLookAndMarksTheRoundsGiftAtOnce) {
    winRound(10);
    winRound(20, 1);
    EXPECT_EQ(gifts(), (std::vector<int>{2, 2, 1, 1, 1}));
    tap(2);
    answer(30, {40, 0, 30, 0, 0}, 3);  // round 3
    // The won look is the round plus 2: frame 5 in round 3, 6 in round 4, and 3 in round 1 as the
    // losing test shows.
    EXPECT_EQ(itemFrame(2), 5);
    EXPECT_EQ(gift(3), 2);
    loop.advance(2.1);
    EXPECT_EQ(itemFrame(0), 5);  // the same won look at the reveal
    // A prize of 0 shows frame 8 in any round tested here, for a revealed item as for a picked
    // one.
    EXPECT_EQ(itemFrame(1), 8);
    loop.advance(3);
    tap(0);
    answer(5, {5, 7, 0, 0, 0}, 1);  // round 4
    EXPECT_EQ(itemFrame(0), 6);
    loop.advance(2.1);
    EXPECT_EQ(itemFrame(1), 6);
}

TEST_F(NewYearBonusGameTest, ALosingPickShowsFrameEightAndNoNoPrizeMark) {
    tap(1);
    answer(0, {0, 0, 90, 0, 0}, 2);
    EXPECT_EQ(itemFrame(1), 8);
    EXPECT_EQ(gifts(), (std::vector<int>{1, 1, 1, 1, 1}));
    loop.advance(1.5 + 1.0 / 60);
    EXPECT_EQ(view->headerText(), "GAME OVER");
    loop.advance(1);
    // Items 2, 4 and 5 hold nothing, yet no mark appears; frame 8 alone tells the player.
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(noPrizeShown(n)) << n;
    EXPECT_EQ(itemFrame(0), 8);
    EXPECT_EQ(itemFrame(2), 3);
    EXPECT_EQ(panelText(3), "90");
}

TEST_F(NewYearBonusGameTest, FiveWinsMarkEveryGiftAndTheNextGameStartsAfresh) {
    for (int r = 0; r < 4; ++r) winRound(10);
    tap(3);
    answer(100, {0, 0, 0, 100, 0}, 4);
    // The fifth gift is marked at the answer, so it does not depend on a further round starting.
    EXPECT_EQ(gifts(), (std::vector<int>{2, 2, 2, 2, 2}));
    loop.advance(2.1);
    EXPECT_EQ(view->headerText(), "YOU WIN 100");
    loop.advance(10);
    EXPECT_EQ(view->headerText(), "YOU WIN 100");
    view->resetAssets();
    close();
    view = open();
    EXPECT_EQ(gifts(), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(view->headerText(), "BONUS ROUND 1");
}

TEST_F(NewYearBonusGameTest, TheFirstPickLooksLikeTheGame) {
    tap(2);
    answer(80, {20, 0, 80, 40, 0}, 3);
    loop.advance(3);
    EXPECT_TRUE(looksLike("bonus_newyear_first_pick"));
}

}  // namespace
}  // namespace velmar
