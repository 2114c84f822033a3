/*
 * Tests the orc bonus game: five chests that open on a result, and a pair of eyes behind them that
 * fades in only on a losing pick. Most tests go through the view with taps, answers and clock
 * steps; one also builds a chest by hand to check how it takes over a clip. The clips belong to
 * the assets and are lent to the chests, so the same clip can serve a new chest once the view is
 * closed.
 */
#include "../BonusViewFixture.h"
#include "modules/common/view/orcs/OrcsBonusChest.h"
#include "modules/common/view/orcs/OrcsBonusGame.h"

namespace velmar {
namespace {

struct OrcsBonusGameTest : test::BonusViewTest<OrcsBonusGame> {
    OrcsBonusGameTest() : BonusViewTest("slotorcs") {}
    double eyes() { return view->eyes()->alpha(); }
};

TEST_F(OrcsBonusGameTest, ChestsOnACurveAndTheEyesHidden) {
    const double at[5][2] = {{126, 423}, {273, 443}, {421, 466}, {583, 443}, {727, 423}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(view->items()[i]->x(), at[i][0]);
        EXPECT_EQ(view->items()[i]->y(), at[i][1]);
        EXPECT_EQ(itemFrame(i), 1);
    }
    // Fatal on failure, because the lines below dereference the pointer.
    ASSERT_TRUE(view->eyes());
    EXPECT_EQ(eyes(), 0);
    // The lower child index keeps the eyes beneath the first chest.
    EXPECT_LT(view->skin()->getChildIndex(view->eyes().get()), view->skin()->getChildIndex(view->items()[0].get()));
}

TEST_F(OrcsBonusGameTest, ALosingPickWakesTheOrcWithItsSound) {
    hover(2);
    EXPECT_EQ(itemFrame(2), 2);
    tap(2);
    answer(0, {0, 30, 0, 0, 60}, 3);
    EXPECT_EQ(itemFrame(2), 4);
    loop.advance(0.5);
    // The fade has not begun at 0.5 s, is under way at 0.75 s and is complete by 1.05 s, before
    // the header changes.
    EXPECT_EQ(eyes(), 0);
    loop.advance(0.25);
    EXPECT_TRUE(vt::soundStarted("bonusLoose"));
    EXPECT_GT(eyes(), 0);
    EXPECT_LT(eyes(), 1);
    loop.advance(0.3);
    EXPECT_EQ(eyes(), 1);
    loop.advance(0.5);
    EXPECT_EQ(view->headerText(), "GAME OVER");
    loop.advance(0.5);
    // Frame 3 is a chest with a prize and frame 4 an empty one, for picked and revealed chests
    // alike.
    EXPECT_EQ(itemFrame(1), 3);
    EXPECT_EQ(itemFrame(0), 4);
    EXPECT_EQ(panelText(5), "60");
    loop.advance(10);
    EXPECT_EQ(eyes(), 1);

    close();  // the next game starts with the eyes hidden
    view = open();
    EXPECT_EQ(eyes(), 0);
}

TEST_F(OrcsBonusGameTest, WinningPicksNeverShowTheEyes) {
    for (int r = 0; r < 4; ++r) {
        winRound(10, r);
        EXPECT_EQ(eyes(), 0);
    }
    tap(4);
    answer(70, {0, 0, 0, 0, 70}, 5);
    EXPECT_EQ(itemFrame(4), 3);
    loop.advance(2.1);
    EXPECT_EQ(view->headerText(), "YOU WIN 70");
    loop.advance(10);
    EXPECT_EQ(view->headerText(), "YOU WIN 70");
    EXPECT_EQ(eyes(), 0);
}

TEST_F(OrcsBonusGameTest, TheViewHandsEachChestTheClipItBorrowedAndTheChestShowsItsState) {
    for (std::uint32_t i = 0; i < 5; ++i) {
        auto& chest = static_cast<OrcsBonusChest&>(*view->items()[i]);
        // Clip names count from 1 while _itemId counts from 0.
        auto clip = AssetGetter::getSkinFromObject(assets->root(), "orcsBonusSymbol" + std::to_string(i + 1) + "_mc");
        EXPECT_EQ(chest._skin, clip) << i;
        EXPECT_EQ(chest._itemId, i);
        EXPECT_EQ(clip->parent(), &chest);
    }
    auto clip = std::dynamic_pointer_cast<vp::MovieClip>(AssetGetter::getSkinFromObject(assets->root(), "orcsBonusSymbol3_mc"));
    close();
    // Moved off frame 1 on purpose, so that the check after initInstance() proves that the chest
    // resets the clip.
    clip->gotoAndStop(4);
    OrcsBonusChest chest;
    chest.initInstance(clip, 2);
    EXPECT_EQ(chest._itemId, 2u);
    EXPECT_EQ(chest.numChildren(), 1);
    EXPECT_EQ(clip->parent(), &chest);
    EXPECT_EQ(clip->currentFrame(), 1);
    chest.setChestState(true);
    EXPECT_EQ(clip->currentFrame(), 3);
    chest.setChestState(false);
    EXPECT_EQ(clip->currentFrame(), 4);
    // No view owns this chest, so the test has to tear it down itself.
    chest.destroy();
}

TEST_F(OrcsBonusGameTest, TheFirstPickLooksLikeTheGame) {
    tap(1);
    answer(0, {0, 0, 40, 0, 90}, 2);
    loop.advance(3);
    EXPECT_TRUE(looksLike("bonus_orcs_first_pick"));
}

}  // namespace
}  // namespace velmar
