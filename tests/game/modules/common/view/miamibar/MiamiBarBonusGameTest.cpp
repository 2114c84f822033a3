/*
 * Tests the Miami bar bonus game, where five looks are dealt at random over five positions and
 * dealt again each round. A pick reports the position and not the look, so the tests read the look
 * from _itemId and the state from the frame: the look itself when idle, 10 + look under the
 * pointer, 20 + look once picked. A meter counts the wins. Where the deal matters, a scripted
 * random source is installed before the view is reopened.
 */
#include <gtest/gtest.h>

#include <set>

#include "../BonusViewFixture.h"
#include "modules/common/view/miamibar/MiamiBarBonusGame.h"
#include "modules/common/view/miamibar/MiamiBarBonusItem.h"
#include "platform/core/Random.h"
#include "support/Golden.h"

namespace velmar {
namespace {

struct MiamiBarBonusGameTest : test::BonusViewTest<MiamiBarBonusGame> {
    MiamiBarBonusGameTest() : BonusViewTest("slotmiamibar") {}
    int frame(int i) { return view->item(i)->_skin->currentFrame(); }
    std::vector<int> frames() {
        std::vector<int> f;
        for (int i = 0; i < 5; ++i) f.push_back(frame(i));
        return f;
    }
    int meterFrame() { return skinChild("meter")->currentFrame(); }
    void expectEachLookOnce() {
        std::set<int> looks;
        for (int i = 0; i < 5; ++i) looks.insert(view->item(i)->_itemId);
        // Comparing with the full set also rules out duplicates, since a repeated look would leave
        // fewer than five entries.
        EXPECT_EQ(looks, (std::set<int>{1, 2, 3, 4, 5}));
    }
};

TEST_F(MiamiBarBonusGameTest, LooksAreDealtBySwapsWithRoundedPlaces) {
    // r = 0.125 swaps the first place with place 1 (a half rounds up), r = 0.9 with place 4.
    vp::ScopedRandom scripted(std::make_shared<vp::ScriptedRandom>(std::vector<double>{0.125, 0.9, 0.9, 0.9, 0.9}));
    // The view opened by the fixture was dealt before the script was in place, so only a reopened
    // one draws from it.
    close();
    view = open();
    // From 1 2 3 4 5 the swaps give 2 1 3 4 5, then 2 5 3 4 1, 2 5 1 4 3 and 2 5 1 3 4; the last
    // one swaps place 4 with itself.
    EXPECT_EQ(frames(), (std::vector<int>{2, 5, 1, 3, 4}));
    // The wrappers lie above the whole skin, header and panels included.
    const auto& skin = view->skin();
    for (int i = 0; i < 5; ++i) EXPECT_GT(skin->getChildIndex(view->item(i).get()), skin->getChildIndex(skinChild("mcWinText").get()));
}

TEST_F(MiamiBarBonusGameTest, APickIsThePositionAndEveryRoundDealsAgain) {
    expectEachLookOnce();
    const int look = view->item(2)->_itemId;
    tap(2);
    EXPECT_EQ(picks, std::vector<std::uint32_t>{2});
    EXPECT_EQ(frame(2), 20 + look);
    answer(60, {0, 10, 60, 0, 0}, 3);
    loop.advance(2.1);
    EXPECT_EQ(frame(2), 20 + look);  // items show no win or loss
    const std::vector<int> during = frames();
    pointAt(pickPoint(0));
    pointAt(pickPoint(4));
    EXPECT_EQ(frames(), during);  // all five are disarmed during the reveal
    EXPECT_EQ(panelText(2), "10");
    loop.advance(3);
    EXPECT_EQ(view->headerText(), "BONUS ROUND 2");
    expectEachLookOnce();
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(panel(n)->alpha(), 0);
}

TEST_F(MiamiBarBonusGameTest, TheMeterCountsWinsAndEmptiesOnAZero) {
    EXPECT_EQ(meterFrame(), 1);
    for (int round = 1; round <= 3; ++round) {
        tap(0);
        answer(10, {10, 0, 0, 0, 0}, 1);
        // The meter rests on frame 1, so n wins show frame n + 1, and this is already so at the
        // answer.
        EXPECT_EQ(meterFrame(), round + 1);
        // Carries the game into the next round, since a tap before that would be ignored.
        loop.advance(5);
    }
    tap(1);
    answer(0, {0, 0, 0, 0, 0}, 2);
    EXPECT_EQ(meterFrame(), 1);
}

TEST_F(MiamiBarBonusGameTest, APointerRestingOnAnItemWhenARoundStartsShowsItsHover) {
    tap(3);
    answer(20, {0, 0, 0, 20, 0}, 4);
    loop.advance(4.9);
    const vp::Rect glass = view->item(1)->_skin->getBounds(nullptr);
    // The pointer arrives while the items are disarmed and does not move again, so the new round
    // itself has to notice it.
    pointAt({glass.x + glass.width / 2, glass.y + glass.height / 2});
    loop.advance(0.1);
    // Read only now, because the new round has dealt the looks again.
    const int look = view->item(1)->_itemId;
    EXPECT_EQ(frame(1), 10 + look);
    for (int i : {0, 2, 3, 4}) EXPECT_EQ(frame(i), view->item(i)->_itemId);
}

TEST_F(MiamiBarBonusGameTest, TheNextGameFindsTheClipsInTheSkinAndAnEmptyMeter) {
    for (int round = 1; round <= 4; ++round) winRound(10);
    tap(0);
    answer(10, {10, 0, 0, 0, 0}, 1);
    EXPECT_EQ(meterFrame(), 6);
    loop.advance(5);
    view->resetAssets();  // the collect's reset
    auto skin = view->skin();
    // Counted while the wrappers are still in the skin; on closing, each wrapper is replaced by
    // the clip it held, so the number stays the same.
    const int children = skin->numChildren();
    close();
    EXPECT_EQ(skin->numChildren(), children);  // the wrappers go, the clips come back into the skin
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(skin->getChildByName("mcBonusItem" + std::to_string(n))->parent(), skin.get());

    view = open();
    EXPECT_EQ(meterFrame(), 1);
    EXPECT_EQ(view->headerText(), "BONUS ROUND 1");
    expectEachLookOnce();
    picks.clear();
    tap(4);
    EXPECT_EQ(picks, std::vector<std::uint32_t>{4});
}

TEST_F(MiamiBarBonusGameTest, TheFirstPickLooksLikeTheGame) {
    // Fixed numbers give the same deal on every run, without which the picture could not be
    // compared.
    vp::ScopedRandom scripted(std::make_shared<vp::ScriptedRandom>(std::vector<double>{0.3, 0.7, 0.1, 0.9, 0.5}));
    close();
    view = open();
    tap(1);
    answer(150, {0, 150, 20, 0, 70}, 2);
    loop.advance(3);
    EXPECT_TRUE(vt::matchesGolden(vt::renderScene(*view, 1024, 768), "bonus_miamibar_first_pick"));
}

}  // namespace
}  // namespace velmar
