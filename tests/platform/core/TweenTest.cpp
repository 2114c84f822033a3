/*
 * Runs Tweener on plain Box objects and compares their fields with what the easing gives at a
 * known time. The helpers x and alpha pair a property's key, getter and setter with a target
 * value, and opts packs easing, completion, delay and direction. A tween test creates a ManualLoop
 * before its first start call and then moves time with loop.advance. Together the tests fix which
 * tween owns a property when several overlap, and that reaching the end runs the completion while
 * being overridden, killed, cancelled or orphaned does not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/core/Tween.h"

using namespace vp;

namespace {

struct Box {
    double x = 0;
    double alpha = 1;
};

// The key identifies a property between tweens: two tweens of one Box that both carry X compete
// for it, while X and Alpha run side by side.
enum Key { X = 1, Alpha = 2 };

// The accessors receive the target as void*, so the casts hold only if the object given to start
// is a Box.
TweenValue x(double v) {
    return {{X, [](void* t) { return static_cast<Box*>(t)->x; }, [](void* t, double d) { static_cast<Box*>(t)->x = d; }}, v};
}
TweenValue alpha(double v) {
    return {{Alpha, [](void* t) { return static_cast<Box*>(t)->alpha; },
             [](void* t, double d) { static_cast<Box*>(t)->alpha = d; }},
            v};
}

// With from set, the values given to start are where the motion begins, and what the property held
// at the call is where it ends.
TweenOptions opts(Ease e, std::function<void()> done = {}, double delay = 0, bool from = false) {
    TweenOptions o;
    o.ease = e;
    o.onComplete = std::move(done);
    o.delay = delay;
    o.from = from;
    return o;
}

}  // namespace

TEST(Ease, EndsAndShapes) {
    struct Case {
        Ease ease;
        double at;
        double expected;
    };
    // QuadInOut is sampled on both halves: 2 * 0.25^2 = 0.125 going in, 1 - 2 * 0.25^2 = 0.875
    // going out. BackIn at 0.5 is 0.125 * -0.70158, about -0.088, and BackOut mirrors it to about
    // 1.088.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.25, 0.25},   {Ease::QuadIn, 0.5, 0.25},   {Ease::QuadOut, 0.5, 0.75},
        {Ease::QuadInOut, 0.25, 0.125}, {Ease::QuadInOut, 0.75, 0.875},
        // back easings overshoot by 1.70158: the well-known extreme of about -0.1 / 1.1
        {Ease::BackIn, 0.5, 0.125 * (2.70158 - 2 * 1.70158)}, {Ease::BackOut, 0.5, 1 - 0.125 * (2.70158 - 2 * 1.70158)},
    };
    for (const auto& c : cases) EXPECT_NEAR(ease(c.ease, c.at), c.expected, 1e-12) << static_cast<int>(c.ease);
    for (Ease e : {Ease::Linear, Ease::QuadIn, Ease::QuadOut, Ease::QuadInOut, Ease::BackIn, Ease::BackOut}) {
        EXPECT_NEAR(ease(e, 0), 0, 1e-12);
        EXPECT_NEAR(ease(e, 1), 1, 1e-12);
    }
    double lowest = 1;
    for (int i = 0; i <= 100; ++i) lowest = std::min(lowest, ease(Ease::BackIn, i / 100.0));
    EXPECT_NEAR(lowest, -0.1, 0.001);
}

TEST(Tween, ToTweenRunsOverItsSecondsOnTheVirtualClock) {
    ManualLoop loop;
    auto box = std::make_shared<Box>();
    int done = 0;
    auto h = Tweener::start(box, 1.0, {x(100), alpha(0)}, opts(Ease::Linear, [&] { ++done; }));
    loop.advance(0.5);
    EXPECT_NEAR(box->x, 50, 1e-6);
    EXPECT_NEAR(box->alpha, 0.5, 1e-6);
    EXPECT_TRUE(h.running());
    EXPECT_TRUE(Tweener::isTweening(box));
    loop.advance(0.5);
    EXPECT_EQ(box->x, 100);
    EXPECT_EQ(box->alpha, 0);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(h.running());
    EXPECT_FALSE(Tweener::isTweening(box));
    loop.advance(1);
    EXPECT_EQ(done, 1);
}

TEST(Tween, FromTweenShowsItsStartAtOnceAndDelayPostponesTheMotion) {
    ManualLoop loop;
    auto box = std::make_shared<Box>();
    box->x = 10;
    (void)Tweener::start(box, 0.5, {x(800), alpha(0)}, opts(Ease::QuadOut, {}, 1.0, true));
    EXPECT_EQ(box->x, 800);
    EXPECT_EQ(box->alpha, 0);
    loop.advance(0.9);
    EXPECT_EQ(box->x, 800);  // still waiting
    loop.advance(0.6);
    EXPECT_EQ(box->x, 10);
    EXPECT_EQ(box->alpha, 1);

    // a delayed "to" tween reads its start value when the delay ends
    (void)Tweener::start(box, 1.0, {alpha(0)}, opts(Ease::Linear, {}, 1.0));
    box->alpha = 0.5;
    // Half the motion has run after the 1 s delay. Starting from 0.5 gives 0.25; a start value
    // read at the call would have been 1 and given 0.5.
    loop.advance(1.5);
    EXPECT_NEAR(box->alpha, 0.25, 1e-6);
}

TEST(Tween, ZeroLengthLandsAndCompletesInsideTheCall) {
    ManualLoop loop;
    auto box = std::make_shared<Box>();
    std::vector<std::string> log;
    (void)Tweener::start(box, 0, {x(42)}, opts(Ease::QuadOut, [&] { log.push_back("done x=" + std::to_string(int(box->x))); }));
    log.push_back("returned");
    EXPECT_EQ(log, (std::vector<std::string>{"done x=42", "returned"}));
    EXPECT_FALSE(Tweener::isTweening(box));
}

TEST(Tween, NewTweenOfAPropertyOverridesTheRunningOneWhoseCompletionNeverFires) {
    ManualLoop loop;
    auto box = std::make_shared<Box>();
    std::vector<std::string> log;
    auto first = Tweener::start(box, 1.0, {x(100), alpha(0)}, opts(Ease::Linear, [&] { log.push_back("first"); }));
    loop.advance(0.5);
    auto second = Tweener::start(box, 1.0, {x(0)}, opts(Ease::Linear, [&] { log.push_back("second"); }));
    EXPECT_TRUE(first.running());  // still owns alpha
    loop.advance(0.5);
    EXPECT_EQ(box->alpha, 0);        // the first still ran its alpha to the end
    EXPECT_NEAR(box->x, 25, 1e-6);   // x came back from 50 under the second
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));

    // a tween left with no property of its own ends silently
    auto third = Tweener::start(box, 1.0, {x(10)}, opts(Ease::Linear, [&] { log.push_back("third"); }));
    (void)Tweener::start(box, 1.0, {x(20)}, opts(Ease::Linear, [&] { log.push_back("fourth"); }));
    // The third took x from the second and the fourth took it from the third, so both handles have
    // ended before the clock moves.
    EXPECT_FALSE(second.running());
    EXPECT_FALSE(third.running());
    loop.advance(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "fourth"}));
    EXPECT_EQ(box->x, 20);
}

TEST(Tween, ACompletionMayChainTheNextTweenOfTheSameProperty) {
    ManualLoop loop;
    auto box = std::make_shared<Box>();
    int blinks = 0;
    std::function<void()> fade = [&] {
        if (++blinks > 4) return;
        (void)Tweener::start(box, 0.3, {alpha(box->alpha > 0.5 ? 0 : 1)}, opts(Ease::QuadOut, fade));
    };
    fade();
    // a second chain started meanwhile replaces the first; only one chain runs
    loop.advance(0.1);
    (void)Tweener::start(box, 0.3, {alpha(0)}, opts(Ease::QuadOut, fade));
    // Call 1 is the direct one; the replacing tween leads to calls 2 to 5, and the fifth returns
    // without starting anything. Had the first tween completed too, its chain would have pushed
    // the count past 5.
    loop.advance(5);
    EXPECT_EQ(blinks, 5);
}

TEST(Tween, KillAllOfATargetLeavesItWhereItIsWithoutCompletions) {
    ManualLoop loop;
    auto box = std::make_shared<Box>();
    auto other = std::make_shared<Box>();
    int done = 0;
    (void)Tweener::start(box, 1.0, {x(100)}, opts(Ease::Linear, [&] { ++done; }));
    (void)Tweener::start(box, 1.0, {alpha(0)}, opts(Ease::Linear, [&] { ++done; }, 1.0));  // still in its delay
    (void)Tweener::start(other, 1.0, {x(100)}, opts(Ease::Linear, [&] { ++done; }));
    // x is at 50 and the alpha tween has not begun, so the kill must leave 50 and 1. The one
    // completion counted belongs to other.
    loop.advance(0.5);
    Tweener::killTweensOf(box);
    EXPECT_FALSE(Tweener::isTweening(box));
    EXPECT_TRUE(Tweener::isTweening(other));
    loop.advance(2);
    EXPECT_NEAR(box->x, 50, 1e-6);
    EXPECT_EQ(box->alpha, 1);
    EXPECT_EQ(other->x, 100);
    EXPECT_EQ(done, 1);
}

TEST(Tween, ADeadTargetsTweenIsDroppedSilently) {
    ManualLoop loop;
    auto box = std::make_shared<Box>();
    int done = 0;
    auto h = Tweener::start(box, 1.0, {x(100)}, opts(Ease::Linear, [&] { ++done; }));
    loop.advance(0.5);
    // The test held the last reference, so the tween cannot be keeping its target alive; the
    // handle reports the end before the next advance.
    box.reset();
    EXPECT_FALSE(h.running());
    loop.advance(1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tweener::count(), 0u);
}

TEST(Tween, AnOwnerScopeCancelsItsTweens) {
    ManualLoop loop;
    auto box = std::make_shared<Box>();
    int done = 0;
    {
        TaskScope scope;
        scope.adopt(Tweener::start(box, 1.0, {x(100)}, opts(Ease::Linear, [&] { ++done; })).task());
        loop.advance(0.5);
    }
    loop.advance(1);
    EXPECT_NEAR(box->x, 50, 1e-6);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(Tweener::isTweening(box));
}
