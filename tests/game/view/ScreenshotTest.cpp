// Headless pictures of the application's layers and of the slot preloader, written
// to the test output folder to be looked at, with a few checks of what they show.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/movie/ClipLibrary.h"
#include "platform/render/PngFile.h"
#include "support/Golden.h"
#include "velmar/BuildSettings.h"
#include "view/ApplicationView.h"
#include "view/slots/SlotPreloader.h"

using namespace velmar;
namespace fs = std::filesystem;

namespace {
struct ScreenshotTest : ::testing::Test {
    vp::ManualLoop loop;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    void SetUp() override {
        const fs::path library = fs::path(build::kBuildPackageDir) / "library.vsm";
        if (!fs::exists(library)) GTEST_SKIP() << "no generated art";
        ASSERT_EQ(vp::ClipLibrary::instance().loadFile(library), "");
    }
    void TearDown() override { vp::ClipLibrary::instance().clear(); }
    vp::Image shoot(const std::string& name) {
        vp::Image frame = vt::renderScene(*stage, 1024, 768);
        EXPECT_TRUE(vt::keepForReview(frame, name));
        return frame;
    }
    static bool dark(std::uint32_t argb) { return (argb & 0xFFFFFF) == 0; }
};
}  // namespace

TEST_F(ScreenshotTest, SlotPreloaderCoversTheLayersAndShowsItsPercentage) {
    auto view = std::make_shared<ApplicationView>();
    stage->addChild(view);
    view->initInstance();
    view->showSlotPreloader();
    view->downloadProgress(42);
    loop.frames(5);
    auto preloader = view->slotPreloader();
    ASSERT_TRUE(preloader);
    ASSERT_TRUE(preloader->symbol()) << "mcSlotPreloader is missing from the library";
    EXPECT_EQ(preloader->percentField()->text(), "42%");
    EXPECT_EQ(view->getChildIndex(preloader), view->numChildren() - 1);

    const vp::Image frame = shoot("slot_preloader");
    EXPECT_TRUE(dark(frame.at(5, 5)));
    EXPECT_TRUE(dark(frame.at(1018, 762)));
    int lit = 0;  // the symbol and the text, around the centre
    for (int y = 300; y < 520; ++y)
        for (int x = 400; x < 624; ++x) lit += !dark(frame.at(x, y));
    EXPECT_GT(lit, 500);
    // The text sits just below the symbol, centred.
    const vp::Rect symbol = preloader->symbol()->getBounds(stage.get());
    const vp::Rect text = preloader->percentField()->getBounds(stage.get());
    EXPECT_NEAR(symbol.x + symbol.width / 2, 512, 4);  // the ring turns
    EXPECT_NEAR(text.x + text.width / 2, 512, 1);
    EXPECT_NEAR(text.y, symbol.y + symbol.height, 1);

    view->removeSlotPreloader();
    view->removeSlotPreloader();  // a second removal does nothing
    EXPECT_FALSE(view->slotPreloader());
    shoot("lobby_layers");
}
