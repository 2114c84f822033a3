/*
 * Checks Animator's backward playback: the clip steps back one frame within the call, then one per
 * displayed frame, and signals completion once it has reached frame 1. A ManualLoop supplies the
 * frames, so a test can say exactly on which one a step or the event falls. runningCount tells
 * whether a stepping is still held after completion or after the clip is gone.
 */
#include <gtest/gtest.h>

#include "platform/core/Scheduler.h"
#include "platform/display/ClipDefinition.h"
#include "platform/display/MovieClip.h"
#include "utils/Animator.h"

using namespace velmar;

namespace {
// Makes a clip of ten empty frames, stopped at the given one, so that only Animator moves it.
std::shared_ptr<vp::MovieClip> clipAt(int frame) {
    auto def = std::make_shared<vp::ClipDefinition>();
    def->frames.resize(10);
    auto clip = std::make_shared<vp::MovieClip>(def);
    clip->gotoAndStop(frame);
    return clip;
}
}  // namespace

TEST(Animator, FromFrameFourTheEventComesTwoFramesLater) {
    vp::ManualLoop loop;
    auto clip = clipAt(4);
    std::vector<int> framesAtEvent;  // the clip's frame when the event came
    auto c = clip->addEventListener(Animator::REVERSE_ANIMATION_COMPLETE,
                                    [&](vp::Event&) { framesAtEvent.push_back(clip->currentFrame()); });
    Animator::playReverseAnimation(clip);
    EXPECT_EQ(clip->currentFrame(), 3);  // one step at once
    loop.frames(1);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_TRUE(framesAtEvent.empty());
    loop.frames(1);  // the second displayed frame reaches frame 1
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(framesAtEvent, std::vector<int>{1});
    loop.frames(3);
    EXPECT_EQ(framesAtEvent.size(), 1u);  // the stepping has stopped
}

TEST(Animator, FromFrameOneTheEventComesOnTheNextFrame) {
    vp::ManualLoop loop;
    auto clip = clipAt(1);
    int events = 0;
    auto c = clip->addEventListener(Animator::REVERSE_ANIMATION_COMPLETE, [&](vp::Event&) { ++events; });
    Animator::playReverseAnimation(clip);
    // There is no frame to step back to, yet the event still waits for a displayed frame and does
    // not fire inside the call.
    EXPECT_EQ(events, 0);
    loop.frames(1);
    EXPECT_EQ(events, 1);
}

TEST(Animator, AClipThatGoesAwayEndsTheStepping) {
    vp::ManualLoop loop;
    auto clip = clipAt(5);
    // A weak pointer lets the test see the clip destroyed without keeping it alive itself.
    std::weak_ptr<vp::MovieClip> watch = clip;
    Animator::playReverseAnimation(clip);
    ASSERT_EQ(Animator::runningCount(), 1u);
    clip.reset();
    EXPECT_TRUE(watch.expired()) << "the stepping does not keep the clip alive";
    loop.frames(1);
    EXPECT_EQ(Animator::runningCount(), 0u) << "the next frame finds the clip gone and ends its stepping";
    loop.frames(5);
    EXPECT_EQ(Animator::runningCount(), 0u);
}

TEST(Animator, AskedTwiceAClipStillStepsOneFramePerFrameAndSignalsOnce) {
    vp::ManualLoop loop;
    auto clip = clipAt(8);
    int events = 0;
    auto c = clip->addEventListener(Animator::REVERSE_ANIMATION_COMPLETE, [&](vp::Event&) { ++events; });
    Animator::playReverseAnimation(clip);  // 7
    loop.frames(1);                        // 6
    Animator::playReverseAnimation(clip);  // 5
    EXPECT_EQ(clip->currentFrame(), 5);
    // Two frames take the clip from 5 to 3. If the second call had added a stepping beside the
    // first, the clip would lose two frames each time and already be at 1.
    loop.frames(2);
    EXPECT_EQ(clip->currentFrame(), 3) << "one frame back per displayed frame";
    // Frame 1 is reached after two of these five frames; the other three would expose a second
    // event.
    loop.frames(5);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Animator::runningCount(), 0u);

    Animator::playReverseAnimation(clip);
    clip.reset();
    loop.frames(1);
    EXPECT_EQ(Animator::runningCount(), 0u) << "a clip that goes ends its stepping";
}
