/*
 * Drives a ControlPanel through its public calls and through key presses on a stage, then compares
 * button states, counter texts, sounds and sent events with the expected ones. The fixture's
 * listener records types, times and payloads in three lists; init() sets the panel up and empties
 * them, and take() hands over the types gathered since they were last cleared. Delays are checked
 * by advancing the manual loop to just before and just after the moment. A win is played as
 * makeSpin, showWinLines, a wait, then allowUserInput, after which it can be collected or doubled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SlotArt.h"
#include "framework/managers/PopupManager.h"
#include "view/slots/popups/BonusGamePopup.h"
#include "modules/base_slot/view/ControlPanel.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/events/SpinResultEvent.h"
#include "modules/common/model/vo/SpinRequestVO.h"
#include "modules/common/model/vo/SpinResultVO.h"
#include "platform/display/InputEvents.h"
#include "platform/display/InputRouter.h"
#include "platform/display/TextField.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/movie/ClipLibrary.h"

namespace velmar {
namespace {

using B = ControlPanel::Button;

// A panel on the generated fruit machine's skin, on the virtual clock; every
// event it sends is recorded with its time.
class ControlPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a panel
        // without its art.
        ASSERT_TRUE(art.load());
        PopupManager::registerContext(*stage);
        stage->addChild(panel);
        for (const char* type : {SlotEvent::SPIN, SlotEvent::LINES_CHANGED, SlotEvent::SHOW_WIN_LINE,
                                 SpinResultEvent::SHOW_WIN_LINES_COMPLETE, SlotEvent::SPIN_COMPLETED,
                                 SlotEvent::BONUS_GAME_ANIMATION, SlotEvent::BONUS_GAME_START, SlotEvent::PAYTABLE_SHOW,
                                 SlotEvent::PAYTABLE_HIDE, SlotEvent::DOUBLE_GAME_START, SlotEvent::DOUBLE_GAME_COLLECT,
                                 SpinResultEvent::REQUEST_MONEY_COLLECT, SlotEvent::EXCHANGE_DATA_REQUEST,
                                 SlotEvent::NEED_SPECIAL_OFFER_CHECK})
            (void)panel->addEventListener(type, [this](vp::Event& e) {
                sent.push_back(e.type());
                sentAt.push_back(loop.scheduler().now());
                // An event that is not an AppEvent adds no payload, so indices in payloads match
                // those in sent just as long as every recorded event is an AppEvent.
                if (auto* app = dynamic_cast<AppEvent*>(&e)) payloads.push_back(app->eventData);
            });
    }
    // PopupManager is static, so a popup or stage left in it would reach into the next test.
    void TearDown() override { PopupManager::reset(); }

    // With the defaults the total bet is 9 lines x 1 = 9, well within 10000 credits. Tests that
    // need a shortfall or a low limit pass their own values.
    void init(std::uint32_t credits = 10000, double bet = 1, std::uint32_t lines = 9, std::uint32_t limit = 1000) {
        panel->initInstance(credits, art.assets->root(), art.sounds->root(), bet, lines);
        panel->updateBetLimit(limit);
        // Runs whatever the setup has put on the clock before the lists are cleared, so a test
        // sees just the events it causes itself.
        loop.advance(0.3);
        sent.clear();
        sentAt.clear();
        payloads.clear();
    }
    // Each button as "on" / "off" / "hidden", the spin button with its frame and a
    // "*" while a button pulses.
    std::string states() {
        // Indexed by the Button value: the order must follow the enum, and there must be at least
        // kButtons names or the loop in states() reads past the end.
        static const char* names[] = {"lines", "bet", "pay", "max", "spin", "double", "collect"};
        std::string s;
        for (int b = 0; b < ControlPanel::kButtons; ++b) {
            auto* button = panel->button(B(b));
            if (!s.empty()) s += ' ';
            s += names[b];
            s += ':';
            // Visibility is tested first, so a hidden button reads "hidden" whether or not it is
            // enabled.
            if (!button->base()->visible()) s += "hidden";
            else s += button->enabled() ? "on" : "off";
            if (b == B::Spin) s += "/" + std::to_string(button->baseAs<vp::MovieClip>()->currentFrame());
            if (button->isFading()) s += "*";
        }
        return s;
    }
    std::shared_ptr<SpinResultVO> result(double win, vp::Json lines = vp::Json::array(), vp::Json sums = vp::Json::array(),
                                         vp::Json rows = vp::Json::array()) {
        auto r = std::make_shared<SpinResultVO>();
        r->spinType = "basic";
        r->winning = win;
        // The three arrays run in parallel: entry k of each describes the same win, its line
        // number, its sum and its symbols.
        r->combination = {{"lines", lines}, {"winsatlines", sums}, {"winSymbolsAtLines", rows}};
        return r;
    }
    // Clears the types alone. sentAt and payloads keep growing, so a test that indexes them from 0
    // must clear them itself.
    std::vector<std::string> take() {
        auto s = sent;
        sent.clear();
        return s;
    }

    // Members are destroyed in reverse order: input goes before the stage it refers to, and the
    // loop goes last, after everything that may have work on its clock.
    vp::ManualLoop loop;
    test::SlotArt art;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    std::shared_ptr<ControlPanel> panel = std::make_shared<ControlPanel>();
    vp::InputRouter input{*stage};
    std::vector<std::string> sent;
    std::vector<double> sentAt;
    std::vector<EventData> payloads;
};

// One long session on a single panel: each stage starts from the state the stage before it left,
// so steps can't be reordered or dropped on their own.
TEST_F(ControlPanelTest, TheButtonStatesFollowSpinWinCollectDoubleUpAndBonus) {
    init();
    EXPECT_EQ(states(), "lines:on bet:on pay:on max:on spin:on/1* double:off collect:hidden");
    EXPECT_EQ(panel->counterText("linesCounter"), "09");
    EXPECT_EQ(panel->counterText("totalBetCounter"), "9");

    panel->makeSpin();
    EXPECT_EQ(states(), "lines:off bet:off pay:off max:off spin:off/1 double:off collect:hidden");
    ASSERT_EQ(take(), std::vector<std::string>{SlotEvent::SPIN});
    // take() has just shown SPIN to be the sole event, so the last payload belongs to it.
    const auto* request = payloads.back().get<SpinRequestVO>();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->linesCount, 9u);
    EXPECT_EQ(request->stake, 1);
    EXPECT_FALSE(request->isFreeSpin);

    panel->makeSpin();  // locked: nothing
    EXPECT_TRUE(take().empty());

    // A win: spin turns collect, double-up pulses, max bet works.
    panel->showWinLines(result(20, {1}, {20}, {{1, 1, 1}}));
    // One line takes two ticks of 1.25 s, the line and then the completion at 2.5 s, so 2.6 s is
    // past both.
    loop.advance(2.6);
    panel->allowUserInput(20);
    EXPECT_EQ(states(), "lines:off bet:off pay:off max:on spin:on/2 double:on* collect:hidden");
    // Drops the events of the line display, so the next check sees the collect alone.
    take();
    panel->makeSpin();  // spin as collect
    // No SPIN follows: with a win pending the call collects and stops there, and it takes another
    // makeSpin to start the next round.
    EXPECT_EQ(take(), std::vector<std::string>{SpinResultEvent::REQUEST_MONEY_COLLECT});
    EXPECT_EQ(states(), "lines:on bet:on pay:on max:on spin:on/1* double:off collect:hidden");
    EXPECT_TRUE(panel->winCollected());

    // The double-up: collect works between the dealer's card and the pick.
    panel->makeSpin();
    panel->showWinLines(result(40, {2}, {40}, {{0, 0, 0}}));
    loop.advance(2.6);
    panel->allowUserInput(40);
    panel->onDoubleUpButton();
    // Collect takes the place of the double-up button but stays off until setCollectEnabled.
    EXPECT_EQ(states(), "lines:off bet:off pay:off max:off spin:off/1 double:hidden collect:off");
    panel->setCollectEnabled();
    EXPECT_EQ(states(), "lines:off bet:off pay:off max:off spin:off/1 double:hidden collect:on");
    take();
    input.keyDown(vp::KeyEvent::SPACE);  // space on the shown collect button collects
    EXPECT_EQ(take(), (std::vector<std::string>{SpinResultEvent::REQUEST_MONEY_COLLECT, SlotEvent::DOUBLE_GAME_COLLECT}));
    EXPECT_EQ(states(), "lines:on bet:on pay:on max:on spin:on/1 double:off collect:hidden");

    // A lost step: the double-up ends by itself and the slot buttons come back.
    panel->onDoubleUpButton();
    // The step is ended by slotButtonSet instead of a collect, and must give the same button
    // states as the collect above.
    panel->slotButtonSet();
    EXPECT_EQ(states(), "lines:on bet:on pay:on max:on spin:on/1 double:off collect:hidden");
    EXPECT_TRUE(panel->winCollected());

    // The bonus intro keeps the panel locked; the slot module hides it meanwhile.
    panel->makeSpin();
    take();
    panel->showBonus(result(0));
    EXPECT_EQ(take(), std::vector<std::string>{SlotEvent::BONUS_GAME_ANIMATION});
    // The clock stops at 3.4 and 3.6 s to bracket the splash at 3.5, then at 5.9 and 6.1 to
    // bracket the events at 6.0, which is 2.5 s after the splash.
    loop.advance(3.4);
    EXPECT_EQ(PopupManager::popupCount(), 0u);
    loop.advance(0.2);
    EXPECT_TRUE(std::dynamic_pointer_cast<BonusGamePopup>(PopupManager::getLastPopup())) << "the intro splash at 3.5 s";
    loop.advance(2.3);
    EXPECT_TRUE(take().empty());
    loop.advance(0.2);
    EXPECT_EQ(take(), (std::vector<std::string>{SlotEvent::BONUS_GAME_START, SlotEvent::SPIN_COMPLETED}));
    // SPIN_COMPLETED alone does not unlock the buttons after a bonus; the explicit unlockAll below
    // does.
    EXPECT_EQ(states(), "lines:off bet:off pay:off max:off spin:off/1 double:off collect:hidden");
    EXPECT_EQ(panel->counterText("winCounter"), "0");
    loop.advance(0.4);
    EXPECT_EQ(PopupManager::popupCount(), 0u) << "closed 2.5 s after it showed";

    // The pay table.
    panel->unlockAll();
    panel->onPayTableButton();
    // The pay button stays on because the same button closes the table again.
    EXPECT_EQ(states(), "lines:off bet:off pay:on max:off spin:off/1* double:off collect:hidden")
        << "a disabled button keeps its blink waiting";
    panel->onPayTableButton();
    EXPECT_EQ(states(), "lines:on bet:on pay:on max:on spin:on/1* double:off collect:hidden");
    EXPECT_EQ(take(), (std::vector<std::string>{SlotEvent::PAYTABLE_SHOW, SlotEvent::PAYTABLE_HIDE}));
}

TEST_F(ControlPanelTest, TheLinesButtonCyclesAndClampsWithItsSounds) {
    struct Case {
        std::uint32_t max;
        std::vector<std::uint32_t> counts;
        std::vector<std::string> sounds;
    };
    // The panel starts at its maximum, so the first press wraps to 1. Counts go up by 2 and the
    // last step is cut to the maximum, as in 17 to 18. With 18 lines, 11 to 18 go through the five
    // sounds a second time; with 30, the counts 1, 3 and 5 share the first sound.
    const Case cases[] = {
        {9, {1, 3, 5, 7, 9, 1}, {"line1Sound_mc", "line3Sound_mc", "line5Sound_mc", "line7Sound_mc", "line9Sound_mc", "line1Sound_mc"}},
        {18, {1, 3, 5, 7, 9, 11, 13, 15, 17, 18, 1},
         {"line1Sound_mc", "line3Sound_mc", "line5Sound_mc", "line7Sound_mc", "line9Sound_mc", "line1Sound_mc", "line3Sound_mc",
          "line5Sound_mc", "line7Sound_mc", "line9Sound_mc", "line1Sound_mc"}},
        {30, {1, 3, 5}, {"line1Sound_mc", "line1Sound_mc", "line1Sound_mc"}},
    };
    for (const auto& c : cases) {
        init(10000, 1, c.max);
        // Throws away sounds from the setup, so the list compared below comes from the presses
        // alone.
        art.takeSounds();
        std::vector<std::uint32_t> counts;
        for (std::size_t i = 0; i < c.counts.size(); ++i) {
            panel->onLinesButton();
            counts.push_back(panel->linesCount());
            // The event carries the new count as a bare JSON number, not as an object.
            EXPECT_EQ(payloads.back().json()->get<std::uint32_t>(), panel->linesCount());
        }
        EXPECT_EQ(counts, c.counts) << c.max;
        EXPECT_EQ(art.takeSounds(), c.sounds) << c.max;
        EXPECT_EQ(sent, std::vector<std::string>(c.counts.size(), SlotEvent::LINES_CHANGED));
        panel->onLinesButton();
        if (c.max == 30) {
            // The 30-line case has reached 5, and the press above makes it 7. Eleven more presses
            // lead to 29, and the twelfth is cut to 30.
            for (int i = 0; i < 12; ++i) panel->onLinesButton();
            EXPECT_EQ(panel->linesCount(), 30u) << "29 + 2 is held at 30";
        }
        // The next round initialises the same panel object again, so its children are taken off
        // first.
        panel->removeChildren();
    }
}

TEST_F(ControlPanelTest, TheBetButtonStepsUpToTheLimitAndStartsAgain) {
    init(10000, 1, 9, 1000);
    std::vector<double> steps;
    // 46 presses make one full round: 9 steps up to 10, 18 up to 100, 18 up to 1000, and one back
    // to 1.
    for (int i = 0; i < 46; ++i) {
        panel->onBetButton();
        steps.push_back(panel->stake());
    }
    std::vector<double> expected;
    for (int v = 2; v <= 10; ++v) expected.push_back(v);
    for (int v = 15; v <= 100; v += 5) expected.push_back(v);
    for (int v = 150; v <= 1000; v += 50) expected.push_back(v);
    expected.push_back(1);
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(panel->counterText("betCounter"), "1");

    // The step after 100 is 150, above the limit of 120. The total is then 9 x 120 = 1080, and the
    // press after that wraps to 1.
    init(10000, 100, 9, 120);
    panel->onBetButton();
    EXPECT_EQ(panel->stake(), 120) << "150 is held at the limit";
    EXPECT_EQ(panel->counterText("totalBetCounter"), "1080");
    panel->onBetButton();
    EXPECT_EQ(panel->stake(), 1);
}

TEST_F(ControlPanelTest, AShortfallFitsLinesAndStakeToTheCredits) {
    struct Case {
        std::uint32_t credits, lines;
        double stake;
        std::uint32_t fittedLines;
        double fittedStake;
    };
    // In these cases the lines become the largest odd count up to 9 that the credits cover at
    // stake 1, and the stake becomes credits / lines rounded down, but no more than before. 100
    // credits at 9 x 50 give 9 lines and 100 / 9 = 11; 20 credits give 9 lines, where the stake
    // stays 1 although 2 would fit.
    for (const Case& c : {Case{2, 9, 1, 1, 1}, Case{8, 30, 1, 7, 1}, Case{20, 30, 1, 9, 1}, Case{100, 9, 50, 9, 11},
                          Case{4, 9, 5, 3, 1}}) {
        init(c.credits, c.stake, c.lines);
        panel->makeSpin();
        ASSERT_EQ(take(), std::vector<std::string>{SlotEvent::NEED_SPECIAL_OFFER_CHECK}) << "no spin for now";
        // A true answer holds the spin back without dropping it: the false answer that follows
        // still fits the bet and spins.
        panel->specialOfferChecked(true);
        EXPECT_TRUE(take().empty());
        panel->specialOfferChecked(false);
        // LINES_CHANGED comes before SPIN, and it is sent even where the count stays the same, as
        // in the case with 100 credits.
        EXPECT_EQ(take(), (std::vector<std::string>{SlotEvent::LINES_CHANGED, SlotEvent::SPIN}));
        EXPECT_EQ(panel->linesCount(), c.fittedLines) << c.credits << " credits, " << c.lines << " lines";
        EXPECT_EQ(panel->stake(), c.fittedStake) << c.credits << " credits, " << c.lines << " lines";
        const auto* request = payloads.back().get<SpinRequestVO>();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->linesCount, c.fittedLines);
        panel->removeChildren();
    }
    init(0);
    panel->makeSpin();
    EXPECT_EQ(take(), std::vector<std::string>{SlotEvent::EXCHANGE_DATA_REQUEST}) << "no credits: the coin shop, no offer check";
    EXPECT_EQ(states(), "lines:on bet:on pay:on max:on spin:on/1* double:off collect:hidden");
}

TEST_F(ControlPanelTest, AWinShowsItsLinesOneByOne) {
    init();
    panel->makeSpin();
    take();
    const double start = loop.scheduler().now();
    vp::Json lines = {3, 7, 1, 2, 4, 5, 6}, sums = {10, 20, 30, 40, 50, 60, 70};
    vp::Json rows = {{0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2, 2}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    art.takeSounds();
    // The SPIN from makeSpin is still in these two lists, as take() leaves them alone. Without the
    // clearing, index k would be one entry off.
    sentAt.clear();
    payloads.clear();
    panel->showWinLines(result(280, lines, sums, rows));
    EXPECT_FALSE(panel->winCollected());
    // 1.2 s is just short of the first tick at 1.25, and the next 0.1 s passes it.
    loop.advance(1.2);
    EXPECT_TRUE(take().empty()) << "nothing at the start";
    loop.advance(0.1);
    EXPECT_EQ(panel->counterText("winCounter"), "10");
    // Brings the clock to 1.3 + 8.75 = 10.05 s, past the eighth tick at 10.0, which carries the
    // completion.
    loop.advance(1.25 * 7);
    auto events = take();
    ASSERT_EQ(events.size(), 8u);
    for (std::size_t k = 0; k < 7; ++k) {
        EXPECT_EQ(events[k], SlotEvent::SHOW_WIN_LINE);
        EXPECT_NEAR(sentAt[k] - start, 1.25 * double(k + 1), 1e-9);
        auto entry = WinLineEntry::fromJson(*payloads[k].json());
        EXPECT_EQ(entry.lineNum, lines[k].get<std::uint32_t>());
        EXPECT_EQ(entry.lineSum, sums[k].get<double>());
        EXPECT_EQ(entry.winSymbolsAtLines.size(), rows[k].size());
    }
    EXPECT_EQ(events[7], SpinResultEvent::SHOW_WIN_LINES_COMPLETE);
    EXPECT_NEAR(sentAt[7] - start, 1.25 * 8, 1e-9);
    EXPECT_EQ(panel->winMoneyCounter(), 280u);
    EXPECT_EQ(panel->counterText("winCounter"), "280");
    // There are five win sounds, so the sixth line starts again at the first. The completion adds
    // none.
    EXPECT_EQ(art.takeSounds(), (std::vector<std::string>{"win1Sound_mc", "win2Sound_mc", "win3Sound_mc", "win4Sound_mc",
                                                          "win5Sound_mc", "win1Sound_mc", "win2Sound_mc"}));
    loop.advance(5);
    EXPECT_TRUE(take().empty()) << "the timer has stopped";

    // No win, or a win without lines: the completion alone, after 1.25 s.
    for (auto r : {result(0), result(50)}) {
        sentAt.clear();
        const double t = loop.scheduler().now();
        panel->showWinLines(r);
        loop.advance(1.3);
        EXPECT_EQ(take(), std::vector<std::string>{SpinResultEvent::SHOW_WIN_LINES_COMPLETE});
        EXPECT_NEAR(sentAt[0] - t, 1.25, 1e-9);
        EXPECT_TRUE(art.takeSounds().empty());
    }
}

TEST_F(ControlPanelTest, CollectCountsTheWinDown) {
    init();
    panel->setWinMoneyCounter(100);
    panel->updateWinning(100);
    panel->showWinLines(result(0));  // marks the win pending; a basic result starts the counter from 0 ...
    panel->setWinMoneyCounter(100);  // ... so set the shown win again
    loop.advance(1.3);
    panel->allowUserInput(100);
    std::vector<std::string> shown;
    panel->makeSpin();
    for (int i = 0; i < 8; ++i) {
        shown.push_back(panel->counterText("winCounter"));
        loop.advance(0.15);
    }
    // The steps double: 1, 2, 4, 8, 16, 32, and the next 64 would go below zero, so 37 drops to 0
    // and stays there. The first value is read before the clock moves, so makeSpin itself takes
    // the first step from 100 to 99.
    EXPECT_EQ(shown, (std::vector<std::string>{"99", "97", "93", "85", "69", "37", "0", "0"}));
    EXPECT_EQ(panel->winMoneyCounter(), 100u) << "only the text counts down";
}

TEST_F(ControlPanelTest, TheSpaceKeySpinsUnlessAPopupIsOpenAndDiesWithThePanel) {
    init();
    auto popup = std::make_shared<vp::Sprite>();
    PopupManager::showPopup(popup, false);
    input.keyDown(vp::KeyEvent::SPACE);
    EXPECT_TRUE(take().empty()) << "a popup is open";
    PopupManager::closeAllPopups();
    // Gives the closing popup time to finish, as an open one would still block the key.
    loop.advance(1);
    input.keyDown(65);
    EXPECT_TRUE(take().empty()) << "other keys do nothing";
    input.keyDown(vp::KeyEvent::SPACE);
    EXPECT_EQ(take(), std::vector<std::string>{SlotEvent::SPIN});

    // The spin has locked the panel. Unlocking it means that the silence below can't be put down
    // to the lock.
    panel->unlockAll();
    panel->destroy();
    EXPECT_FALSE(stage->hasEventListener(vp::KeyEvent::KEY_DOWN)) << "the key listener goes with the panel";
    stage->removeChild(panel);
    panel.reset();
    input.keyDown(vp::KeyEvent::SPACE);  // reaches nothing
    EXPECT_TRUE(sent.empty());
}

TEST_F(ControlPanelTest, MaxBetCollectsSetsTheMaximumAndSpins) {
    init(100000, 1, 9, 200);
    panel->makeSpin();
    panel->showWinLines(result(30, {1}, {30}, {{1, 1, 1}}));
    loop.advance(2.6);
    panel->allowUserInput(30);
    take();
    panel->onMaxBetButton();
    // One press does all three in this order: the pending win is collected before the bet changes,
    // and the spin goes out with the new bet.
    EXPECT_EQ(take(), (std::vector<std::string>{SpinResultEvent::REQUEST_MONEY_COLLECT, SlotEvent::LINES_CHANGED, SlotEvent::SPIN}));
    EXPECT_EQ(panel->stake(), 200);
    EXPECT_EQ(panel->linesCount(), 9u);
}

TEST_F(ControlPanelTest, TheExperienceStarFliesUpAndFades) {
    init();
    panel->showExpStar(12, false);
    auto star = panel->expStar();
    ASSERT_TRUE(star);
    EXPECT_EQ(star->x(), 392);
    EXPECT_EQ(star->getChild<vp::TextField>("tfExp")->text(), "+12");
    // The star is still opaque at 0.95 s; by 2.05 s it has risen to -100 and faded out.
    loop.advance(0.95);
    EXPECT_DOUBLE_EQ(star->alpha(), 1);
    loop.advance(1.1);
    EXPECT_DOUBLE_EQ(star->y(), -100);
    EXPECT_DOUBLE_EQ(star->alpha(), 0);
    panel->showExpStar(3, true);
    EXPECT_EQ(panel->expStar(), star) << "made once";
    // The second argument selects the start position, x 392 for false and 637 for true. The reused
    // star also goes back to y 0 from the end of its last flight.
    EXPECT_EQ(star->x(), 637);
    EXPECT_EQ(star->y(), 0);
}

TEST_F(ControlPanelTest, WithoutTheStarsClipInTheLibraryTheGainIsLoggedAndLeftOut) {
    init();
    // Cleared after init, so the panel is already built and just the star, first made in
    // showExpStar, has to do without its clip.
    vp::ClipLibrary::instance().clear();
    panel->showExpStar(12, false);
    loop.advance(2.1);
    // A star object is still made and flies to its end position, so the animation does not depend
    // on the clip.
    ASSERT_TRUE(panel->expStar());
    EXPECT_DOUBLE_EQ(panel->expStar()->y(), -100);
    panel->makeSpin();
    EXPECT_EQ(take(), std::vector<std::string>{SlotEvent::SPIN}) << "the panel goes on";
}

}  // namespace
}  // namespace velmar
