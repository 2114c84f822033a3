/*
 * Checks the layers that cover the screen while the app is blocked or a popup is open, either by
 * reading their geometry or by rendering the stage and sampling pixels. The blocker and the
 * blurred locker build their content when they are added to the stage, so what is on the stage,
 * and its size, must be settled first. The clip library and PopupManager are static, so the
 * fixture loads the one before each test and clears both afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/display/AppBlocker.h"
#include "framework/display/BlurredLockerLayer.h"
#include "framework/display/Mask.h"
#include "framework/display/SimpleLockerLayer.h"
#include "framework/managers/PopupManager.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/movie/ClipLibrary.h"
#include "support/Golden.h"
#include "velmar/BuildSettings.h"
#include "view/slots/popups/SmallPopup.h"

namespace velmar {
namespace {

class LockersTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& lib = vp::ClipLibrary::instance();
        lib.clear();
        // loadFile answers with an error text, which is empty on success.
        ASSERT_EQ(lib.loadFile(std::filesystem::path(build::kBuildPackageDir) / "library.vsm"), "");
    }
    void TearDown() override {
        PopupManager::reset();
        vp::ClipLibrary::instance().clear();
    }
    // Counts direct children that are movie clips, so a redraw that added a second spinner without
    // removing the first would show up.
    int spinners(const vp::DisplayObjectContainer& blocker) {
        int n = 0;
        for (auto& c : blocker.children())
            if (std::dynamic_pointer_cast<vp::MovieClip>(c)) ++n;
        return n;
    }

    vp::ManualLoop loop;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
};

TEST_F(LockersTest, TheBlockerKeepsOneSpinnerThirtyAboveTheCentre) {
    auto blocker = std::make_shared<AppBlocker>();
    EXPECT_FALSE(blocker->preloader()) << "drawn only on the stage";
    stage->addChild(blocker);
    ASSERT_TRUE(blocker->preloader());
    // The stage's centre is at 512, 384, and the spinner sits 30 above it, at 354.
    EXPECT_EQ(blocker->preloader()->x(), 512);
    EXPECT_EQ(blocker->preloader()->y(), 354);
    EXPECT_DOUBLE_EQ(blocker->preloader()->alpha(), 0.6);
    EXPECT_DOUBLE_EQ(blocker->preloader()->scaleX(), 1.5);
    stage->setStageSize(801, 601);
    // The repeated resize gives a second redraw the chance to leave an extra spinner behind.
    stage->setStageSize(801, 601);
    EXPECT_EQ(spinners(*blocker), 1);
    // Half of 801 is 400.5 and half of 601 less 30 is 270.5; both lose their fraction.
    EXPECT_EQ(blocker->preloader()->x(), 400);
    EXPECT_EQ(blocker->preloader()->y(), 270);
    auto sheet = blocker->localBounds();
    EXPECT_EQ(sheet.width, 801);
    EXPECT_EQ(sheet.height, 601);
    stage->removeChild(blocker);
    // A blocker still listening would move its spinner to x = 150.
    stage->setStageSize(300, 200);  // no longer listening
    EXPECT_EQ(blocker->preloader()->x(), 400);
}

TEST_F(LockersTest, TheSimpleLockerIsATranslucentSheetOverTheScreen) {
    auto locker = std::make_shared<SimpleLockerLayer>();
    stage->addChild(locker);
    vp::Image frame = vt::renderScene(*stage, 64, 48, 0xFFFFFFFFu);
    // 30 % black over white.
    std::uint32_t p = frame.at(10, 10);
    // 255 x 0.7 is 178.5, so the tolerance accepts either rounding.
    EXPECT_NEAR(int((p >> 16) & 0xFF), 178, 2);
    EXPECT_NEAR(int(p & 0xFF), 178, 2);
}

TEST_F(LockersTest, TheMaskIsAGreenRectangleThatTakesNoInput) {
    Mask mask(40, 20);
    EXPECT_FALSE(mask.mouseEnabled());
    EXPECT_EQ(mask.localBounds().width, 40);
    // The new size replaces the old one; a rectangle drawn on top of the first would still measure
    // 40 wide.
    mask.update(10, 30);
    EXPECT_EQ(mask.localBounds().width, 10);
    EXPECT_EQ(mask.localBounds().height, 30);
}

TEST_F(LockersTest, TheBlurredLockerShowsADimmedBlurredSnapshot) {
    stage->setStageSize(64, 48);
    auto scene = std::make_shared<vp::Shape>();
    scene->graphics().beginFill(0xFFFFFF, 1);
    // White fills only the left half, which puts a hard edge at x = 32 for the blur to soften.
    scene->graphics().drawRect(0, 0, 32, 48);
    scene->graphics().endFill();
    stage->addChild(scene);
    auto locker = std::make_shared<BlurredLockerLayer>();
    // The snapshot is taken as the locker joins the stage, so the scene has to be there already.
    stage->addChild(locker);
    ASSERT_TRUE(locker->screenBitmap());
    ASSERT_TRUE(locker->screenBitmap()->bitmapData());
    vp::Image frame = vt::renderScene(*stage, 64, 48, 0xFF000000u);
    auto red = [&](int x, int y) { return int((frame.at(x, y) >> 16) & 0xFF); };
    EXPECT_NEAR(red(5, 20), 128, 3) << "white at half brightness";
    EXPECT_LT(red(5, 20), 255);
    // This is the first pixel right of the edge: without a blur it would be plain black.
    EXPECT_GT(red(32, 20), 5) << "the edge is blurred";
    EXPECT_LT(red(32, 20), 125);
    EXPECT_NEAR(red(60, 20), 0, 2);
    stage->removeChild(locker);
    EXPECT_FALSE(locker->screenBitmap()) << "the snapshot goes with the stage";
}

// The "no connection" popup over the blurred locker, on the lobby picture.
TEST_F(LockersTest, ScreenshotOfAPopupOverTheBlurredLocker) {
    auto root = std::make_shared<vp::Sprite>();
    stage->addChild(root);
    root->addChild(vp::ClipLibrary::instance().make("mcLobbyBackground"));
    // No locker maker is passed, so the cast below also checks that the blurred locker is the
    // default.
    PopupManager::registerContext(*root);
    auto popup = std::make_shared<SmallPopup>();
    popup->initInstance(SmallPopup::CONNECTION_PROBLEMS, nullptr);
    PopupManager::showPopup(popup);
    // Longer than the 0.3 s fade-in, so the picture is taken with popup and locker fully opaque.
    loop.advance(0.5);
    ASSERT_TRUE(std::dynamic_pointer_cast<BlurredLockerLayer>(PopupManager::locker()));
    vp::Image frame = vt::renderScene(*stage, 1024, 768);
    EXPECT_TRUE(vt::matchesGolden(frame, "popup_over_blurred_locker", 3));
}

}  // namespace
}  // namespace velmar
