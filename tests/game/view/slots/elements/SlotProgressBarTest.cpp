/*
 * Drives the slot progress bar on a manual clock and checks what is on screen at chosen moments. A
 * call to setProgress passes a fraction, a star count and an optional flag to draw at once; a
 * rising fraction slides the fill for one second, and new stars then light half a second apart.
 * The helpers turn the fill's position and the stars' frames back into a fraction and a short
 * string. Times add up over successive advances, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Scheduler.h"
#include "platform/display/Stage.h"
#include "support/Library.h"
#include "view/slots/elements/SlotProgressBar.h"

namespace velmar {
namespace {

class SlotProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Missing art fails the test here instead of skipping it.
        ASSERT_TRUE(library.loaded());
        bar = std::make_shared<SlotProgressBar>();
        stage->addChild(bar);
        w = bar->fillWidth();
        // shown() divides by this width, so it has to be above zero before a test starts.
        ASSERT_GT(w, 0);
    }
    // The fraction the fill shows.
    double shown() const { return (bar->fill()->x() + w) / w; }
    // Each star as "*" once it has started lighting, "." while unlit.
    std::string stars() const {
        std::string s;
        for (auto& star : bar->stars()) s += star->currentFrame() > 1 ? '*' : '.';
        return s;
    }

    vp::ManualLoop loop;
    vt::GeneratedLibrary library;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    std::shared_ptr<SlotProgressBar> bar;
    double w = 0;
};

TEST_F(SlotProgressBarTest, BuiltEmptyThenFilledInOneSecondWithTheStarsLitOneByOne) {
    EXPECT_DOUBLE_EQ(shown(), 0);
    EXPECT_EQ(stars(), ".....");
    for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(bar->stars()[k]->x(), 595 + 20 * k);
    bar->setProgress(0.4, 3);
    loop.advance(0.5);
    // Wide bounds prove that the fill is under way at half time without tying the test to one
    // easing curve.
    EXPECT_GT(shown(), 0.05);
    EXPECT_LT(shown(), 0.35);
    loop.advance(0.55);
    EXPECT_NEAR(shown(), 0.4, 1e-9);
    EXPECT_NEAR(bar->shine()->x(), 0.4 * w, 1e-9);
    // At 1.05 s the fill is done but no star has started. The first lights by 1.55 s, and the
    // others follow half a second apart.
    EXPECT_EQ(stars(), ".....");
    loop.advance(0.5);  // 1.55 s
    EXPECT_EQ(stars(), "*....");
    loop.advance(0.5);
    EXPECT_EQ(stars(), "**...");
    loop.advance(0.5);
    EXPECT_EQ(stars(), "***..");
    loop.advance(2);
    EXPECT_EQ(stars(), "***..");
    EXPECT_EQ(bar->stars()[0]->currentFrame(), bar->stars()[0]->totalFrames()) << "a lit star rests lit";
    EXPECT_TRUE(bar->bar()->visible());
    // The shine played once at the end of the fill and rests, so a still bar costs no redraws.
    EXPECT_FALSE(bar->shine()->isPlaying());
    EXPECT_GT(bar->shine()->totalFrames(), 1);
    EXPECT_EQ(bar->shine()->currentFrame(), bar->shine()->totalFrames());
}

TEST_F(SlotProgressBarTest, AFallingFractionJumpsAndOverflowFillsExactly) {
    bar->setProgress(1.5, 0);
    loop.advance(1.05);
    EXPECT_DOUBLE_EQ(shown(), 1);
    bar->setProgress(0.9, 3, true);  // drawn at once
    EXPECT_NEAR(shown(), 0.9, 1e-9);
    loop.advance(3);
    bar->setProgress(0.1, 4);  // a new star with a falling rating
    EXPECT_NEAR(shown(), 0.1, 1e-9);
    EXPECT_NEAR(bar->shine()->x(), 0.1 * w, 1e-9);
    // The drop took no time, yet the fourth star still starts about 1.5 s after the call. The
    // three stars already lit add no delay.
    loop.advance(1.45);
    EXPECT_EQ(stars(), "***..");
    loop.advance(0.1);
    EXPECT_EQ(stars(), "****.");
}

TEST_F(SlotProgressBarTest, TheBarHidesAtTheFifthStarAtOnceWhenFallingAndAfterTheFillWhenRising) {
    bar->setProgress(0.8, 4, true);
    bar->setProgress(0.2, 5);
    EXPECT_FALSE(bar->bar()->visible());

    // The first bar is already hidden, so the rising case needs a bar of its own.
    auto rising = std::make_shared<SlotProgressBar>();
    stage->addChild(rising);
    rising->setProgress(0.3, 4, true);
    rising->setProgress(0.6, 5);
    loop.advance(0.9);
    EXPECT_TRUE(rising->bar()->visible());
    loop.advance(0.2);
    EXPECT_FALSE(rising->bar()->visible());
    loop.advance(2);
    for (auto& star : rising->stars()) EXPECT_TRUE(star->visible());
    EXPECT_EQ(rising->starsCount(), 5u);
}

TEST_F(SlotProgressBarTest, AnUnchangedFractionKeepsTheFillButStillLightsTheSlotsStars) {
    bar->setProgress(0, 2);
    EXPECT_DOUBLE_EQ(shown(), 0);
    loop.advance(2.05);
    EXPECT_EQ(stars(), "**...");
    // Repeating the same values lights nothing further, since both stars are already lit.
    bar->setProgress(0, 2);
    loop.advance(3);
    EXPECT_EQ(stars(), "**...");
}

}  // namespace
}  // namespace velmar
