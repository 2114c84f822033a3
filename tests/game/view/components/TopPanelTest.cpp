// The top panel on the virtual clock: the credits count-up, rating and progress,
// keys and the sound switch.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/vo/UserVO.h"
#include "modules/common/view/TwinButton.h"
#include "platform/core/Scheduler.h"
#include "platform/display/InputRouter.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/media/Sound.h"
#include "support/Library.h"
#include "support/Pointer.h"
#include "view/components/TopPanel.h"
#include "view/slots/elements/MoneyIcon.h"

using namespace velmar;

namespace {

// Without the generated art SetUp skips before the panel exists, and the test bodies do not run.
// The rating starts at the bottom of a level that spans 0 to 500.
struct Panel : ::testing::Test {
    vt::GeneratedLibrary library;
    vp::ManualLoop loop;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    std::shared_ptr<TopPanel> panel;
    UserVO user;

    void SetUp() override {
        if (!library.loaded()) GTEST_SKIP() << "no generated art";
        panel = std::make_shared<TopPanel>();
        stage->addChild(panel);
        panel->initInstance();
        user.level = 1;
        user.rating = 0;
        user.currentLevelRating = 0;
        user.nextLevelRating = 500;
    }
    std::string text(const char* field) const { return panel->getChild<vp::TextField>(field)->text(); }
    // Changes the shared user and hands it over again, as a new balance for the same player.
    void credits(std::uint32_t c) {
        user.credits = c;
        panel->updateCredits(user);
    }
};

}  // namespace

TEST_F(Panel, CreditsCountUpInDoublingStepsToTheExactBalance) {
    credits(1000);
    EXPECT_EQ(text("tfCredits"), "1,000");  // the first value shows at once
    EXPECT_FALSE(panel->countingUp());

    credits(1100);
    // The steps add 1, 2, 4, 8, 16 and 32 to 1,000, the first within updateCredits itself. The
    // next step of 64 would give 1,127, so it is cut to the target of 1,100.
    const char* steps[] = {"1,001", "1,003", "1,007", "1,015", "1,031", "1,063"};
    for (const char* expected : steps) {
        EXPECT_EQ(text("tfCredits"), expected);
        EXPECT_TRUE(panel->countingUp());
        EXPECT_TRUE(panel->moneyIcon()->isPlaying());
        loop.advance(0.15);
    }
    EXPECT_EQ(text("tfCredits"), "1,100");  // 0.9 s after the start
    EXPECT_FALSE(panel->countingUp());
    EXPECT_FALSE(panel->moneyIcon()->isPlaying());
    EXPECT_EQ(panel->moneyIcon()->currentFrame(), 1);
    EXPECT_EQ(panel->settledCredits(), 1100u);

    // A gain of one starts and ends in the same step; a fall shows at once.
    credits(1101);
    // The first step adds 1 to 1,100 and is already at the target, so no timer is left running.
    EXPECT_EQ(text("tfCredits"), "1,101");
    EXPECT_FALSE(panel->countingUp());
    credits(900);
    EXPECT_EQ(text("tfCredits"), "900");

    // The largest gain still ends within 32 steps, on the exact value.
    credits(4294967295u);
    // From 900 the gain is 4,294,966,395. After 31 steps 2,147,483,647 has been added, and the
    // 32nd would pass the 32-bit maximum, so the text must land on the target and not wrap.
    loop.advance(32 * 0.15);
    EXPECT_EQ(text("tfCredits"), "4,294,967,295");
}

TEST_F(Panel, AnInterruptedCountUpStartsAgainFromTheSettledValue) {
    credits(1000);
    credits(1100);
    loop.advance(0.3);
    EXPECT_EQ(text("tfCredits"), "1,007");
    credits(5000);
    // The settled value moves only when a count-up ends, so it is still 1,000 here. The new gain
    // of 4,000 needs 12 steps, as 4,095 is the first sum to cover it, and 3 s is ample.
    EXPECT_EQ(text("tfCredits"), "1,001");  // from 1,000 again, not from 1,007
    loop.advance(3);
    EXPECT_EQ(text("tfCredits"), "5,000");

    UserVO broke;
    auto fresh = std::make_shared<TopPanel>();
    stage->addChild(fresh);
    fresh->initInstance();
    fresh->updateCredits(broke);  // a player with no coins
    broke.credits = 300;
    fresh->updateCredits(broke);
    // A balance of zero does not serve as a start for counting: the 300 shows at once, where a
    // count-up would show 1 first.
    EXPECT_EQ(fresh->getChild<vp::TextField>("tfCredits")->text(), "300");
}

