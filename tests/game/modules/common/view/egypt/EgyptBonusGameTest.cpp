/*
 * Drives the Egypt bonus view, where a pick is made through an item's open button and not through
 * the tomb itself. An answer opens the picked tomb, the result clip shows the number of the round
 * won or the loss frame, and the progress clip plays a further segment for a win. The progress
 * frames asked for grow by 30 a win: at least 30 after one, 120 after four, 150 after five. Taps
 * and picks count items from zero, the answer's last argument from one.
 */
#include <gtest/gtest.h>

#include "../BonusViewFixture.h"
#include "modules/common/view/TwinButton.h"
#include "modules/common/view/egypt/EgyptBonusGame.h"
#include "modules/common/view/egypt/EgyptBonusItem.h"
#include "support/Golden.h"

namespace velmar {
namespace {

struct EgyptBonusGameTest : test::BonusViewTest<EgyptBonusGame> {
    EgyptBonusGameTest() : BonusViewTest("slotegypt") {}
    std::shared_ptr<vp::MovieClip> progress() { return skinChild("bonusProgress_mc"); }
    int resultFrame(int i) { return view->item(i)->_skin->getChild<vp::MovieClip>("bonusResult_mc")->currentFrame(); }
    bool buttonEnabled(int i) { return view->item(i)->openButton()->enabled(); }
};

TEST_F(EgyptBonusGameTest, OnlyTheOpenButtonPicksAndAPickDisablesEveryButton) {
    const vp::Rect tomb = view->item(2)->getBounds(nullptr);
    const vp::Rect button = view->pickTarget(2)->getBounds(nullptr);
    tapAt({tomb.x + tomb.width / 2, tomb.y + 60});  // the lid, well above the button
    // Makes sure the point tapped really lies above the button, so that the empty pick list means
    // something.
    ASSERT_LT(tomb.y + 60, button.y);
    EXPECT_TRUE(picks.empty());
    EXPECT_TRUE(view->picksEnabled());

    tap(2);
    EXPECT_EQ(picks, std::vector<std::uint32_t>{2});
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(buttonEnabled(i));
    tap(0);
    tap(2);
    EXPECT_EQ(picks.size(), 1u);
}

TEST_F(EgyptBonusGameTest, ResultsShowTheRoundWonAndTheProgressCountsTheRounds) {
    EXPECT_TRUE(progress()->isPlaying());  // the start plays the first frames
    loop.advance(0.7 + 1.0 / 30);
    EXPECT_FALSE(progress()->isPlaying());
    EXPECT_LT(progress()->currentFrame(), 30);

    tap(0);
    answer(100, {100, 20, 0, 0, 0}, 1);
    EXPECT_EQ(resultFrame(0), 1);
    EXPECT_TRUE(view->item(0)->_skin->isPlaying());  // the opening
    loop.advance(0.1 + 1.0 / 30);
    EXPECT_TRUE(vt::soundStarted("bonusWin"));
    loop.advance(0.9);  // t + 1: the progress plays the segment of one win
    EXPECT_TRUE(progress()->isPlaying());
    EXPECT_GE(progress()->currentFrame(), 30);
    // Now just over two seconds after the answer, when the segment has ended and the unpicked
    // tombs show their results too.
    loop.advance(1.0);
    EXPECT_FALSE(progress()->isPlaying());
    EXPECT_EQ(resultFrame(1), 1);  // another prize shows the round, not the amount
    EXPECT_EQ(resultFrame(2), EgyptBonusItem::kLossFrame);
    // Five seconds after the answer the next round closes the tombs and enables the buttons again.
    loop.advance(3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(view->item(i)->_skin->currentFrame(), 1);
        EXPECT_TRUE(buttonEnabled(i));
    }

    winRound(10);
    winRound(10);
    tap(3);
    answer(40, {0, 0, 0, 40, 0}, 4);
    loop.advance(1.8);
    EXPECT_EQ(resultFrame(3), 4);
    EXPECT_GE(progress()->currentFrame(), 120);
    loop.advance(3.2);

    // Remembered because the test cares that a loss does not move the progress, not which frame it
    // rests on.
    const int before = progress()->currentFrame();
    tap(4);
    answer(0, {0, 0, 0, 0, 0}, 5);
    EXPECT_EQ(resultFrame(4), EgyptBonusItem::kLossFrame);
    loop.advance(3);
    EXPECT_EQ(progress()->currentFrame(), before);  // a loss leaves it
    EXPECT_FALSE(progress()->isPlaying());
}

TEST_F(EgyptBonusGameTest, TheNextGameStartsIdleAndOnlyItsOwnButtonsAnswer) {
    for (int round = 1; round <= 4; ++round) winRound(10);
    tap(0);
    // The fifth win takes the progress to frame 150 or beyond, so a new game that did not start it
    // afresh would be noticed below.
    answer(10, {10, 0, 0, 0, 0}, 1);
    loop.advance(1.8);
    EXPECT_GE(progress()->currentFrame(), 150);
    view->resetAssets();  // the collect's reset
    close();

    picks.clear();
    view = open();
    EXPECT_LT(progress()->currentFrame(), 30);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(view->item(i)->_skin->currentFrame(), 1);
        EXPECT_TRUE(buttonEnabled(i));
    }
    tap(1);
    EXPECT_EQ(picks, std::vector<std::uint32_t>{1});  // one answer: the old game's buttons are gone
}

TEST_F(EgyptBonusGameTest, TheFirstPickLooksLikeTheGame) {
    tap(1);
    answer(250, {0, 250, 40, 0, 90}, 2);
    loop.advance(3);
    EXPECT_TRUE(vt::matchesGolden(vt::renderScene(*view, 1024, 768), "bonus_egypt_first_pick"));
}

}  // namespace
}  // namespace velmar
