/*
 * Tests the pirate bonus game, where each prize moves a ship one leg along a route of five dots
 * while the chests show the picks. The tests follow one timeline from the answer: sound and ship
 * start at about 0.5 s, the dots change by 0.7 s, the leg ends by 1 s, the reveal comes at 2 s and
 * the next round at 5 s. Ship and dots live in the shared skin, so the tests also check what
 * closing, resetting and reopening leave there.
 */
#include "../BonusViewFixture.h"
#include "modules/common/view/pirates/PiratesBonusGame.h"
#include "platform/display/InputEvents.h"

namespace velmar {
namespace {

struct PiratesBonusGameTest : test::BonusViewTest<PiratesBonusGame> {
    PiratesBonusGameTest() : BonusViewTest("slotpirates") {}

    std::shared_ptr<vp::MovieClip> dot(int n) { return skinChild("mcDot" + std::to_string(n)); }
    int shipFrame() { return view->ship()->currentFrame(); }
    // The route: per dot, 0 hidden, else its frame.
    std::vector<int> route() {
        std::vector<int> r;
        for (int n = 1; n <= 5; ++n) r.push_back(dot(n)->visible() ? dot(n)->currentFrame() : 0);
        return r;
    }
    // Whether the ship's opacity moves over the next blink.
    bool shipBlinks() {
        // The limits start the wrong way round so that the first sample sets both.
        double lo = 1, hi = 0;
        // Twenty steps of 1/30 s move the clock on by about 0.67 s, which callers have to count in
        // their own timing.
        for (int i = 0; i < 20; ++i) {
            loop.advance(1.0 / 30);
            lo = std::min(lo, view->ship()->alpha());
            hi = std::max(hi, view->ship()->alpha());
        }
        return hi - lo > 0.5;
    }
};

TEST_F(PiratesBonusGameTest, BuildsARowOfChestsAndTheRouteAheadWithTheShipBlinking) {
    EXPECT_EQ(view->headerText(), "BONUS ROUND 1");
    const int firstPanel = view->skin()->getChildIndex(panel(1).get());
    for (int i = 0; i < 5; ++i) {
        const auto& item = view->items()[i];
        EXPECT_EQ(item->x(), 105 + 175 * i);
        EXPECT_EQ(item->y(), 453);
        EXPECT_LT(view->skin()->getChildIndex(item.get()), firstPanel);
        EXPECT_EQ(itemFrame(i), 1);
    }
    // The dot of the current round is hidden, and those ahead of it show frame 1.
    EXPECT_EQ(route(), (std::vector<int>{0, 1, 1, 1, 1}));
    EXPECT_EQ(shipFrame(), 1);
    EXPECT_TRUE(shipBlinks());
}

TEST_F(PiratesBonusGameTest, ALosingPickChangesOnlyThePickedChestAndLeavesTheRoute) {
    hover(2);
    EXPECT_EQ(itemFrame(2), 2);
    tap(1);
    EXPECT_EQ(picks, std::vector<std::uint32_t>{1});
    answer(0, {40, 0, 0, 70, 0}, 2);
    // A lost chest shows frame 4 and a won one frame 3.
    EXPECT_EQ(itemFrame(1), 4);
    tap(3);
    hover(4);
    EXPECT_EQ(itemFrame(4), 1);
    loop.advance(1.5 + 1.0 / 30);
    EXPECT_EQ(view->headerText(), "GAME OVER");
    loop.advance(1);
    EXPECT_EQ(panelText(1), "40");
    EXPECT_EQ(panelText(4), "70");
    EXPECT_TRUE(noPrizeShown(3));
    // Here the reveal fills only the panels; chests that were not picked stay closed, prize or
    // not.
    for (int i : {0, 2, 3, 4}) EXPECT_EQ(itemFrame(i), 1) << i;
    EXPECT_EQ(route(), (std::vector<int>{0, 1, 1, 1, 1}));
    EXPECT_EQ(shipFrame(), 1);
    EXPECT_EQ(picks.size(), 1u);
}

TEST_F(PiratesBonusGameTest, EachPrizeSailsOneLegAndPassesADot) {
    tap(2);
    answer(120, {0, 30, 120, 0, 0}, 3);
    EXPECT_EQ(itemFrame(2), 3);
    loop.advance(0.5 + 1.0 / 60);
    EXPECT_TRUE(vt::soundStarted("bonusWin"));
    EXPECT_TRUE(view->ship()->isPlaying());
    loop.advance(0.2);  // t + 0.7
    // Dot 1 turns to frame 2 as passed, and dot 2 is hidden as the ship's next stop.
    EXPECT_EQ(route(), (std::vector<int>{2, 0, 1, 1, 1}));
    loop.advance(0.3);  // t + 1
    // Each leg is 30 frames long, so the ship rests on 30 after one prize, 90 after three and 150
    // after five.
    EXPECT_EQ(shipFrame(), 30);
    EXPECT_FALSE(view->ship()->isPlaying());
    loop.advance(1);  // the reveal leaves the other chests as they were
    EXPECT_EQ(panelText(2), "30");
    EXPECT_EQ(itemFrame(1), 1);
    EXPECT_EQ(view->headerText(), "YOU WIN 120");

    // Completes the 5 s after the answer, so that the next round is open for winRound().
    loop.advance(3);
    winRound(50);
    winRound(60);
    EXPECT_EQ(route(), (std::vector<int>{2, 2, 2, 0, 1}));
    EXPECT_EQ(shipFrame(), 90);
    EXPECT_TRUE(shipBlinks());
    EXPECT_EQ(view->headerText(), "BONUS ROUND 4");
}

TEST_F(PiratesBonusGameTest, TheFifthPrizeEndsTheRouteAndTheCollectPutsItBack) {
    for (int r = 0; r < 4; ++r) winRound(10);
    EXPECT_EQ(view->headerText(), "FINAL ROUND");
    tap(4);
    answer(500, {0, 0, 0, 0, 500}, 5);
    loop.advance(0.7 + 1.0 / 60);
    // After the last leg there is no next stop to hide, so all five dots show as passed.
    EXPECT_EQ(route(), (std::vector<int>{2, 2, 2, 2, 2}));
    loop.advance(0.3);
    EXPECT_EQ(shipFrame(), 150);
    loop.advance(3.9);
    EXPECT_EQ(view->headerText(), "YOU WIN 500");
    tap(0);
    EXPECT_EQ(picks.size(), 5u);
    EXPECT_FALSE(view->picksEnabled()) << "no item is armed after the fifth pick";
    view->resetAssets();  // the collect's
    // The reset shows every dot, the first one too; dot 1 is hidden again only when a game opens.
    EXPECT_EQ(route(), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(shipFrame(), 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(itemFrame(i), 1);
        EXPECT_TRUE(view->items()[i]->clickEnabled()) << i;
    }
}

TEST_F(PiratesBonusGameTest, AGameClosedMidLegLeavesTheShipAloneAndTheNextStartsClean) {
    winRound(10);
    tap(0);
    answer(20, {20, 0, 0, 0, 0}, 1);
    loop.advance(0.6);  // the ship is sailing its second leg
    auto ship = view->ship();
    const std::size_t before = loop.scheduler().pendingCount();
    close();
    // Fewer pending entries show that closing withdrew the view's own timers instead of letting
    // them run out.
    EXPECT_LT(loop.scheduler().pendingCount(), before);
    // Read after closing, so the comparison concerns only what happens once the view is gone.
    const double alpha = ship->alpha();
    const int frame = ship->currentFrame();
    loop.advance(10);
    EXPECT_EQ(ship->alpha(), alpha);
    EXPECT_EQ(ship->currentFrame(), frame);

    ship->gotoAndStop(1);  // as the last collect leaves it
    view = open();
    picks.clear();
    EXPECT_EQ(view->headerText(), "BONUS ROUND 1");
    EXPECT_EQ(route(), (std::vector<int>{0, 1, 1, 1, 1}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(itemFrame(i), 1);
    EXPECT_TRUE(shipBlinks());
    hover(3);
    EXPECT_EQ(itemFrame(3), 2);
    tap(3);
    // The second tap must be ignored, which leaves a single entry in the list.
    tap(3);
    EXPECT_EQ(picks, std::vector<std::uint32_t>{3});
}

TEST_F(PiratesBonusGameTest, EachItemReportsItsOwnPickAndStaysDisarmedUntilTheNextRound) {
    auto item = [&](int i) -> ThemedBonusItem& { return *view->items()[i]; };
    std::vector<std::uint32_t> reported;
    vp::ConnectionBag bag;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(item(i).clickEnabled()) << i;
        bag += item(i).addEventListener(SlotEvent::BONUS_CARD_SELECT, [&](vp::Event& e) {
            EXPECT_FALSE(e.bubbles());
            reported.push_back(static_cast<SlotEvent&>(e).eventData.json()->get<std::uint32_t>());
        });
    }
    tap(2);
    EXPECT_EQ(reported, std::vector<std::uint32_t>{2});
    EXPECT_EQ(picks, std::vector<std::uint32_t>{2});
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(item(i).clickEnabled()) << i;
    answer(40, {0, 0, 40, 0, 0}, 3);
    // 4.9 s after the answer, just before the next round, the chests must still be disarmed
    // although the reveal is long over.
    loop.advance(4.9);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(item(i).clickEnabled()) << i;
    loop.advance(0.2);  // the next round arms all five
    EXPECT_EQ(view->headerText(), "BONUS ROUND 2");
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(item(i).clickEnabled()) << i;

    // Gone with the view, the items leave no listener on the shared clips.
    auto old = view->items()[0];
    // Held here because the clip outlives the view and is needed for the click below.
    auto clip = old->_skin;
    close();
    vp::PointerEvent click(vp::PointerEvent::CLICK, 0, 0, 0, 0, false);
    clip->dispatchEvent(click);
    EXPECT_EQ(reported.size(), 1u);
    // Round 2 had armed this item, and a click that reached it would have disarmed it again.
    EXPECT_TRUE(old->clickEnabled());
}

TEST_F(PiratesBonusGameTest, TheFirstPickLooksLikeTheGame) {
    tap(1);
    answer(150, {60, 150, 0, 90, 30}, 2);
    loop.advance(3);
    EXPECT_TRUE(looksLike("bonus_pirates_first_pick"));
}

}  // namespace
}  // namespace velmar
