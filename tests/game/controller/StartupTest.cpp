/*
 * Starts the application through its Android and web root views on a bare stage and checks what
 * stands there afterwards: the order of the children, the context's mappings and the splash's
 * position. The fixture points the device folders at a scratch folder and holds a hand-driven
 * loop, so the splash's picture arrives when a test pumps the loop. A test that wants a picture or
 * another screen size therefore sets it up before calling create. Further tests cover the resize
 * model, which picks the scaling policy, and the relay of stage resizes to the context bus.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ApplicationMain.h"
#include "LogoSprite.h"
#include "MainContextAndroidPlay.h"
#include "VelmarSlotsAndroidPlay.h"
#include "utils/AppResizeModel.h"
#include "model/ApplicationModel.h"
#include "platform/core/Scheduler.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"
#include "platform/media/Picture.h"
#include "platform/mvc/Context.h"
#include "framework/display/image/LocalImageCacheInterface.h"
#include "framework/display/image/LocalImageCacheMobile.h"
#include "services/DemoServiceMobile.h"
#include "services/FBServiceMobile.h"
#include "services/ServerDataService.h"
#include "services/virtualmoney/ITrialPayService.h"
#include "support/ScratchFolder.h"
#include "view/ApplicationView.h"

using namespace velmar;

namespace {

class StartupTest : public ::testing::Test {
protected:
    vt::ScratchFolder folder{"startup"};
    // Built from folder.path(), so it has to stay declared after folder; members are constructed
    // in declaration order and destroyed in reverse.
    vt::ScopedDeviceFolders devices{folder.path()};
    vp::ManualLoop loop;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();

    // Call it before create, so that the file exists when the splash looks for it. A failed ASSERT
    // in here returns from this helper alone, and the calling test runs on.
    void writeLogo(int w, int h) {
        vp::Image image(w, h, true, 0xff3366ccu);
        auto png = vp::picture::encodePng(image);
        ASSERT_TRUE(png);
        std::filesystem::create_directories(vp::Settings::current().packageDir);
        // The stream is a temporary: it closes at the end of this statement, so the whole file is
        // on disk on return.
        std::ofstream(vp::Settings::current().packageDir / "logo.png", std::ios::binary) << *png;
    }
};

// Looks at direct children and not deeper, adding 1 for each one that is an ApplicationView.
int countViews(const vp::DisplayObjectContainer& c) {
    int n = 0;
    for (const auto& child : c.children()) n += dynamic_cast<ApplicationView*>(child.get()) != nullptr;
    return n;
}

}  // namespace

TEST_F(StartupTest, AndroidRootShowsTheSplashFirstAndTheApplicationViewAboveIt) {
    auto root = VelmarSlotsAndroidPlay::create(*stage);
    ASSERT_TRUE(root->isOnStage());
    // The splash, then the application view (which puts the popup layer above itself).
    ASSERT_GE(root->numChildren(), 2);
    // Index 0 is the bottom of the display list, so the splash is drawn beneath the application
    // view.
    EXPECT_EQ(root->getChildAt(0), root->splash());
    EXPECT_TRUE(dynamic_cast<ApplicationView*>(root->getChildAt(1).get()));
    EXPECT_EQ(countViews(*root), 1);
    auto* context = dynamic_cast<MainContextAndroidPlay*>(root->context().get());
    ASSERT_TRUE(context);
    EXPECT_TRUE(context->started());
    EXPECT_TRUE(AppResizeModel::instance());
    // The injector and the static accessor must hand out the same object, or callers of each would
    // see different sizes.
    EXPECT_EQ(context->injector().get<AppResizeModel>().get(), AppResizeModel::instance());
}

// create has already completed the start-up, so this sends the same event a second time by hand. A
// command still listening would add a second ApplicationView.
TEST_F(StartupTest, StartupCommandRunsOnce) {
    auto root = VelmarSlotsAndroidPlay::create(*stage);
    auto& context = *root->context();
    context.bus().dispatchEvent(vp::Context::STARTUP_COMPLETE);
    EXPECT_EQ(countViews(*root), 1);
}

TEST_F(StartupTest, SingletonsAreSharedWithChildInjectors) {
    auto root = VelmarSlotsAndroidPlay::create(*stage);
    auto& injector = root->context()->injector();
    auto service = injector.get<ServerDataService>();
    EXPECT_EQ(injector.get<ServerDataService>(), service);
    auto child = injector.createChild();
    // A child injector has to find its parent's mapping; building an object of its own would give
    // a different pointer.
    EXPECT_EQ(child->get<ServerDataService>(), service);
    EXPECT_EQ(child->get<ApplicationModel>(), injector.get<ApplicationModel>());
    EXPECT_EQ(injector.get<ITrialPayService>(), injector.get<ITrialPayService>());
    EXPECT_EQ(injector.get<DemoServiceMobile>(), injector.get<DemoServiceMobile>());
    // Asks whether the mapping exists, without requesting an instance.
    EXPECT_TRUE(injector.hasMapping<FBServiceMobile>());
    EXPECT_TRUE(std::dynamic_pointer_cast<LocalImageCacheMobile>(injector.get<LocalImageCacheInterface>()));
    // The model's events go out on the main context bus.
    EXPECT_EQ(&injector.get<ApplicationModel>()->eventDispatcher(), &root->context()->bus());
}

TEST_F(StartupTest, SplashIsCentredOnceWhenItsPictureArrives) {
    writeLogo(200, 100);
    auto root = VelmarSlotsAndroidPlay::create(*stage);
    EXPECT_FALSE(root->splash()->loaded());  // the start-up does not wait for it
    loop.pump();
    ASSERT_TRUE(root->splash()->loaded());
    EXPECT_EQ(root->splash()->x(), (1024 - 200) / 2.0);
    EXPECT_EQ(root->splash()->y(), (768 - 100) / 2.0);
    stage->setStageSize(800, 600);  // later resizes do not move it
    // (1024 - 200) / 2 = 412, as before the resize; centring again on 800 would have given 300.
    EXPECT_EQ(root->splash()->x(), 412);
    EXPECT_EQ(root->getChildAt(0), root->splash());
}

// With a 100 x 50 picture on 800 x 600 the splash lands at (700 / 2, 550 / 2) = (350, 275). The
// authored 1024 x 768 would give (462, 359), so the two cases can't be confused.
TEST_F(StartupTest, SplashCentresOnTheStageSizeWhenItArrives) {
    writeLogo(100, 50);
    stage->setScreenSize(800, 600);  // no taller than the window: no scaling, the window's size
    stage->setWindowSize(800, 600);
    auto root = VelmarSlotsAndroidPlay::create(*stage);
    loop.pump();
    EXPECT_EQ(root->splash()->x(), 350);
    EXPECT_EQ(root->splash()->y(), 275);
}

// No logo is written here, so the load fails; the splash stays unloaded and the application view
// is still added once.
TEST_F(StartupTest, MissingSplashPictureLeavesItEmpty) {
    auto root = VelmarSlotsAndroidPlay::create(*stage);
    loop.pump();
    EXPECT_FALSE(root->splash()->loaded());
    EXPECT_EQ(countViews(*root), 1);
}

// Without a splash the application view itself takes index 0.
TEST_F(StartupTest, WebRootRunsItsOwnContextWithoutSplash) {
    auto root = ApplicationMain::create(*stage);
    ASSERT_TRUE(dynamic_cast<MainContext*>(root->context().get()));
    ASSERT_GE(root->numChildren(), 1);
    EXPECT_TRUE(dynamic_cast<ApplicationView*>(root->getChildAt(0).get()));
    EXPECT_EQ(countViews(*root), 1);
    EXPECT_TRUE(root->context()->injector().hasMapping<ServerDataService>());
}

TEST_F(StartupTest, ResizeModelPolicy) {
    // A screen taller than the stage: uniform fit, covering area at least the stage.
    auto p = AppResizeModel::choosePolicy(1280, 1024, 768, 1024, 768);
    EXPECT_TRUE(p.uniformFit);
    EXPECT_EQ(p.maxWidth, 1280);
    EXPECT_EQ(p.maxHeight, 1024);
    // The shift is half of what the covering area exceeds the stage by, as a negative offset:
    // (1024 - 1280) / 2 = -128 across and (768 - 1024) / 2 = -128 down.
    EXPECT_EQ(p.shiftX, -128);
    EXPECT_EQ(p.shiftY, -128);
    // A screen width of 800 is below the stage's 1024, so the covering width is held at 1024 and
    // nothing is left to shift sideways.
    auto wide = AppResizeModel::choosePolicy(800, 1000, 768, 1024, 768);
    EXPECT_EQ(wide.maxWidth, 1024);
    EXPECT_EQ(wide.shiftX, 0);
    EXPECT_LE(wide.shiftY, 0);
    // Not taller: no scaling, the screen's size, no shift.
    auto plain = AppResizeModel::choosePolicy(1024, 768, 768, 1024, 768);
    EXPECT_FALSE(plain.uniformFit);
    EXPECT_EQ(plain.maxWidth, 1024);
    EXPECT_EQ(plain.shiftX, 0);
    EXPECT_EQ(plain.shiftY, 0);
}

TEST_F(StartupTest, ResizeModelSetsTheStagePolicyOnce) {
    // The desktop window on a taller screen: uniform fit, the authored size reported.
    stage->setScreenSize(1280, 1024);
    {
        // The inner scope destroys this model before the second one is initialised on the same
        // stage.
        AppResizeModel m;
        m.init(stage);
        EXPECT_TRUE(m.uniformFit());
        EXPECT_EQ(stage->scaleMode(), vp::Stage::ScaleMode::UniformFit);
        // The reported stage width stays at the authored 1024 while the covering width grows to
        // 1280.
        EXPECT_EQ(m.stageWidth(), 1024);
        EXPECT_EQ(m.getMaxWidth(), 1280);
        EXPECT_EQ(m.getMaxHeight(), 1024);
        EXPECT_EQ(m.getShiftX(), -128);
        EXPECT_EQ(m.getShiftY(), -128);
    }
    // A screen no taller than the stage: no scaling, the screen's own size.
    stage->setScreenSize(1024, 768);
    AppResizeModel m;
    m.init(stage);
    EXPECT_FALSE(m.uniformFit());
    // The stage was left in UniformFit by the first model, so the second init has to set the mode
    // back.
    EXPECT_EQ(stage->scaleMode(), vp::Stage::ScaleMode::NoScale);
    EXPECT_EQ(m.getMaxWidth(), 1024);
    EXPECT_EQ(m.getShiftX(), 0);
}

TEST_F(StartupTest, StageResizesAreRelayedOnTheContextBus) {
    auto root = VelmarSlotsAndroidPlay::create(*stage);
    int relayed = 0;
    // Added after create, so resizes sent during the start-up are not counted; a doubled relay
    // would show as 2.
    auto c = root->context()->bus().addEventListener(vp::DisplayEvents::RESIZE, [&](vp::Event&) { ++relayed; });
    stage->dispatchEvent(vp::DisplayEvents::RESIZE);
    EXPECT_EQ(relayed, 1);
}
