// The lobby's layout rules on stages of several sizes, and the look of its arrows.
#include <gtest/gtest.h>

#include <cmath>

#include "modules/base_slot/view/QuestIcon.h"
#include "modules/common/view/TwinButton.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/Golden.h"
#include "support/Library.h"
#include "view/components/Lobby.h"
#include "view/slots/elements/FriendsBlock.h"
#include "view/slots/elements/MiddleBarLobby.h"
#include "view/slots/elements/SlotSelector.h"

using namespace velmar;

// A lobby built on a stage of its own, over the generated art.
class LobbyOnStage : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also skips the test body, so the tests can rely on a lobby that has been
        // initialised.
        if (!library.loaded()) GTEST_SKIP() << "no generated art";
        stage->addChild(lobby);
        lobby->initInstance();
    }
    // Declared before the lobby, so the art is loaded when the lobby is built and released only
    // after it is destroyed.
    vt::GeneratedLibrary library;
    vp::ManualLoop loop;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    std::shared_ptr<Lobby> lobby = std::make_shared<Lobby>();
};

TEST_F(LobbyOnStage, BarAndCarouselFitUnderThePanelAndTheBarNeverLeavesTheStage) {
    auto& bar = *lobby->middleBar();
    auto& carousel = *lobby->slotSelector();
    carousel.initInstance();
    // height() includes the current scale, so both are set to 1 before they are measured.
    bar.setScale(1);
    carousel.setScale(1);
    const double carH = carousel.height(), barH = bar.height();
    const double S1 = std::floor(carH + 25 + barH);  // the stacked height at scale 1

    struct Case { int w, h; double panel, scale; };
    // The scales follow the smaller of w / 1024 and h / 768, held at 1: 1600 x 1200 would give
    // 1.5625 and stays at 1, while 600 x 1400 gives 600 / 1024. The panel heights are about 58
    // times the scale, as in 58 * 0.78125 = 45.3.
    const Case cases[] = {{1024, 768, 58, 1}, {1600, 1200, 58, 1}, {800, 600, 45.3, 0.78125}, {1920, 700, 53, 700.0 / 768}, {600, 1400, 34, 600.0 / 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        stage->setStageSize(c.w, c.h);
        lobby->resizeStage(c.panel, c.scale);
        // The panel's height is rounded down to a whole pixel, so 45.3 places the lobby's parts
        // from 45.
        const double T = std::floor(c.panel);
        const double room = c.h - T;
        // When the stack is taller than the room, the scale is the room divided by the stack's
        // unscaled height. For example, a stack of 650 in a room of 520 at scale 1 gives 520 / 650
        // = 0.8. Dividing the rounded height by the scale brings it back to unscaled units.
        const double s = S1 * c.scale > room ? room / (std::floor(carH * c.scale + 25 * c.scale + barH * c.scale) / c.scale) : c.scale;
        EXPECT_NEAR(bar.scaleX(), s, 1e-9);
        EXPECT_NEAR(carousel.scaleX(), s, 1e-9);
        // The bar is centred by its design width of 1024, so at 1600 and scale 1 it starts at x =
        // 288.
        EXPECT_NEAR(bar.x(), (c.w - 1024 * s) / 2, 1e-9);
        // The carousel is centred by the edge of its right arrow, not by its measured width.
        EXPECT_NEAR(carousel.x(), (c.w - carousel.rightArrowEdge() * s) / 2, 1e-9);
        EXPECT_LE(bar.y() + bar.height(), c.h + 1e-9);
        EXPECT_GE(carousel.y(), T - 1e-9);
        EXPECT_NEAR(lobby->questIcon()->y(), T, 1e-9);
        EXPECT_NEAR(lobby->background()->x(), (c.w - lobby->background()->width()) / 2, 1e-9);
    }

    // Too little room under the panel: both shrink together and the bar sits on the bottom edge.
    stage->setStageSize(1024, 578);
    // The room is 578 - 58 = 520. The check on the bottom edge allows one pixel, since the stacked
    // height is rounded down.
    lobby->resizeStage(58, 1);
    EXPECT_LT(bar.scaleX(), 1);
    EXPECT_NEAR(bar.y() + bar.height(), 578, 1);
}

TEST(LobbyTest, TheGiftBadgeShowsTheCountAndHidesAtZero) {
    vt::GeneratedLibrary library;
    if (!library.loaded()) GTEST_SKIP() << "no generated art";
    vp::ManualLoop loop;
    MiddleBarLobby bar;
    auto badge = bar.getChild<vp::DisplayObjectContainer>("mcGiftCounter");
    ASSERT_TRUE(badge);
    // Zero comes between two other counts, so the badge must also reappear after being hidden. Its
    // text is updated even while it is hidden.
    for (unsigned count : {3u, 0u, 12u}) {
        bar.giftCountUpdate(count);
        EXPECT_EQ(badge->visible(), count != 0);
        EXPECT_EQ(badge->getChild<vp::TextField>("tfCount")->text(), std::to_string(count));
    }
}

TEST_F(LobbyOnStage, OnAStageThePanelCoversWholeBarAndCarouselKeepAPositiveScale) {
    lobby->slotSelector()->initInstance();
    // 4096 x 200: the panel, stretched to the stage's width, is 232 px high.
    struct Case { int w, h; double panel; };
    // The room under the panel is -32, 0 and 8 pixels. Dividing the room by the stack's height
    // would give a negative or zero scale in the first two cases, which would mirror the parts or
    // make them vanish.
    for (const Case& c : {Case{4096, 200, 232}, Case{4096, 232, 232}, Case{4096, 240, 232}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        stage->setStageSize(c.w, c.h);
        lobby->resizeStage(c.panel, 200.0 / 768);
        for (const vp::DisplayObject* o : {static_cast<const vp::DisplayObject*>(lobby->middleBar().get()),
                                           static_cast<const vp::DisplayObject*>(lobby->slotSelector().get()),
                                           static_cast<const vp::DisplayObject*>(lobby->questIcon().get())}) {
            EXPECT_GT(o->scaleX(), 0);
            EXPECT_GT(o->scaleY(), 0);
        }
    }
}

TEST_F(LobbyOnStage, DisabledArrowsOfTheCarouselAndTheFriendsStripLookDimmerThanEnabledOnes) {
    auto& carousel = *lobby->slotSelector();
    carousel.initInstance();
    auto& strip = *lobby->middleBar()->friendBar();
    strip.initInstance({}, {}, true);
    struct Arrow { const char* name; TwinButton* button; const vp::DisplayObject* space; };
    const Arrow arrows[] = {{"carousel left", carousel.scrollLeftBtn(), &carousel},
                            {"carousel right", carousel.scrollRightBtn(), &carousel},
                            {"strip step left", strip.leftPlayBtn(), &strip},
                            {"strip jump left", strip.leftFFBtn(), &strip},
                            {"strip step right", strip.rightPlayBtn(), &strip},
                            {"strip jump right", strip.rigthFFBtn(), &strip}};
    // The summed brightness of the arrow's pixels, drawn alone over black.
    auto brightness = [](const vp::DisplayObject& clip) {
        const vp::Rect r = clip.localBounds();
        // The clip is drawn at its own position, so the picture has to reach its right and bottom
        // edges. The added pixel covers the fraction lost by int().
        auto lone = vt::renderScene(clip, int(clip.x() + r.right()) + 1, int(clip.y() + r.bottom()) + 1, 0xFF000000u);
        double sum = 0;
        // Adds red, green and blue and leaves alpha out. The black background adds nothing, so
        // only the arrow counts.
        for (std::uint32_t p : lone.pixels) sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
        return sum;
    };
    for (const Arrow& a : arrows) {
        SCOPED_TRACE(a.name);
        ASSERT_TRUE(a.button && a.button->base());
        a.button->setEnabled(true);
        // Waits a little longer than the fade, so the brightness is measured at its final value
        // and not halfway.
        loop.advance(TwinButton::kFadeSeconds + 0.1);
        const double enabled = brightness(*a.button->base());
        a.button->setEnabled(false);
        loop.advance(TwinButton::kFadeSeconds + 0.1);
        const double disabled = brightness(*a.button->base());
        // Dimmer, yet still there.
        EXPECT_LT(disabled, enabled * 0.8);
        EXPECT_GT(disabled, enabled * 0.3);
    }
}
