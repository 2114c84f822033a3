#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "modules/base_slot/view/Roll.h"
#include "modules/base_slot/view/RollsContainer.h"
#include "modules/base_slot/view/pics/ScatterPic.h"
#include "modules/base_slot/view/pics/WildPic.h"
#include "modules/common/events/SpinResultEvent.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/movie/MovieLoader.h"
#include "utils/AssetGetter.h"
#include "utils/SoundFactory.h"
#include "velmar/BuildSettings.h"
#include "SlotArt.h"

namespace velmar {
namespace {

namespace fs = std::filesystem;

// Five reels over the generated fruit machine, on the virtual clock; every
// sound mark and every reel's start of settling is recorded with its time.
class RollsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(art.load());
        assetsMovie = art.assets;
        soundsMovie = art.sounds;
        stage->addChild(rolls);
        rolls->initInstance();
        for (auto& roll : rolls->rolls()) roll->initInstance(assetsMovie->root(), soundsMovie->root());
        (void)rolls->addEventListener(SpinResultEvent::STOP_ROLLS_COMPLETE, [this](vp::Event&) { completedAt = now(); });
        watch = loop.scheduler().onFrame(vp::FramePhase::Network, [this] {
            if (rolls->rolls().size() != 5) return;  // taken down
            for (std::size_t i = 0; i < 5; ++i)
                if (wasSpinning[i] && !rolls->rolls()[i]->spinning()) settledAt[i] = now();
            for (std::size_t i = 0; i < 5; ++i) wasSpinning[i] = rolls->rolls()[i]->spinning();
        });
    }
    void TearDown() override { watch.cancel(); }
    double now() { return loop.scheduler().now() - t0; }
    void spin() {
        t0 = loop.scheduler().now();
        rolls->spin();
    }
    static vp::Json combination(const std::vector<std::vector<int>>& pics) { return vp::Json{{"pics", pics}}; }
    std::vector<double> timesOf(const std::string& sound) {
        std::vector<double> t;
        for (double at : art.timesOf(sound)) t.push_back(at - t0);
        return t;
    }
    bool soundPlaying(const char* name) { return art.soundPlaying(name); }
    // The still pixels of a symbol clip.
    vp::BitmapDataPtr pixelsOf(const std::string& name) {
        return AssetGetter::getSkinAsBitmap(assetsMovie->root(), name)->bitmapData();
    }
    // What a cell shows: the pixels of its still picture (or of the still inside a
    // result picture), or the live clip of a special.
    vp::BitmapDataPtr cellPixels(const RollPicItem& cell) {
        if (cell.still()) return cell.still()->bitmapData();
        auto* holder = cell.realItem() ? cell.realItem()->asContainer() : nullptr;
        if (!holder || holder->numChildren() == 0) return nullptr;
        auto bitmap = std::dynamic_pointer_cast<vp::Bitmap>(holder->getChildAt(0));
        return bitmap ? bitmap->bitmapData() : nullptr;
    }

    vp::ManualLoop loop;
    test::SlotArt art;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    std::shared_ptr<RollsContainer> rolls = std::make_shared<RollsContainer>();
    vp::MoviePtr assetsMovie, soundsMovie;
    double t0 = 0;
    double completedAt = -1;
    std::array<double, 5> settledAt{-1, -1, -1, -1, -1};
    std::array<bool, 5> wasSpinning{};
    vp::TaskHandle watch;
};

constexpr double kFrame = 1.0 / 30;
// From a reel's result to its settling: the fourth wrap, five to seven frames at full speed.
constexpr double kTravelMin = 4 * kFrame, kTravelMax = 8 * kFrame;

TEST_F(RollsTest, TheSpeedWindsUpThenClimbsToOneHundred) {
    spin();
    auto& roll = *rolls->rolls()[0];
    std::vector<int> speeds;
    for (int f = 0; f < 8; ++f) {
        loop.frames(1);
        speeds.push_back(roll.speed());
    }
    EXPECT_EQ(speeds, (std::vector<int>{-4, -6, -8, -5, -2, 1, 4, 7}));
    loop.frames(30);
    EXPECT_EQ(roll.speed(), 97);
    loop.frames(1);
    EXPECT_EQ(roll.speed(), 100) << "at the 39th frame";
    loop.frames(10);
    EXPECT_EQ(roll.speed(), 100);
    ASSERT_FALSE(timesOf("rotateSound_mc").empty());
    EXPECT_EQ(timesOf("rotateSound_mc").front(), 0) << "the spin sound starts with the spin";
}

