/*
 * Plays the Call of Win bonus on its panel of nine buttons: a press records a pick, showResult
 * answers it, and the tests read the medals lit, the message frame and the header. Buttons are
 * counted from zero here, and button b picks item b % 5, also from zero, while showResult wants
 * the item from one. A press is ignored while an earlier pick waits, so each one needs its result
 * before the next. The header changes later, on its own timer, and has to be awaited with
 * loop.advance.
 */
#include "../BonusViewFixture.h"
#include "modules/common/view/callofwin/CallOfWinBonusGame.h"
#include "modules/common/view/callofwin/CallOfWinBonusPanel.h"

namespace velmar {
namespace {

struct CallOfWinBonusGameTest : test::BonusViewTest<CallOfWinBonusGame> {
    CallOfWinBonusGameTest() : BonusViewTest("slotcallofwin") {}

    CallOfWinBonusPanel& panelView() { return *view->panel(); }
    std::shared_ptr<vp::MovieClip> button(int b) { return panelView().buttons()[b]; }
    bool usable(int b) { return button(b)->getChildByName("itemActive")->visible(); }
    int lit() {
        int n = 0;
        for (const auto& i : panelView().indicators()) n += i->getChildByName("itemOn")->visible() && !i->getChildByName("itemOff")->visible();
        return n;
    }
    int messageFrame() { return panelView().message()->currentFrame(); }
    void press(int b) {
        const vp::Rect r = button(b)->getBounds(nullptr);
        tapAt({r.x + r.width / 2, r.y + r.height / 2});
    }
    // A win on button `b`, answered at once.
    void win(int b, double prize) {
        press(b);
        // The remainder gives the item from zero and the 1 makes it a number from one: button 6
        // gives 6 % 5 + 1 = 2.
        view->showResult(prize, static_cast<std::uint32_t>(b % 5 + 1));
    }
    // Samples the message's alpha over 12 steps of 1/30 s and asks for a swing of more than 0.5.
    // Each call moves the clock on by 0.4 s, which counts towards whatever the test waits for
    // next.
    bool blinking() {
        double lo = 1, hi = 0;
        for (int i = 0; i < 12; ++i) {
            loop.advance(1.0 / 30);
            lo = std::min(lo, panelView().message()->alpha());
            hi = std::max(hi, panelView().message()->alpha());
        }
        return hi - lo > 0.5;
    }
};

TEST_F(CallOfWinBonusGameTest, NineOnceOnlyButtonsPickItemsByTheirNumberModuloFive) {
    EXPECT_EQ(view->headerText(), "BONUS ROUND 1");
    EXPECT_EQ(view->panel()->x(), 490);
    EXPECT_EQ(view->panel()->y(), 205);
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(messageFrame(), 1);
    EXPECT_TRUE(blinking());
    // Buttons 6 to 9 pick items 1 to 4 (0 to 3); only button 5 picks item 5.
    const std::vector<std::pair<int, std::uint32_t>> cases{{5, 0}, {8, 3}, {4, 4}, {0, 0}};
    for (const auto& [b, item] : cases) {
        picks.clear();
        press(b);
        EXPECT_EQ(picks, std::vector<std::uint32_t>{item}) << b;
        EXPECT_FALSE(usable(b));
        press(b + 1 == 9 ? 1 : b + 1);  // waiting: nothing more is taken
        EXPECT_EQ(picks.size(), 1u);
        view->showResult(10, item + 1);
        press(b);  // a used button stays dead while picks are open
        EXPECT_EQ(picks.size(), 1u) << b;
    }
    EXPECT_EQ(lit(), 4);
}

TEST_F(CallOfWinBonusGameTest, AFirstLosingPickEndsTheGameWithTheMessageSteady) {
    loop.advance(0.25);  // the blink is under way
    press(2);
    view->showResult(0, 3);
    EXPECT_EQ(panelView().message()->alpha(), 1);
    EXPECT_EQ(messageFrame(), 4);
    EXPECT_EQ(lit(), 0);
    // The header steps 1.5 s after the result: at 1.4 s it still shows the round, and the next 0.1
    // s plus a sixtieth carries it over.
    loop.advance(1.4);
    EXPECT_EQ(view->headerText(), "BONUS ROUND 1");
    loop.advance(0.1 + 1.0 / 60);
    EXPECT_EQ(view->headerText(), "GAME OVER");
    EXPECT_TRUE(vt::soundStarted("bonusLoose"));
    EXPECT_FALSE(blinking());
    EXPECT_EQ(panelView().message()->alpha(), 1);
    press(4);
    EXPECT_EQ(picks.size(), 1u);
}

TEST_F(CallOfWinBonusGameTest, ThreeWinsLightThreeMedalsAndTheHeaderMovesOnByItself) {
    win(0, 100);
    loop.advance(6);
    win(1, 200);
    loop.advance(6);
    win(2, 300);
    EXPECT_EQ(lit(), 3);
    EXPECT_EQ(messageFrame(), 2);
    EXPECT_TRUE(panelView().picksOpen());
    EXPECT_TRUE(view->picksEnabled());
    loop.advance(1.5 + 1.0 / 60);
    EXPECT_EQ(view->headerText(), "YOU WIN 300");
    loop.advance(1);
    // Three wins make this round 4; the header then alternates about every two seconds with the
    // total, 100 + 200 + 300 = 600.
    EXPECT_EQ(view->headerText(), "BONUS ROUND 4");
    loop.advance(2.1);
    EXPECT_EQ(view->headerText(), "TOTAL WIN: 600");
    loop.advance(2.1);
    EXPECT_EQ(view->headerText(), "BONUS ROUND 4");

    win(3, 50);
    loop.advance(2.6);
    EXPECT_EQ(view->headerText(), "FINAL ROUND");
}

TEST_F(CallOfWinBonusGameTest, TheFifthWinClosesThePicksAndNoSixthRoundFollows) {
    for (int b = 0; b < 4; ++b) {
        win(b, 10);
        loop.advance(3);
    }
    win(4, 500);
    EXPECT_EQ(lit(), 5);
    EXPECT_EQ(messageFrame(), 3);
    EXPECT_FALSE(panelView().picksOpen());
    loop.advance(1.6);
    EXPECT_EQ(view->headerText(), "YOU WIN 500");
    loop.advance(20);
    EXPECT_EQ(view->headerText(), "YOU WIN 500");
    // Button 7 is still unused, so it is the closed picks that refuse it, not the button.
    press(7);
    EXPECT_EQ(picks.size(), 5u);
}

TEST_F(CallOfWinBonusGameTest, AQuickerNextResultTakesOverTheHeaderStepAndTheRoundsStillCountOnePerWin) {
    win(0, 100);
    loop.advance(0.8);
    win(1, 40);  // before the first result's header step
    // The first result's step was due 0.7 s from here. When the header is read, 1.5 s after the
    // second result, it shows the second prize, and the total further on counts both, 100 + 40 =
    // 140.
    loop.advance(1.5 + 1.0 / 60);
    EXPECT_EQ(view->headerText(), "YOU WIN 40");
    loop.advance(1);
    EXPECT_EQ(view->headerText(), "BONUS ROUND 3");
    loop.advance(2.1);
    EXPECT_EQ(view->headerText(), "TOTAL WIN: 140");
    loop.advance(2.1);
    EXPECT_EQ(view->headerText(), "BONUS ROUND 3");
}

TEST_F(CallOfWinBonusGameTest, ASecondGameGetsEveryButtonBackAndTheFirstLeavesNothingBehind) {
    win(0, 10);
    win(6, 10);
    // This pick is left without a result, so the game is closed in the middle of waiting.
    press(3);
    auto message = panelView().message();
    close();
    // What is still scheduled after closing may run out in the next 10 s, but the count must not
    // grow.
    const std::size_t pending = loop.scheduler().pendingCount();
    loop.advance(10);
    EXPECT_LE(loop.scheduler().pendingCount(), pending);

    view = open();
    picks.clear();
    EXPECT_EQ(view->headerText(), "BONUS ROUND 1");
    for (int b = 0; b < 9; ++b) EXPECT_TRUE(usable(b)) << b;
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(messageFrame(), 1);
    EXPECT_TRUE(blinking());
    press(6);
    press(6);
    EXPECT_EQ(picks, std::vector<std::uint32_t>{1});
}

TEST_F(CallOfWinBonusGameTest, TheFirstPickLooksLikeTheGame) {
    win(4, 250);
    loop.advance(1.6);
    EXPECT_TRUE(looksLike("bonus_callofwin_first_pick"));
}

}  // namespace
}  // namespace velmar
