/*
 * Drives scatter and bonus pictures on bare clips under a hand-advanced loop, so frame numbers can
 * be checked exactly. A picture takes its clip through initInstance, and startAnimation and
 * stopAnimation then move that clip. The second test hands one clip to two pictures in turn, to
 * pin down which of them may still play it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "modules/base_slot/view/pics/BonusPic.h"
#include "modules/base_slot/view/pics/ScatterPic.h"
#include "platform/core/Scheduler.h"
#include "platform/display/ClipDefinition.h"
#include "platform/display/MovieClip.h"

namespace velmar {
namespace {

vp::MovieClipPtr clipOf(int frames) {
    auto def = std::make_shared<vp::ClipDefinition>();
    def->frames.resize(std::size_t(frames));
    return std::make_shared<vp::MovieClip>(def);
}

TEST(SpecialPicTest, AScatterStepsThroughAllButItsLastFrameFifteenTimesASecond) {
    vp::ManualLoop loop;
    struct Case {
        int frames;
        std::vector<int> seen;
    };
    // Starting jumps straight to frame 2. With 12 frames the steps reach 11 and wrap to 2, so
    // neither 1 nor 12 appears; with two frames the clip just holds on 2.
    for (const Case& c : {Case{12, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2, 3}}, Case{2, {2, 2, 2}}}) {
        auto clip = clipOf(c.frames);
        auto pic = std::make_shared<ScatterPic>();
        pic->initInstance(clip);
        EXPECT_EQ(clip->currentFrame(), 1);
        pic->startAnimation();
        std::vector<int> seen{clip->currentFrame()};
        while (seen.size() < c.seen.size()) {
            loop.advance(1.0 / 15);
            seen.push_back(clip->currentFrame());
        }
        EXPECT_EQ(seen, c.seen) << c.frames << " frames";
        pic->stopAnimation();
        EXPECT_EQ(clip->currentFrame(), 1);
        loop.advance(1);
        EXPECT_EQ(clip->currentFrame(), 1) << "no longer steps";
    }
}

TEST(SpecialPicTest, ALaterPictureTakesTheSharedClip) {
    vp::ManualLoop loop;
    auto clip = clipOf(10);
    auto first = std::make_shared<BonusPic>(), second = std::make_shared<BonusPic>();
    first->initInstance(clip);
    first->startAnimation();
    // Lets the clip run on first, so that frame 1 below comes from the second initInstance.
    loop.frames(3);
    second->initInstance(clip);
    EXPECT_EQ(clip->currentFrame(), 1) << "shows its first frame, stopped";
    EXPECT_FALSE(first->holdsSkin());
    first->startAnimation();  // the clip is no longer the first picture's
    EXPECT_FALSE(clip->isPlaying());
    second->startAnimation();
    EXPECT_TRUE(clip->isPlaying());
    second->stopAnimation();
    EXPECT_EQ(clip->currentFrame(), 1);
}

}  // namespace
}  // namespace velmar
