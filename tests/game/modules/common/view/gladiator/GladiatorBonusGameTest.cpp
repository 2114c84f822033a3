/*
 * Drives the gladiator bonus game, where each item is a gate made of two clips, a chain and a
 * gate, whose frames must move together. Tests tap or hover, supply an answer and advance the
 * loop, then read both frames as a pair. Picking is guarded twice, by a flag that the view sets on
 * all gates and by each gate's own armed state, and the tests examine the two separately. The
 * clips are shared with the assets and survive a closed view, so a closed game must leave no
 * listener on them.
 */
#include "../BonusViewFixture.h"
#include "modules/common/view/gladiator/GladiatorBonusGame.h"
#include "modules/common/view/gladiator/GladiatorBonusItem.h"
#include "platform/display/InputEvents.h"

namespace velmar {
namespace {

struct GladiatorBonusGameTest : test::BonusViewTest<GladiatorBonusGame> {
    GladiatorBonusGameTest() : BonusViewTest("slotgladiator") {}

    GladiatorBonusItem& gate(int i) { return static_cast<GladiatorBonusItem&>(*view->items()[i]); }
    // (chain frame, gate frame) of gate i.
    std::pair<int, int> frames(int i) { return {gate(i).chain()->currentFrame(), gate(i).gate()->currentFrame()}; }
    // One clip still playing is enough, so a false result means that chain and gate have both
    // stopped.
    bool running(int i) { return gate(i).chain()->isPlaying() || gate(i).gate()->isPlaying(); }
};

TEST_F(GladiatorBonusGameTest, FiveGatesInARowOnTheWallBeneathThePanels) {
    EXPECT_EQ(view->headerText(), "BONUS ROUND 1");
    const int firstPanel = view->skin()->getChildIndex(panel(1).get());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(view->items()[i]->x(), 84 + 172 * i);
        EXPECT_EQ(view->items()[i]->y(), 150);
        // A lower child index is drawn beneath, so the panels stay readable over the gates.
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
    // Three units inside the chain's left edge at half its height, so the tap is aimed at the
    // chain clip itself.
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
    // The chain runs from frame 5 on either result; the gate runs from 30 on a loss and from 5 on
    // a prize, as gate 0 with its 40 shows at the reveal below.
    EXPECT_EQ(frames(1), std::make_pair(5, 30));
    EXPECT_TRUE(running(1));
    // One extra frame of 1/60 s makes sure that the stop due at half a second has been carried
    // out.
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
    // A sixth round would replace the header within this time.
    loop.advance(20);
    EXPECT_EQ(view->headerText(), "YOU WIN 50");
    view->resetAssets();  // the collect's
    close();

    view = open();
    // The list still holds the five picks of the first game.
    picks.clear();
    EXPECT_EQ(view->headerText(), "BONUS ROUND 1");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(frames(i), std::make_pair(1, 1));
    tap(2);
    tap(2);
    EXPECT_EQ(picks, std::vector<std::uint32_t>{2});
}

TEST_F(GladiatorBonusGameTest, EachGateGuardsItsOwnPickWithoutAHandCursor) {
    std::vector<std::uint32_t> reported;
    vp::ConnectionBag bag;
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(view->items()[i]->useHandCursor()) << i;
        EXPECT_TRUE(gate(i).armed()) << i;
        bag += gate(i).addEventListener(SlotEvent::BONUS_CARD_SELECT, [&](vp::Event& e) {
            // The event does not bubble, so it has to be listened for on the gate itself.
            EXPECT_FALSE(e.bubbles());
            reported.push_back(static_cast<SlotEvent&>(e).eventData.json()->get<std::uint32_t>());
        });
    }
    tap(3);
    EXPECT_EQ(reported, std::vector<std::uint32_t>{3});
    EXPECT_EQ(picks, std::vector<std::uint32_t>{3});
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(gate(i).armed()) << i;
    EXPECT_FALSE(view->picksEnabled());

    // The view's flag alone opens the other gates again, not the one that picked.
    for (int i = 0; i < 5; ++i) gate(i).setClickEnabled(true);
    // Gate 3 has its click flag back but is still disarmed by its own pick, so the tap adds
    // nothing. Gate 1 never picked, so the flag is enough for it. Only resetAssets() arms gate 3
    // again.
    tap(3);
    EXPECT_EQ(picks.size(), 1u);
    tap(1);
    EXPECT_EQ(picks, (std::vector<std::uint32_t>{3, 1}));
    gate(3).resetAssets();
    EXPECT_TRUE(gate(3).armed());
}

TEST_F(GladiatorBonusGameTest, AClosedGameLeavesNoListenerOnTheSharedGateClips) {
    auto old = view->items()[2];
    int reported = 0;
    auto c = old->addEventListener(SlotEvent::BONUS_CARD_SELECT, [&](vp::Event&) { ++reported; });
    auto clip = old->_skin;
    close();
    vp::PointerEvent click(vp::PointerEvent::CLICK, 0, 0, 0, 0, false);
    // Dispatched straight at the clip, without any pointer hit test, so a listener left behind
    // would certainly be called.
    clip->dispatchEvent(click);
    EXPECT_EQ(reported, 0);
    EXPECT_TRUE(old->armed());  // the gone gate did not even see the tap
}

TEST_F(GladiatorBonusGameTest, TheFirstPickLooksLikeTheGame) {
    tap(2);
    answer(120, {0, 60, 120, 0, 30}, 3);
    loop.advance(3);
    EXPECT_TRUE(looksLike("bonus_gladiator_first_pick"));
}

}  // namespace
}  // namespace velmar
