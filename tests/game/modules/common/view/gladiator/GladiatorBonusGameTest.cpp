#include "../BonusViewFixture.h"
#include "modules/common/view/gladiator/GladiatorBonusGame.h"
#include "modules/common/view/gladiator/GladiatorBonusItem.h"

namespace velmar {
namespace {

struct GladiatorBonusGameTest : test::BonusViewTest<GladiatorBonusGame> {
    GladiatorBonusGameTest() : BonusViewTest("slotgladiator") {}

    GladiatorBonusItem& gate(int i) { return static_cast<GladiatorBonusItem&>(*view->items()[i]); }
    // (chain frame, gate frame) of gate i.
    std::pair<int, int> frames(int i) { return {gate(i).chain()->currentFrame(), gate(i).gate()->currentFrame()}; }
    bool running(int i) { return gate(i).chain()->isPlaying() || gate(i).gate()->isPlaying(); }
};

TEST_F(GladiatorBonusGameTest, FiveGatesInARowOnTheWallBeneathThePanels) {
    EXPECT_EQ(view->headerText(), "BONUS ROUND 1");
    const int firstPanel = view->skin()->getChildIndex(panel(1).get());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(view->items()[i]->x(), 84 + 172 * i);
        EXPECT_EQ(view->items()[i]->y(), 150);
        EXPECT_LT(view->skin()->getChildIndex(view->items()[i].get()), firstPanel);
        EXPECT_EQ(frames(i), std::make_pair(1, 1));
    }
}

TEST_F(GladiatorBonusGameTest, AChainPicksItsGateAndHoverMovesBothParts) {
    hover(2);
    EXPECT_EQ(frames(2), std::make_pair(2, 2));
    pointAt({5, 5});
    EXPECT_EQ(frames(2), std::make_pair(1, 1));
    const vp::Rect chain = gate(3).chain()->getBounds(nullptr);
    tapAt({chain.x + 3, chain.y + chain.height / 2});
    EXPECT_EQ(picks, std::vector<std::uint32_t>{3});
    tap(1);
    hover(0);
    EXPECT_EQ(frames(0), std::make_pair(1, 1));
    EXPECT_EQ(picks.size(), 1u);
}

TEST_F(GladiatorBonusGameTest, ALosingPickRunsTheGateFromThirtyAndTheRevealRunsTheOthers) {
    tap(1);
    answer(0, {40, 0, 0, 70, 0}, 2);
    EXPECT_EQ(frames(1), std::make_pair(5, 30));
    EXPECT_TRUE(running(1));
    loop.advance(0.5 + 1.0 / 60);
    EXPECT_FALSE(running(1));
    loop.advance(1);
    EXPECT_EQ(view->headerText(), "GAME OVER");
    loop.advance(0.5);  // t + 2: the others with their panels
    EXPECT_EQ(frames(0), std::make_pair(5, 5));
    EXPECT_EQ(frames(2), std::make_pair(5, 30));
    EXPECT_EQ(panelText(4), "70");
    loop.advance(0.6);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(running(i)) << i;
    tap(4);
    EXPECT_EQ(picks.size(), 1u);
}

TEST_F(GladiatorBonusGameTest, FivePrizesEndWithoutASixthTitleAndASecondGameStartsArmed) {
    for (int r = 0; r < 4; ++r) winRound(10, r);
    EXPECT_EQ(view->headerText(), "FINAL ROUND");
    tap(4);
    answer(50, {0, 0, 0, 0, 50}, 5);
    loop.advance(2.1);
    EXPECT_EQ(view->headerText(), "YOU WIN 50");
    loop.advance(20);
    EXPECT_EQ(view->headerText(), "YOU WIN 50");
    view->resetAssets();  // the collect's
    close();

    view = open();
    picks.clear();
    EXPECT_EQ(view->headerText(), "BONUS ROUND 1");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(frames(i), std::make_pair(1, 1));
    tap(2);
    tap(2);
    EXPECT_EQ(picks, std::vector<std::uint32_t>{2});
}

TEST_F(GladiatorBonusGameTest, TheFirstPickLooksLikeTheGame) {
    tap(2);
    answer(120, {0, 60, 120, 0, 30}, 3);
    loop.advance(3);
    EXPECT_TRUE(looksLike("bonus_gladiator_first_pick"));
}

}  // namespace
}  // namespace velmar
