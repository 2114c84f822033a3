/*
 * Drives a button through a simulated pointer and a hand-moved clock, and checks its layer
 * opacities, click delivery and blink. TwinButton wraps a clip and fades its named layers;
 * pressing and blinking both work on btnOver. Pointer input goes through the stage to the clip,
 * and a click reaches the listener while the button is enabled. Taking the clip off the stage
 * disposes the button, after which its calls leave the clip alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "modules/common/view/TwinButton.h"
#include "platform/core/Scheduler.h"
#include "platform/display/InputRouter.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace velmar {
namespace {

// A 100 x 40 button clip at (10, 10) with the layers it is given, each drawn
// at a half opacity so that the first cross-fade is seen to start from it.
class TwinButtonTest : public ::testing::Test {
protected:
    std::shared_ptr<vp::Sprite> makeClip(bool withOver = true) {
        auto clip = std::make_shared<vp::Sprite>();
        clip->setPosition(10, 10);
        for (const char* name : {"btnOver", "btnActive", "btnInactive"}) {
            if (!withOver && std::string(name) == "btnOver") continue;
            auto layer = std::make_shared<vp::Shape>();
            layer->setName(name);
            layer->graphics().beginFill(0x336699);
            layer->graphics().drawRect(0, 0, 100, 40);
            layer->setAlpha(0.5);
            clip->addChild(layer);
        }
        stage->addChild(clip);
        return clip;
    }
    // The layer must exist, as the lookup's result is used unchecked; a clip from makeClip(false)
    // has no btnOver to ask for.
    double alphaOf(const vp::Sprite& clip, const char* layer) { return clip.getChildByName(layer)->alpha(); }
    void click() {
        // Stage point (50, 30) is (40, 20) inside the clip at (10, 10), well within its 100 x 40
        // area.
        input.pointerDown(50, 30);
        input.pointerUp(50, 30);
    }

    vp::ManualLoop loop;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    // The router is bound to *stage while the members are being built, so it has to be declared
    // after stage.
    vp::InputRouter input{*stage};
};

TEST_F(TwinButtonTest, EnabledAndDisabledLooksCrossFadeFromTheDrawnOpacities) {
    struct Case {
        bool enabled;
        double over, active, inactive;
        bool hand;
    };
    for (const Case& c : {Case{true, 0, 1, 0, true}, Case{false, 0, 0, 1, false}}) {
        auto clip = makeClip();
        TwinButton button(clip, c.enabled);
        EXPECT_FALSE(clip->mouseChildren());
        loop.advance(0.1);
        // Quad out has covered 1 - 0.5 * 0.5 = 0.75 of the way at half time, so from 0.5 the
        // active layer has reached 0.875 when enabled and 0.125 when disabled.
        EXPECT_NEAR(alphaOf(*clip, "btnActive"), 0.5 + (c.active - 0.5) * 0.75, 0.05) << "half-way, quad out";
        loop.advance(0.15);
        EXPECT_DOUBLE_EQ(alphaOf(*clip, "btnOver"), c.over);
        EXPECT_DOUBLE_EQ(alphaOf(*clip, "btnActive"), c.active);
        EXPECT_DOUBLE_EQ(alphaOf(*clip, "btnInactive"), c.inactive);
        EXPECT_EQ(clip->useHandCursor(), c.hand);
        EXPECT_EQ(clip->mouseEnabled(), c.enabled);
        stage->removeChild(clip);
    }
}

TEST_F(TwinButtonTest, ClicksReachTheListenerOnlyWhileEnabled) {
    auto clip = makeClip();
    TwinButton button(clip);
    int clicks = 0;
    // The name given here selects nothing: a listener registered as "ignored" still gets the click
    // event.
    button.addEventListener("ignored", [&](vp::Event& e) {
        ++clicks;
        EXPECT_EQ(e.type(), "click");
        EXPECT_FALSE(button.isPressed()) << "the release ends the press before the click";
    });
    click();
    EXPECT_EQ(clicks, 1);
    button.setEnabled(false);
    click();
    EXPECT_EQ(clicks, 1);
    button.setEnabled(true);
    click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(TwinButtonTest, TheLastListenerGivenIsTheOneKept) {
    auto clip = makeClip();
    TwinButton button(clip);
    std::vector<int> heard;
    button.addEventListener("click", [&](vp::Event&) { heard.push_back(1); });
    button.addEventListener("click", [&](vp::Event&) { heard.push_back(2); });
    click();
    EXPECT_EQ(heard, std::vector<int>{2});
    button.destroy();
    click();
    EXPECT_EQ(heard, std::vector<int>{2});
}

TEST_F(TwinButtonTest, APressLightsTheHighlightUntilReleaseOrLeaving) {
    auto clip = makeClip();
    TwinButton button(clip);
    loop.advance(0.3);
    input.pointerDown(50, 30);
    EXPECT_TRUE(button.isPressed());
    loop.advance(0.3);
    EXPECT_DOUBLE_EQ(alphaOf(*clip, "btnOver"), 1);
    input.pointerMove(500, 500);  // leaves the clip
    EXPECT_FALSE(button.isPressed());
    loop.advance(0.3);
    EXPECT_DOUBLE_EQ(alphaOf(*clip, "btnOver"), 0);

    // Leaving the clip ended the press but the pointer is still down, so it is released outside
    // before a second press can begin.
    input.pointerUp(500, 500);
    input.pointerDown(50, 30);
    loop.advance(0.3);
    button.setEnabled(false);  // disabling while lit fades the highlight out
    loop.advance(0.1);
    EXPECT_GT(alphaOf(*clip, "btnOver"), 0);
    loop.advance(0.15);
    EXPECT_DOUBLE_EQ(alphaOf(*clip, "btnOver"), 0);
}

TEST_F(TwinButtonTest, TheBlinkIsOneCyclePerSecondAndPausesWhileDisabled) {
    auto clip = makeClip();
    TwinButton button(clip);
    loop.advance(0.3);
    button.startFade();
    button.startFade();  // one blink, not two
    // Steps come every 0.5 s and a fade takes 0.2 s, so the readings after the first wait at least
    // 0.25 s from a step: at 1.25 the fade begun at 1.0 has been over since 1.2.
    auto overAt = [&](double t) {
        loop.advance(t);
        return alphaOf(*clip, "btnOver");
    };
    EXPECT_DOUBLE_EQ(overAt(0.45), 0);  // 0.45 s after the start
    EXPECT_DOUBLE_EQ(overAt(0.5), 0);   // 0.95: the first step faded the unlit highlight out
    EXPECT_DOUBLE_EQ(overAt(0.3), 1);   // 1.25: lit since 1 s
    EXPECT_DOUBLE_EQ(overAt(0.5), 0);   // 1.75
    EXPECT_DOUBLE_EQ(overAt(0.5), 1);   // 2.25

    // The steps at 2.5, 3.0 and 3.5 pass while disabled and must not change the phase; three flips
    // would leave it off, and the step at 4.0 would then light the highlight instead of turning it
    // off.
    button.setEnabled(false);
    EXPECT_DOUBLE_EQ(overAt(1.5), 0) << "a disabled button does not flip";
    button.setEnabled(true);
    // The phase was left lit, so the next step (at 4.0) turns it off, the one after on.
    EXPECT_DOUBLE_EQ(overAt(0.5), 0);
    EXPECT_DOUBLE_EQ(overAt(0.5), 1);
    EXPECT_TRUE(button.isFading());

    button.stopFade();
    EXPECT_DOUBLE_EQ(overAt(2.0), 0);
    EXPECT_EQ(loop.scheduler().pendingCount(), 0u) << "no blink step left";
    button.stopFade();  // not blinking: nothing happens
    EXPECT_FALSE(button.isFading());
}

TEST_F(TwinButtonTest, AClipWithoutHighlightStillWorks) {
    auto clip = makeClip(false);
    TwinButton button(clip, false);
    int clicks = 0;
    button.addEventListener("click", [&](vp::Event&) { ++clicks; });
    button.setEnabled(true);
    button.startFade();
    loop.advance(2);
    click();
    EXPECT_EQ(clicks, 1);
    EXPECT_DOUBLE_EQ(alphaOf(*clip, "btnActive"), 1);
}

TEST_F(TwinButtonTest, LeavingTheStageDisposesTheButton) {
    auto clip = makeClip();
    TwinButton button(clip);
    int clicks = 0;
    button.addEventListener("click", [&](vp::Event&) { ++clicks; });
    button.startFade();
    loop.advance(0.3);
    stage->removeChild(clip);
    EXPECT_TRUE(button.disposed());
    EXPECT_EQ(button.base(), nullptr);
    EXPECT_EQ(loop.scheduler().pendingCount(), 0u) << "the blink step is cancelled";

    stage->addChild(clip);
    // No fade ends at 0.25, so a leftover blink or cross-fade would show as a change from it.
    clip->getChildByName("btnOver")->setAlpha(0.25);
    // The C++ object outlives its disposal, so late calls must do nothing: setEnabled(false) does
    // not even switch off the clip's mouse input.
    button.startFade();
    button.setEnabled(false);
    input.pointerDown(50, 30);
    input.pointerUp(50, 30);
    loop.advance(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_DOUBLE_EQ(alphaOf(*clip, "btnOver"), 0.25) << "the clip is no longer a button";
    EXPECT_TRUE(clip->mouseEnabled());
}

}  // namespace
}  // namespace velmar