TEST_F(Panel, RatingTextLevelAndProgress) {
    struct Case { double rating, current, next; std::uint32_t level; const char* text; double progress; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Progress is (rating - current) / (next - current): the first row gives 2,345 / 10,000. The
    // rows whose next rating is a million or more show the rating alone, and so does the row
    // without a valid number, which reads as 0 with a full bar.
    const Case cases[] = {
        {12345, 10000, 20000, 4, "12,345 / 20,000", 0.2345},
        {1000000, 0, 2000000, 9, "1,000,000", 0.5},
        {500, 0, 1000000, 9, "500", 0.0005},
        {3000, 0, 2000, 2, "3,000 / 2,000", 1},        // capped at a full bar
        {100, 500, 1000, 2, "100 / 1,000", -0.8},      // below the level: no lower bound
        {700, 700, 700, 3, "700 / 700", 1},            // an empty level counts as full
        {nan, 0, 500, 1, "0", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        UserVO u;
        u.rating = c.rating;
        u.currentLevelRating = c.current;
        u.nextLevelRating = c.next;
        u.level = c.level;
        EXPECT_NEAR(TopPanel::levelProgress(u), c.progress, 1e-9);
        // Each row needs a new panel, because a panel ignores a lower rating at the same level:
        // 500 after 1,000,000, both at level 9, would leave the old text.
        auto p = std::make_shared<TopPanel>();
        stage->addChild(p);
        p->initInstance();
        p->updateRating(u);
        EXPECT_EQ(p->getChild<vp::TextField>("tfLevel")->text(), c.text);
        EXPECT_EQ(p->getChild<vp::TextField>("tfLevelNumber")->text(), std::to_string(c.level));
        loop.advance(1.1);
        auto bar = p->getChild<vp::DisplayObjectContainer>("mcProgressBar");
        auto fill = bar->getChildByName("progress_bar_progress");
        const double w = fill->width();
        EXPECT_TRUE(std::isfinite(fill->x()));
        // The fill keeps its width and slides: at progress 0.2345 and a width of 200 it sits at
        // -153.1, and the edge piece at 46.9, where the fill ends. A full bar puts the fill at 0.
        EXPECT_NEAR(fill->x(), c.progress * w - w, 1e-6);
        EXPECT_NEAR(bar->getChildByName("progress_bar_edge_anim")->x(), c.progress * w, 1e-6);
    }
}

TEST_F(Panel, RatingShowsOnlyWhenItOrTheLevelGrows) {
    user.rating = 400;
    panel->updateRating(user);
    EXPECT_EQ(text("tfLevel"), "400 / 500");
    user.rating = 300;  // lower, same level: nothing changes
    panel->updateRating(user);
    EXPECT_EQ(text("tfLevel"), "400 / 500");
    // The higher level lifts the guard against lower ratings, so 300 replaces 400 and the text
    // takes the new goal of 1,500.
    user.level = 2;  // a level up with a lower rating shows
    user.nextLevelRating = 1500;
    panel->updateRating(user);
    EXPECT_EQ(text("tfLevel"), "300 / 1,500");
    EXPECT_EQ(text("tfLevelNumber"), "2");
    user.keys = 7;
    panel->updateKeys(user);
    EXPECT_EQ(text("tfKeys"), "7");
}

TEST_F(Panel, SoundButtonsMuteAndUnmuteEverything) {
    vp::InputRouter input(*stage);
    loop.advance(0.3);
    // settingsButton is the one visible while sound is on, and tapping it mutes; soundOffButton
    // takes its place and brings the sound back.
    EXPECT_TRUE(panel->settingsButton()->base()->visible());
    EXPECT_FALSE(panel->soundOffButton()->base()->visible());
    vt::tap(input, *panel->settingsButton()->base());
    EXPECT_TRUE(panel->soundMuted());
    EXPECT_DOUBLE_EQ(vp::SoundEngine::instance()->globalVolume(), 0);
    EXPECT_FALSE(panel->settingsButton()->base()->visible());
    EXPECT_TRUE(panel->soundOffButton()->base()->visible());
    loop.advance(0.3);
    vt::tap(input, *panel->soundOffButton()->base());
    EXPECT_FALSE(panel->soundMuted());
    // The volume belongs to the shared sound engine, not the panel, so the second tap also leaves
    // it at full for tests that run later.
    EXPECT_DOUBLE_EQ(vp::SoundEngine::instance()->globalVolume(), 1);
    EXPECT_TRUE(panel->settingsButton()->base()->visible());
}
