/*
 * Tests the jungle bonus game, in which a monkey moves to the tapped liana and acts out the result
 * there. Unlike items placed inside the skin, the lianas are children of the view and lie beneath
 * the skin, so taps have to pass through it. The monkey lies above the skin and blocks taps. Its x
 * is the liana's x minus 10, for example 782 - 10 = 772 on the fifth liana, where it waits at the
 * start of a round.
 */
#include "../BonusViewFixture.h"
#include "modules/common/view/jungle/JungleBonusGame.h"
#include "modules/common/view/jungle/JungleBonusMonkey.h"

namespace velmar {
namespace {

struct JungleBonusGameTest : test::BonusViewTest<JungleBonusGame> {
    JungleBonusGameTest() : BonusViewTest("slotjungle") {}
    double monkeyX() { return view->monkey()->x(); }
    const std::shared_ptr<vp::MovieClip>& monkeyClip() { return view->monkey()->skin(); }
};

TEST_F(JungleBonusGameTest, LianasHangBeneathTheSkinAndTheMonkeySitsAboveOnTheFifth) {
    const int skinAt = view->getChildIndex(view->skin());
    const double xs[5] = {156, 312, 469, 625, 782};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(view->items()[i]->parent(), view.get());
        // Indices 0 to 4 fix the drawing order as well as the place beneath the skin.
        EXPECT_EQ(view->getChildIndex(view->items()[i]), i);
        EXPECT_LT(i, skinAt);
        EXPECT_EQ(view->items()[i]->x(), xs[i]);
        EXPECT_EQ(view->items()[i]->y(), 104);
    }
    EXPECT_GT(view->getChildIndex(view->monkey()), skinAt);
    EXPECT_EQ(monkeyX(), 772);
    EXPECT_EQ(view->monkey()->y(), 416);
}

TEST_F(JungleBonusGameTest, TapsGoThroughTheSkinToALianaButNotThroughTheMonkey) {
    const vp::Point onMonkey = view->monkey()->localToGlobal({45, 30});
    tapAt(onMonkey);
    EXPECT_TRUE(picks.empty());
    // The canopy of the skin covers the top of every liana.
    tapAt(view->items()[2]->localToGlobal({40, 4}));
    EXPECT_EQ(picks, std::vector<std::uint32_t>{2});
    EXPECT_EQ(monkeyX(), 459);  // at the tap, before any answer
}

TEST_F(JungleBonusGameTest, ALosingPickIsActedOutOnThePickedLianaAlone) {
    tap(1);
    EXPECT_EQ(monkeyX(), 302);
    answer(0, {50, 0, 0, 20, 0}, 2);
    EXPECT_GE(itemFrame(1), 3);
    // A losing run stays within frames 3 to 30; the monkey's winning run starts at 31.
    EXPECT_LT(itemFrame(1), 31);
    EXPECT_GE(monkeyClip()->currentFrame(), 3);
    EXPECT_LT(monkeyClip()->currentFrame(), 31);
    loop.advance(0.6 + 1.0 / 60);
    EXPECT_EQ(itemFrame(1), 1);
    loop.advance(0.1);
    EXPECT_FALSE(monkeyClip()->isPlaying());
    // Kept to show that the reveal and the later tap and hover do not move the monkey's clip.
    const int held = monkeyClip()->currentFrame();
    loop.advance(0.8);
    EXPECT_EQ(view->headerText(), "GAME OVER");
    loop.advance(0.5);
    EXPECT_EQ(panelText(1), "50");
    // The reveal fills the panels but leaves the other lianas on frame 1, whether they held a
    // prize or not.
    for (int i : {0, 2, 3, 4}) EXPECT_EQ(itemFrame(i), 1) << i;
    tap(3);
    hover(4);
    EXPECT_EQ(itemFrame(4), 1);
    EXPECT_EQ(picks.size(), 1u);
    EXPECT_EQ(monkeyClip()->currentFrame(), held);
    EXPECT_EQ(monkeyX(), 302);
}

TEST_F(JungleBonusGameTest, TheMonkeyReturnsToTheFifthLianaAtTheNextRound) {
    tap(2);
    answer(60, {0, 0, 60, 0, 0}, 3);
    EXPECT_GE(monkeyClip()->currentFrame(), 31);
    // Just short of the 5 s at which the next round starts, so the monkey is still at the third
    // liana: 469 - 10 = 459.
    loop.advance(4.9);
    EXPECT_EQ(monkeyX(), 459);
    loop.advance(0.2);
    EXPECT_EQ(view->headerText(), "BONUS ROUND 2");
    EXPECT_EQ(monkeyX(), 772);
    EXPECT_EQ(monkeyClip()->currentFrame(), 1);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(panel(n)->alpha(), 0);
    // Rounds 2 to 4, which leaves the tap below as the fifth and last pick.
    for (int r = 0; r < 3; ++r) winRound(10, 4);
    tap(0);
    answer(30, {30, 0, 0, 0, 0}, 1);
    loop.advance(15);
    EXPECT_EQ(view->headerText(), "YOU WIN 30");
    // With no sixth round the monkey stays at the first liana: 156 - 10 = 146.
    EXPECT_EQ(monkeyX(), 146);
}

TEST_F(JungleBonusGameTest, TheFirstPickLooksLikeTheGame) {
    tap(3);
    answer(90, {0, 45, 0, 90, 15}, 4);
    loop.advance(3);
    EXPECT_TRUE(looksLike("bonus_jungle_first_pick"));
}

}  // namespace
}  // namespace velmar
