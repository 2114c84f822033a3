/*
 * Steps tweens through a hand-driven loop and reads the sprite after each advance, so nothing
 * depends on wall-clock time. A tween holds its target values and a completion callback, and the
 * loop's frames move the properties. The checks cover sprites on and off the stage, then a
 * start-from tween, two tweens on one property, and a kill.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Scheduler.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Tweens.h"

using namespace vp;

TEST(DisplayTweens, AnimateDisplayPropertiesOnAndOffTheStage) {
    ManualLoop loop;
    auto stage = std::make_shared<Stage>();
    auto onStage = stage->add(std::make_shared<Sprite>());
    auto offStage = std::make_shared<Sprite>();
    int done = 0;
    for (auto& s : {onStage, offStage})
        (void)tween(s, 0.5,
              {{Prop::X, 100}, {Prop::Y, -50}, {Prop::Alpha, 0}, {Prop::ScaleX, 2}, {Prop::ScaleY, 3}, {Prop::Rotation, 90},
               {Prop::RotationY, -90}},
              Ease::Linear, [&] { ++done; });
    // Linear progress here is 0.2667 / 0.5, so x is about 53.3; the bounds 45 and 60 leave room
    // for a frame either way.
    loop.advance(0.25 + 1.0 / 60);  // a frame boundary past the middle
    EXPECT_GT(offStage->x(), 45);
    EXPECT_LT(offStage->x(), 60);
    EXPECT_TRUE(isTweening(*offStage));
    loop.advance(0.5);
    for (auto& s : {onStage, offStage}) {
        EXPECT_EQ(s->x(), 100);
        EXPECT_EQ(s->y(), -50);
        EXPECT_EQ(s->alpha(), 0);
        EXPECT_EQ(s->scaleX(), 2);
        EXPECT_EQ(s->scaleY(), 3);
        EXPECT_EQ(s->rotation(), 90);
        EXPECT_EQ(s->rotationY(), -90);
        EXPECT_TRUE(s->is3D());
    }
    EXPECT_EQ(done, 2);
}

TEST(DisplayTweens, FromSlideOverrideAndKill) {
    ManualLoop loop;
    auto page = std::make_shared<Sprite>();
    page->setX(12);
    (void)tweenFrom(page, 0.5, {{Prop::X, 800}, {Prop::Alpha, 0}});
    // The from-values apply inside the call, before any frame runs; the values held until then, x
    // 12 and alpha 1, become the targets.
    EXPECT_EQ(page->x(), 800);
    EXPECT_EQ(page->alpha(), 0);
    loop.advance(0.5);
    EXPECT_EQ(page->x(), 12);
    EXPECT_EQ(page->alpha(), 1);

    int first = 0, second = 0;
    (void)tween(page, 1, {{Prop::X, 0}}, Ease::QuadOut, [&] { ++first; });
    auto h = tween(*page, 1, {{Prop::X, 200}}, Ease::BackOut, [&] { ++second; });
    loop.advance(0.5);
    killTweensOf(*page);
    // Read after the kill, so another second of frames would expose a tween that still moves x.
    // Neither the overridden nor the killed tween may report completion.
    const double where = page->x();
    loop.advance(1);
    EXPECT_EQ(page->x(), where);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(first + second, 0);
}
