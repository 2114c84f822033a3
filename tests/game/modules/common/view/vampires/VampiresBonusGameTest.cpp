/*
 * Tests the vampire bonus game and, through it, the full round sequence: pick, answer, item run,
 * panels, next round, and the header that alternates between title and total. The tests tap an
 * item, supply the win, the five prizes and the item's number counted from 1, then advance the
 * clock to known moments. Hearts in the skin mark the rounds left behind. The last tests cover a
 * game closed in mid-round and an answer that does not match the items.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../BonusViewFixture.h"
#include "modules/common/view/ThemedBonusItem.h"
#include "modules/common/view/vampires/VampiresBonusGame.h"
#include "support/Golden.h"

namespace velmar {
namespace {

struct VampiresBonusGameTest : test::BonusViewTest<VampiresBonusGame> {
    VampiresBonusGameTest() : BonusViewTest("slotvampires") {}
    int heartFrame(int n) { return skinChild("heart" + std::to_string(n) + "_mc")->currentFrame(); }
};

TEST_F(VampiresBonusGameTest, BuildsRoundOneWithItemsInOrderBeneathThePanels) {
    EXPECT_EQ(view->headerText(), "BONUS ROUND 1");
    EXPECT_TRUE(view->picksEnabled());
    const auto& skin = view->skin();
    const int firstPanel = skin->getChildIndex(panel(1).get());
    const double xs[5] = {84, 249, 415, 580, 746};
    // Below any child index, so the first item passes and each later one must lie above the one
    // before it.
    int previous = -1;
    for (int i = 0; i < 5; ++i) {
        const auto& item = view->items()[i];
        EXPECT_EQ(item->x(), xs[i]);
        EXPECT_EQ(item->y(), 438);
        EXPECT_EQ(itemFrame(i), 1);
        const int at = skin->getChildIndex(item.get());
        EXPECT_GT(at, previous);
        EXPECT_LT(at, firstPanel - 1);  // the child that lay beneath the first panel stays above the items
        previous = at;
        EXPECT_EQ(panel(i + 1)->alpha(), 0);
        // The panels lie over the items, so they must not catch the pointer even while
        // transparent.
        EXPECT_FALSE(panel(i + 1)->mouseEnabled());
        EXPECT_EQ(heartFrame(i + 1), 1);
    }
}

TEST_F(VampiresBonusGameTest, OnePickPerRoundThroughThePointerAndHoverOnlyWhileArmed) {
    const vp::Point over = view->items()[2]->localToGlobal({75, 100});
    input.pointerMove(over.x, over.y);
    EXPECT_EQ(itemFrame(2), 2);
    input.pointerMove(5, 5);
    EXPECT_EQ(itemFrame(2), 1);

    tap(3);
    EXPECT_EQ(picks, std::vector<std::uint32_t>{3});
    EXPECT_FALSE(view->picksEnabled());
    EXPECT_EQ(itemFrame(3), 2);  // the picked item keeps its hover look
    tap(1);
    tap(3);
    // The same point that gave the hover look above now changes nothing, because a pick disarms
    // all the items.
    input.pointerMove(over.x, over.y);
    EXPECT_EQ(picks.size(), 1u);
    EXPECT_EQ(itemFrame(2), 1);
    EXPECT_EQ(itemFrame(3), 2);
}

TEST_F(VampiresBonusGameTest, AWinningPickRunsTheRoundTimelineAndOpensTheNextRound) {
    tap(1);
    answer(200, {0, 200, 50, 0, 75}, 2);
    EXPECT_EQ(view->headerText(), "");
    EXPECT_TRUE(view->items()[1]->_skin->isPlaying());
    // Win runs start at frame 5 and lose runs at frame 50, which is how the reveal checks below
    // tell them apart.
    EXPECT_EQ(itemFrame(1), 5);

    // The added 1/30 s carries the clock past the step due at 0.5 s.
    loop.advance(0.5 + 1.0 / 30);
    EXPECT_TRUE(vt::soundStarted("bonusWin"));
    loop.advance(0.2);
    EXPECT_FALSE(view->items()[1]->_skin->isPlaying());  // stopped 0.7 s after its run began

    loop.advance(0.3);  // t + 1: the picked panel shows its prize and fades in
    EXPECT_EQ(panelText(2), "200");
    EXPECT_FALSE(noPrizeShown(2));
    EXPECT_GT(panel(2)->alpha(), 0);
    // Only the picked panel fades in at first; the others wait for the reveal a second later.
    EXPECT_EQ(panel(1)->alpha(), 0);
    loop.advance(1);  // t + 2: the others
    EXPECT_EQ(view->headerText(), "YOU WIN 200");
    EXPECT_EQ(panelText(3), "50");
    EXPECT_FALSE(noPrizeShown(3));
    // A prize of 0 leaves the text empty and shows the no-prize mark instead.
    EXPECT_EQ(panelText(1), "");
    EXPECT_TRUE(noPrizeShown(1));
    EXPECT_GE(itemFrame(0), 50);  // a lose run
    EXPECT_GE(itemFrame(4), 5);   // a win run
    EXPECT_LT(itemFrame(4), 50);
    loop.advance(1);
    EXPECT_EQ(panel(1)->alpha(), 1);

    loop.advance(2);  // t + 5: the next round
    EXPECT_EQ(view->headerText(), "BONUS ROUND 2");
    // The heart of round 1 changes now that round 2 has begun.
    EXPECT_EQ(heartFrame(1), 2);
    EXPECT_EQ(heartFrame(2), 1);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(panel(n)->alpha(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(itemFrame(i), 1);
    EXPECT_TRUE(view->picksEnabled());

    // The header cycle: the total after 1 s, the title 2.4 s later, then turn about every 2.1 s.
    loop.advance(1);
    EXPECT_EQ(view->headerText(), "TOTAL WIN: 200");
    loop.advance(2.4);
    EXPECT_EQ(view->headerText(), "BONUS ROUND 2");
    loop.advance(2.1);
    EXPECT_EQ(view->headerText(), "TOTAL WIN: 200");
}

TEST_F(VampiresBonusGameTest, AZeroOnTheFirstPickEndsTheRoundWithoutANextOne) {
    tap(0);
    answer(0, {0, 100, 0, 300, 0}, 1);
    loop.advance(1.5 + 1.0 / 30);
    EXPECT_EQ(view->headerText(), "GAME OVER");
    EXPECT_TRUE(noPrizeShown(1));
    EXPECT_EQ(panelText(1), "");
    loop.advance(0.5);
    EXPECT_EQ(panelText(2), "100");
    EXPECT_EQ(panelText(4), "300");
    EXPECT_TRUE(noPrizeShown(3));
    // Long enough for a next round to open if a loss wrongly led to one.
    loop.advance(10);
    EXPECT_EQ(view->headerText(), "GAME OVER");
    EXPECT_FALSE(view->picksEnabled());
    EXPECT_EQ(view->round(), 1u);
}

TEST_F(VampiresBonusGameTest, FivePrizesInARowEndOnTheFinalRoundWithTotals) {
    winRound(200);
    winRound(350);
    EXPECT_EQ(view->headerText(), "BONUS ROUND 3");
    loop.advance(1);
    // The total adds up the rounds so far: 200 + 350 = 550.
    EXPECT_EQ(view->headerText(), "TOTAL WIN: 550");
    winRound(1);
    winRound(2);
    EXPECT_EQ(view->headerText(), "FINAL ROUND");
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(heartFrame(n), 2);
    EXPECT_EQ(heartFrame(5), 1);
    tap(0);
    answer(5, {5, 0, 0, 0, 0}, 1);
    loop.advance(2);
    EXPECT_EQ(view->headerText(), "YOU WIN 5");
    loop.advance(20);
    EXPECT_EQ(view->headerText(), "YOU WIN 5");
    EXPECT_EQ(view->round(), 5u);
    EXPECT_FALSE(view->picksEnabled());
    // Unlike the four before it, the fifth heart stays on frame 1 after its win, as no further
    // round begins.
    EXPECT_EQ(heartFrame(5), 1);
    // 200 + 350 + 1 + 2 + 5 = 558, so the last win counts although no total is shown for it.
    EXPECT_EQ(view->currentWin(), 558);
    EXPECT_EQ(picks.size(), 5u);
}

TEST_F(VampiresBonusGameTest, AnAnswerWithinTheFirstSecondOfARoundStopsThatRoundsHeaderCycle) {
    winRound(200);
    tap(2);
    // The total would first appear 1 s into the round, so this answer arrives while that step is
    // still waiting. Were it not cancelled, it would overwrite the header later.
    loop.advance(0.5);
    answer(0, {0, 0, 0, 0, 0}, 3);
    loop.advance(1.5 + 1.0 / 30);
    EXPECT_EQ(view->headerText(), "GAME OVER");
    loop.advance(20);
    EXPECT_EQ(view->headerText(), "GAME OVER");
}

TEST_F(VampiresBonusGameTest, ADestroyedGameLeavesNothingRunningAndTheNextGameStartsClean) {
    winRound(200);
    tap(4);
    answer(100, {0, 0, 0, 0, 100}, 5);
    loop.advance(1.2);  // mid-way: the panel is fading in, the item runs are stopped
    // Taken just before closing; a lower count afterwards shows that the running round withdrew
    // its scheduled work.
    const std::size_t before = loop.scheduler().pendingCount();
    close();
    EXPECT_LT(loop.scheduler().pendingCount(), before);
    auto skin = std::dynamic_pointer_cast<vp::MovieClip>(AssetGetter::getSkinFromObject(assets->root(), "bonusGame_mc"));
    // The view can no longer be asked, so the text is read from the skin's own field and compared
    // 30 s later.
    const std::string headerLeft = skin->getChild<vp::MovieClip>("mcWinText")->getChild<vp::TextField>("tfWin")->text();
    const int childrenLeft = skin->numChildren();
    loop.advance(30);
    EXPECT_EQ(skin->getChild<vp::MovieClip>("mcWinText")->getChild<vp::TextField>("tfWin")->text(), headerLeft);
    EXPECT_EQ(skin->numChildren(), childrenLeft);

    view = open();
    EXPECT_EQ(view->headerText(), "BONUS ROUND 1");
    // Opening adds exactly the five items to what the closed game left, so nothing piles up from
    // game to game.
    EXPECT_EQ(view->skin()->numChildren(), childrenLeft + 5);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(panel(n)->alpha(), 0);
        EXPECT_EQ(heartFrame(n), 1);
        EXPECT_EQ(itemFrame(n - 1), 1);
    }
    picks.clear();
    tap(4);
    EXPECT_EQ(picks, std::vector<std::uint32_t>{4});
}

TEST_F(VampiresBonusGameTest, AnAnswerNamingNoItemShowsThePlayersPick) {
    tap(2);
    // Number 9 matches no item, so the view falls back on the tapped one, item 2.
    answer(40, {40}, 9);  // an unknown item and a short prize list
    loop.advance(2.1);
    EXPECT_EQ(panelText(3), "");  // the list holds no prize for the third item
    // Frame 5 or later shows that the tapped item's run was started despite the unknown number.
    EXPECT_GE(itemFrame(2), 5);
    EXPECT_EQ(panelText(1), "40");
}

TEST_F(VampiresBonusGameTest, TheRevealLooksLikeTheGame) {
    // A round won first puts a changed heart and the second round into the picture.
    winRound(150);
    tap(2);
    answer(300, {0, 80, 300, 0, 40}, 3);
    loop.advance(3);
    EXPECT_TRUE(vt::matchesGolden(vt::renderScene(*view, 1024, 768), "bonus_vampires_reveal"));
}

}  // namespace
}  // namespace velmar
