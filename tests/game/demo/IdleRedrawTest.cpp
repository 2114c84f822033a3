// What the frame renderer redraws on a slot screen waiting for a spin (the demo's,
// and the device build's against the stand-in server): only what changes, the
// spin button's attention blink, and nothing at all while a popup's blurred
// locker covers the screen.
#include <gtest/gtest.h>

#include "game/modules/common/view/SlotFlowFixture.h"
#include "modules/base_slot/view/QuestIcon.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "demo/SlotDemo.h"
#include "framework/managers/PopupManager.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/movie/ClipLibrary.h"
#include "platform/render/FrameRenderer.h"
#include "support/Golden.h"
#include "view/slots/popups/SmallPopup.h"

using namespace velmar;
namespace fs = std::filesystem;

namespace {

// Searches depth first, testing an object before its children, and returns the first match. A null
// start gives null, so calls can be nested: a missing outer object simply makes the inner search
// fail.
vp::DisplayObjectPtr findNamed(const vp::DisplayObjectPtr& from, const std::string& name) {
    if (!from) return nullptr;
    if (from->name() == name) return from;
    if (auto* c = from->asContainer())
        for (const auto& child : c->children())
            if (auto found = findNamed(child, name)) return found;
    return nullptr;
}

// Puts the demo's slot screen on a stage and renders it frame by frame. TearDown also runs when
// SetUp skips for lack of art, which is why it tests slot before removing it.
class IdleRedraw : public ::testing::Test {
protected:
    const fs::path build = fs::path(VELMAR_TEST_OUTPUT_DIR).parent_path();
    vp::ManualLoop loop;
    vp::StagePtr stage = std::make_shared<vp::Stage>();
    vp::FrameRenderer renderer;
    // Kept from frame to frame: the renderer repaints just what changed, so the rest of the
    // picture must still be there from the last call.
    vp::Image frame;
    vp::SpritePtr slot;

    void SetUp() override {
        if (!fs::exists(build / "package" / "library.vsm")) GTEST_SKIP() << "no generated art";
        ASSERT_EQ(vp::ClipLibrary::instance().loadFile(build / "package" / "library.vsm"), "");
        stage->setStageSize(vp::Stage::kAuthoredWidth, vp::Stage::kAuthoredHeight);
        slot = stage->add(buildSlotDemo(*stage, build / "package", build / "assets", "slotfruit", false));
        // Past the screen's opening flourishes.
        for (int i = 0; i < 90; ++i) frameOnce();
    }
    void TearDown() override {
        // The popup manager and the clip library outlive a test, so both are emptied here, the
        // library last, after the screen built from its clips is gone.
        PopupManager::reset();
        if (slot) stage->removeChild(slot);
        slot.reset();
        vp::ClipLibrary::instance().clear();
    }
    // Moves the loop on by one frame, then renders, and returns the rectangles redrawn. Read them
    // before the next call, which renders again.
    const std::vector<vp::PixelRect>& frameOnce() {
        loop.frames(1);
        return renderer.render(*stage, frame);
    }
};

TEST_F(IdleRedraw, AnIdleSlotScreenRedrawsOnlyItsBlinkingSpinButton) {
    auto spin = findNamed(slot, "mcSpinBtn");
    ASSERT_TRUE(spin);
    const auto button = vp::PixelRect::covering(spin->getBounds(nullptr));
    // Counts frames with any redraw. Two fades of 0.2 s in each second make about 0.4 x 90 = 36
    // frames, so the limits below fail both a button that never blinks and a screen redrawn on
    // every frame.
    int blinkFrames = 0;
    for (int i = 0; i < 90; ++i) {
        const auto& rects = frameOnce();
        for (const auto& r : rects) EXPECT_TRUE(button.contains(r)) << "frame " << i << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        if (!rects.empty()) ++blinkFrames;
    }
    // The highlight fades in and out once a second, 0.2 s each way.
    EXPECT_GE(blinkFrames, 12);
    EXPECT_LE(blinkFrames, 45);
}

TEST_F(IdleRedraw, NothingIsRedrawnUnderAPopupsBlurredLocker) {
    PopupManager::registerContext(*stage);
    auto popup = std::make_shared<SmallPopup>();
    popup->initInstance(SmallPopup::CONNECTION_PROBLEMS, nullptr);
    PopupManager::showPopup(popup);
    for (int i = 0; i < 15; ++i) frameOnce();  // the fade-in
    auto highlight = findNamed(findNamed(slot, "mcSpinBtn"), "btnOver");
    ASSERT_TRUE(highlight);
    // Read after the fade-in, whose frames do draw, so the later comparison covers the idle frames
    // alone.
    const auto before = renderer.stats().pixelsDrawn;
    // Start at the opposite ends of the alpha range, so the first sample replaces them. Ending
    // with lo below hi proves that the highlight kept changing, and that the empty redraw lists
    // are due to the locker and not to a stopped blink.
    double lo = 1, hi = 0;
    for (int i = 0; i < 90; ++i) {
        EXPECT_TRUE(frameOnce().empty()) << "frame " << i;
        lo = std::min(lo, highlight->alpha()), hi = std::max(hi, highlight->alpha());
    }
    EXPECT_EQ(renderer.stats().pixelsDrawn, before);
    EXPECT_LT(lo, hi) << "the spin button blinks on beneath the locker";
    EXPECT_TRUE(vt::keepForReview(frame, "idle_popup_over_locker"));
}

// The device build's own slot screen, opened against the stand-in server, with
// its quest badge counting down.
struct IdleDeviceSlot : velmar::test::SlotFlowTest {};

TEST_F(IdleDeviceSlot, RedrawsOnlyTheSpinButtonsBlinkAndTheCountdownWhenItsMinuteTurns) {
    ASSERT_TRUE(vt::findView<QuestIcon>(*stage)) << "the quest badge is on the slot screen";
    ASSERT_TRUE(settle()) << "no answer still to come changes the screen meanwhile";
    vp::FrameRenderer renderer;
    vp::Image frame;
    loop.advance(5);
    // The first render paints the whole screen; it is done before the observer is set so that it
    // doesn't count as a redraw.
    renderer.render(*stage, frame);
    std::map<std::string, int> redrawn;  // by object name
    renderer.setDirtyObserver([&](const vp::DisplayObject& o, const vp::PixelRect&, const vp::PixelRect&, bool) {
        // Objects that share a name share one count.
        ++redrawn[o.name()];
    });
    for (int i = 0; i < 150; ++i) {
        loop.frames(1);
        renderer.render(*stage, frame);
    }
    const int countdown = redrawn.count("timer_txt") ? redrawn["timer_txt"] : 0;
    EXPECT_LE(countdown, 1) << "set every second, the countdown shows minutes";
    EXPECT_GT(redrawn["btnOver"], 0) << "the blink plays";
    // With the two expected names taken out, whatever remains in the map is an unwanted redraw and
    // is reported by name.
    redrawn.erase("timer_txt");
    redrawn.erase("btnOver");
    for (const auto& [name, n] : redrawn) ADD_FAILURE() << "'" << name << "' redrawn " << n << " times";
}

}  // namespace
