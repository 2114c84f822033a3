/*
 * Checks how the Dolphin bonus view shows its results: an item goes to a still frame, 3 for a
 * prize and 4 for nothing, and stars record the rounds won. The picked item changes with the
 * answer, the others about two seconds later, and the next round puts them back on frame 1 after
 * five. The waits within a test add up, so a check depends on the time advanced before it.
 */
#include <gtest/gtest.h>

#include "../BonusViewFixture.h"
#include "modules/common/view/ThemedBonusItem.h"
#include "modules/common/view/dolphin/DolphinBonusGame.h"
#include "support/Golden.h"

namespace velmar {
namespace {

struct DolphinBonusGameTest : test::BonusViewTest<DolphinBonusGame> {
    DolphinBonusGameTest() : BonusViewTest("slotdolphin") {}
    int starFrame(int n) { return skinChild("star" + std::to_string(n) + "_mc")->currentFrame(); }
};

TEST_F(DolphinBonusGameTest, ResultsAreStillFramesKeptUntilTheNextRound) {
    tap(2);
    answer(120, {0, 60, 120, 0, 0}, 3);
    EXPECT_EQ(itemFrame(2), 3);
    EXPECT_FALSE(view->items()[2]->_skin->isPlaying());
    EXPECT_EQ(itemFrame(1), 1);  // the others wait for the reveal
    loop.advance(2.05);
    EXPECT_EQ(itemFrame(1), 3);
    EXPECT_EQ(itemFrame(0), 4);
    EXPECT_EQ(itemFrame(4), 4);
    // 2.05 + 2.9 = 4.95 s after the answer, just before the next round clears the frames.
    loop.advance(2.9);
    EXPECT_EQ(itemFrame(2), 3);
    EXPECT_EQ(itemFrame(0), 4);
    loop.advance(0.1);  // t + 5: the next round
    for (int i = 0; i < 5; ++i) EXPECT_EQ(itemFrame(i), 1);
}

TEST_F(DolphinBonusGameTest, StarsMarkTheRoundsWonAndTheFifthPrizeMarksNone) {
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(starFrame(n), 1);
    for (int round = 1; round <= 4; ++round) winRound(10 * round, round % 5);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(starFrame(n), 2);
    // Four wins have moved stars 1 to 4 to frame 2; star 5 stays on frame 1 even after the fifth
    // prize, as the check twenty seconds on confirms.
    EXPECT_EQ(starFrame(5), 1);
    EXPECT_EQ(view->headerText(), "FINAL ROUND");
    tap(4);
    answer(50, {0, 0, 0, 0, 50}, 5);
    loop.advance(20);
    EXPECT_EQ(starFrame(5), 1);
    EXPECT_EQ(view->headerText(), "YOU WIN 50");

    close();
    view = open();
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(starFrame(n), 1);
}

TEST_F(DolphinBonusGameTest, TheFirstPickLooksLikeTheGame) {
    tap(1);
    answer(250, {0, 250, 40, 0, 90}, 2);
    loop.advance(3);
    EXPECT_TRUE(vt::matchesGolden(vt::renderScene(*view, 1024, 768), "bonus_dolphin_first_pick"));
}

}  // namespace
}  // namespace velmar