TEST_F(RollsTest, ReelsStopLeftToRightOnTheServersSymbols) {
    spin();
    loop.advance(0.2);
    const std::vector<std::vector<int>> pics = {{4, 5, 6, 7, 8}, {9, 10, 11, 1, 4}, {5, 6, 7, 8, 2}};
    rolls->stopRolls(combination(pics));
    loop.advance(8);

    // The first reel gets its result 1.3 s after the answer, at 1.601 s after the start.
    EXPECT_GE(settledAt[0], 1.601 + kTravelMin);
    EXPECT_LE(settledAt[0], 1.601 + kTravelMax);
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_GE(settledAt[i] - settledAt[i - 1], 0.101 + kTravelMin) << "reel " << i + 1;
        EXPECT_LE(settledAt[i] - settledAt[i - 1], 0.101 + kTravelMax) << "reel " << i + 1;
    }
    EXPECT_DOUBLE_EQ(completedAt, settledAt[4]) << "reported as the last reel begins to settle";

    for (std::size_t reel = 0; reel < 5; ++reel) {
        const auto& cells = rolls->rolls()[reel]->cells();
        for (std::size_t row = 0; row < 3; ++row) {
            const auto& cell = *cells[row + 1];
            EXPECT_DOUBLE_EQ(cell.y(), 159.0 * double(row)) << "settled home";
            const int id = pics[row][reel];
            if (id == 1) {
                auto* wild = dynamic_cast<WildPic*>(cell.realItem().get());
                ASSERT_TRUE(wild) << "reel " << reel + 1;
                EXPECT_EQ(wild->skin()->name(), "seven_mc_" + std::to_string(reel + 1));
            } else if (id == 2) {
                auto* scatter = dynamic_cast<ScatterPic*>(cell.realItem().get());
                ASSERT_TRUE(scatter);
                EXPECT_EQ(scatter->skin()->name(), "scatter_mc_" + std::to_string(reel + 1));
            } else {
                EXPECT_EQ(cellPixels(cell), pixelsOf(Roll::ASSET_NAMES[std::size_t(id - 1)])) << "reel " << reel + 1 << " row " << row;
            }
        }
    }
    // Each reel's stop sound 0.3 s after it begins to settle; the spin sound fades.
    auto stops = timesOf("stopSound_mc");
    ASSERT_EQ(stops.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(stops[i], settledAt[i] + 0.3, 1e-9);
    EXPECT_TRUE(timesOf("bonusStopSound_mc").empty());
    EXPECT_FALSE(soundPlaying("rotateSound_mc"));
}

TEST_F(RollsTest, AResultAfterTheMinimumSpinStopsAtOnce) {
    spin();
    loop.advance(3);
    rolls->stopRolls(combination({{4, 4, 4, 4, 4}, {5, 5, 5, 5, 5}, {6, 6, 6, 6, 6}}));
    loop.advance(2);
    EXPECT_GE(settledAt[0], 3.101 + kTravelMin);
    EXPECT_LE(settledAt[0], 3.101 + kTravelMax);
}

TEST_F(RollsTest, StopKindsFollowTheBonusReels) {
    struct Case {
        std::vector<std::vector<int>> pics;
        std::array<const char*, 5> kinds;
    };
    const Case cases[] = {
        {{{4, 4, 4, 4, 4}, {5, 5, 5, 5, 5}, {6, 6, 6, 6, 6}}, {"default", "default", "default", "default", "default"}},
        {{{3, 3, 4, 4, 4}, {3, 5, 5, 5, 5}, {6, 6, 6, 6, 6}}, {"bonus", "wait", "default", "default", "default"}},
        {{{3, 3, 3, 3, 3}, {5, 5, 5, 5, 5}, {6, 6, 6, 6, 6}}, {"bonus", "wait", "stop_wait", "bonus", "bonus"}},
        {{{4, 4, 4, 3, 3}, {5, 5, 5, 5, 5}, {6, 6, 6, 6, 6}}, {"default", "default", "default", "bonus", "wait"}},
    };
    for (const auto& c : cases) {
        auto kinds = RollsContainer::soundAnalize(RollsContainer::columnsOf(combination(c.pics)));
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(kinds[i], c.kinds[i]) << "reel " << i + 1;
    }
}

TEST_F(RollsTest, ASecondBonusReelHoldsTheNextReelBackWithTheWaitingSound) {
    spin();
    loop.advance(2);
    rolls->stopRolls(combination({{3, 4, 4, 4, 4}, {5, 3, 5, 5, 5}, {6, 6, 6, 6, 6}}));
    loop.advance(10);
    EXPECT_GE(settledAt[2] - settledAt[1], 2.3 + kTravelMin) << "the bonus pause";
    EXPECT_LE(settledAt[2] - settledAt[1], 2.3 + kTravelMax);
    EXPECT_LE(settledAt[3] - settledAt[2], 0.101 + kTravelMax);
    auto waits = timesOf("bonusWaitSound_mc");
    ASSERT_FALSE(waits.empty());
    EXPECT_NEAR(waits.front(), settledAt[1] + 0.5, 1e-9);
    EXPECT_EQ(timesOf("bonusStopSound_mc").size(), 2u);
    EXPECT_EQ(timesOf("stopSound_mc").size(), 3u);
    EXPECT_FALSE(soundPlaying("bonusWaitSound_mc")) << "stopped 0.501 s after the last reel's step";
}

