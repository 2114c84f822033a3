/*
 * Checks the Farm bonus view against the clock: a round starts with staggered intros, takes picks
 * after 1.5 s, re-checks the pointer item by item, and gives way to the next round five seconds
 * after a winning answer. An item's label tells its state, such as start, over or win, while the
 * frame of its skin follows the round. The progress clip starts on frame 1 and moves one frame per
 * win. Because the waits add up, inserting one shifts the checks that follow it in the same test.
 */
#include <gtest/gtest.h>

#include "../BonusViewFixture.h"
#include "modules/common/view/farm/FarmBonusGame.h"
#include "modules/common/view/farm/FarmBonusItem.h"
#include "platform/core/Random.h"
#include "support/Golden.h"

namespace velmar {
namespace {

struct FarmBonusGameTest : test::BonusViewTest<FarmBonusGame> {
    FarmBonusGameTest() : BonusViewTest("slotfarm") {}
    std::string state(int i) { return view->item(i)->roundSkin()->currentLabel(); }
    int progressFrame() { return skinChild("bonusProgress")->currentFrame(); }
    void openPicks() { loop.advance(1.5); }
};

TEST_F(FarmBonusGameTest, EveryRoundOpensWithStaggeredIntrosAndPicksAfterASecondAndAHalf) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(view->item(i)->_skin->currentFrame(), 1);
        EXPECT_EQ(state(i), "start");
        EXPECT_FALSE(view->item(i)->stateSkin()->isPlaying());
    }
    EXPECT_EQ(view->headerText(), "BONUS ROUND 1");
    loop.advance(0.05);
    EXPECT_TRUE(view->item(0)->stateSkin()->isPlaying());
    EXPECT_FALSE(view->item(1)->stateSkin()->isPlaying());
    loop.advance(0.3);
    EXPECT_TRUE(view->item(1)->stateSkin()->isPlaying());
    EXPECT_FALSE(view->item(4)->stateSkin()->isPlaying());

    tap(2);  // too early
    EXPECT_TRUE(picks.empty());
    EXPECT_EQ(state(2), "start");
    loop.advance(0.7);  // 1.05 s
    EXPECT_EQ(view->headerText(), "TOTAL WIN: 0");
    loop.advance(0.5);  // 1.55 s
    EXPECT_TRUE(view->picksEnabled());
    loop.advance(1.9);  // 3.45 s: the cycle's first turn
    EXPECT_EQ(view->headerText(), "BONUS ROUND 1");
}

TEST_F(FarmBonusGameTest, TheHoverReCheckFollowsThePointerButNeverReplacesAPick) {
    pointAt(pickPoint(2));
    // The re-checks run from item 5 down to item 1, 0.2 s apart, so item 3's turn comes between
    // 2.05 and 2.15 s.
    loop.advance(2.05);
    EXPECT_EQ(state(2), "start");
    loop.advance(0.1);  // 2.15 s: item 3's re-check
    EXPECT_EQ(state(2), "over");
    EXPECT_EQ(state(4), "idle");  // item 5 at 1.7 s
    EXPECT_EQ(state(0), "start");  // item 1 waits until 2.5 s

    close();
    view = open();
    openPicks();
    tap(0);
    // The answer comes 1.5 + 0.5 = 2 s into the round, so item 1's re-check is still ahead, with
    // the pointer resting on the item; it must leave the win alone.
    loop.advance(0.5);
    answer(30, {30, 0, 0, 0, 0}, 1);
    EXPECT_EQ(state(0), "win");
    loop.advance(0.6);  // past item 1's re-check at 2.5 s
    EXPECT_EQ(state(0), "win");
    EXPECT_EQ(state(1), "start");  // its re-check at 2.3 s came after the pick
    loop.advance(1.5);  // the reveal
    EXPECT_EQ(state(1), "loose");
}

TEST_F(FarmBonusGameTest, TheProgressCountsTheRoundsWonAndTheNextGameStartsAfresh) {
    EXPECT_EQ(progressFrame(), 1);
    for (int round = 1; round <= 3; ++round) {
        openPicks();
        tap(1);
        answer(10, {0, 10, 0, 0, 0}, 2);
        loop.advance(1.05);
        EXPECT_EQ(progressFrame(), round + 1);
        // 1.05 + 3.95 = 5 s completes the round, so the skin is already on the next round's frame:
        // 2 after the first.
        loop.advance(3.95);
        EXPECT_EQ(view->item(0)->_skin->currentFrame(), round + 1);  // each round's own look
    }
    openPicks();
    tap(4);
    answer(0, {0, 0, 0, 0, 0}, 5);
    loop.advance(4);
    EXPECT_EQ(progressFrame(), 4);
    EXPECT_EQ(view->headerText(), "GAME OVER");

    view->resetAssets();  // the collect's reset
    close();
    view = open();
    EXPECT_EQ(progressFrame(), 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(view->item(i)->_skin->currentFrame(), 1);
        EXPECT_EQ(state(i), "start");
    }
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(panel(n)->alpha(), 0);
    openPicks();
    picks.clear();
    tap(3);
    EXPECT_EQ(picks, std::vector<std::uint32_t>{3});  // the old game's wrappers no longer listen
}

TEST_F(FarmBonusGameTest, TheFirstPickLooksLikeTheGame) {
    vp::ScopedRandom seeded(std::make_shared<vp::SeededRandom>(3));
    // The view already open was built before the seed was set, so it is opened again to make its
    // random choices repeatable.
    close();
    view = open();
    openPicks();
    tap(2);
    answer(120, {40, 0, 120, 0, 60}, 3);
    loop.advance(3);
    EXPECT_TRUE(vt::matchesGolden(vt::renderScene(*view, 1024, 768), "bonus_farm_first_pick"));
}

}  // namespace
}  // namespace velmar