TEST_F(RollsTest, TheWaitingSoundStopsAtTheThirdBonusReel) {
    spin();
    loop.advance(2);
    rolls->stopRolls(combination({{3, 3, 3, 4, 4}, {5, 5, 5, 5, 5}, {6, 6, 6, 6, 6}}));
    while (settledAt[1] < 0) loop.frames(1);
    ASSERT_LT(settledAt[2], 0) << "reel 3 holds back 2.2 s after reel 2 begins to settle";
    loop.advance(settledAt[1] + 2.6 - now());
    EXPECT_TRUE(soundPlaying("bonusWaitSound_mc"));
    loop.advance(0.2);  // 2.7 s after reel 3's step, 0.4 s after it got its result
    EXPECT_FALSE(soundPlaying("bonusWaitSound_mc"));
}

TEST_F(RollsTest, FillersOfSpecialsShowTheFirstReelsDrawing) {
    vp::ScopedRandom zero(std::make_shared<vp::ScriptedRandom>(std::vector<double>{0.0}));
    auto roll = std::make_shared<Roll>();
    roll->setRollId(4);
    roll->initInstance(assetsMovie->root(), nullptr);
    for (auto& cell : roll->cells()) EXPECT_EQ(cellPixels(*cell), pixelsOf("seven_mc_1"));
    vp::ScopedRandom edges(std::make_shared<vp::ScriptedRandom>(std::vector<double>{0.049, 0.05, 0.95, 0.9999, 0.55}));
    roll->initInstance(assetsMovie->root(), nullptr);
    const char* expected[] = {"seven_mc_1", "scatter_mc_1", "smallbar_mc", "smallbar_mc", "watermelon_mc"};
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(cellPixels(*roll->cells()[k]), pixelsOf(expected[k])) << k;
}

TEST_F(RollsTest, TheSameSpecialTwiceOnAReelShowsInBothCells) {
    spin();
    loop.advance(0.2);
    rolls->stopRolls(combination({{4, 1, 4, 4, 4}, {5, 5, 5, 5, 5}, {6, 1, 6, 6, 6}}));
    loop.advance(6);
    const auto& cells = rolls->rolls()[1]->cells();
    auto* wild = dynamic_cast<WildPic*>(cells[1]->realItem().get());
    ASSERT_TRUE(wild) << "the top wild is made first and takes the live clip";
    EXPECT_TRUE(wild->holdsSkin());
    EXPECT_EQ(cellPixels(*cells[3]), pixelsOf("seven_mc_2")) << "the bottom one is a still picture of the reel's clip";
}

TEST_F(RollsTest, AWinningLineBlinksItsSymbolsForThreePointSixSeconds) {
    spin();
    loop.advance(0.2);
    rolls->stopRolls(combination({{1, 4, 4, 4, 4}, {5, 5, 5, 5, 5}, {6, 6, 6, 6, 6}}));
    loop.advance(6);
    auto alphaOf = [&](std::size_t reel, std::size_t row) { return rolls->rolls()[reel]->cells()[row + 1]->alpha(); };
    auto wild = std::dynamic_pointer_cast<WildPic>(rolls->rolls()[0]->cells()[1]->realItem());
    ASSERT_TRUE(wild);

    rolls->showWinSymbols({0, 1, 2});
    loop.advance(0.25);
    EXPECT_DOUBLE_EQ(alphaOf(0, 0), 0.5);
    EXPECT_DOUBLE_EQ(alphaOf(1, 1), 0.5);
    EXPECT_DOUBLE_EQ(alphaOf(2, 2), 0.5);
    EXPECT_DOUBLE_EQ(alphaOf(3, 0), 1) << "reels past the line's length stay clear";
    EXPECT_DOUBLE_EQ(alphaOf(0, 1), 1);
    EXPECT_TRUE(wild->skin()->isPlaying()) << "a wild animates while it blinks";
    loop.advance(0.4);
    EXPECT_DOUBLE_EQ(alphaOf(0, 0), 1);
    loop.advance(3.6 - 0.65 + 0.01);  // just after the tenth step
    EXPECT_FALSE(wild->skin()->isPlaying());
    EXPECT_EQ(wild->skin()->currentFrame(), 1);
    loop.advance(1);
    EXPECT_DOUBLE_EQ(alphaOf(0, 0), 1);

    rolls->showWinSymbols({1, 1, 1, 1, 1});
    loop.advance(0.25);
    EXPECT_DOUBLE_EQ(alphaOf(4, 1), 0.5);
    rolls->showWinSymbols({});  // an empty entry clears every reel
    for (std::size_t r = 0; r < 5; ++r) EXPECT_DOUBLE_EQ(alphaOf(r, 1), 1);
}

TEST_F(RollsTest, NothingOutlivesTheReelsTeardown) {
    spin();
    loop.advance(0.2);
    rolls->stopRolls(combination({{4, 4, 4, 4, 4}, {5, 5, 5, 5, 5}, {6, 6, 6, 6, 6}}));
    loop.advance(1.7);
    rolls->destroy();
    stage->removeChild(rolls);
    loop.advance(10);
    EXPECT_LT(completedAt, 0);
    EXPECT_EQ(rolls->numChildren(), 0);
    EXPECT_TRUE(timesOf("stopSound_mc").empty());
    EXPECT_EQ(loop.scheduler().pendingCount(), 0u);
}

}  // namespace
}  // namespace velmar
