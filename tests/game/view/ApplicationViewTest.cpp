/*
 * Checks the application view on a bare stage, without a context, mediator or server. The fixture
 * puts the view on the stage but does not build it, so each fixture test calls initInstance()
 * itself and can also look at the state before that. The scale table is tested apart, through a
 * static function that needs no view.
 */
#include <gtest/gtest.h>

#include "modules/slotgames/SlotGame.h"
#include "platform/core/Scheduler.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "view/ApplicationView.h"
#include "view/components/TopPanel.h"

using namespace velmar;

namespace {
struct ApplicationViewTest : ::testing::Test {
    vp::ManualLoop loop;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    std::shared_ptr<ApplicationView> view = std::make_shared<ApplicationView>();
    void SetUp() override { stage->addChild(view); }
};
}  // namespace

TEST_F(ApplicationViewTest, ResizeBeforeTheBuildDoesNothingAndTheBuildRunsOnce) {
    view->resize(800, 600);
    EXPECT_FALSE(view->topPanel());
    view->initInstance();
    const int children = view->numChildren();
    auto lobby = view->lobby();
    view->initInstance();
    EXPECT_EQ(view->numChildren(), children);
    EXPECT_EQ(view->lobby(), lobby);
}

TEST_F(ApplicationViewTest, TopPanelScalesByTheTableAndIsStretchedEvenlyWhenNarrower) {
    view->initInstance();
    auto bar = std::make_shared<vp::Shape>();
    bar->graphics().beginFill(0x333333);
    bar->graphics().drawRect(0, 0, 1024, 60);
    view->topPanel()->addChild(bar);

    // The 1024-wide bar at 700/768 would be about 933 wide, so it is stretched to 1280, which
    // makes both scales 1.25.
    view->resize(1280, 700);  // s = 700/768, then stretched to the stage width
    EXPECT_NEAR(view->topPanel()->width(), 1280, 1e-6);
    EXPECT_DOUBLE_EQ(view->topPanel()->scaleY(), view->topPanel()->scaleX());
    EXPECT_NEAR(view->topPanel()->x(), 0, 1e-6);

    // The scale must drop from 1.25 to 0.78125, so a resize replaces the earlier stretch and does
    // not multiply it.
    view->resize(800, 600);  // s = 0.78125: exactly the stage width
    EXPECT_DOUBLE_EQ(view->topPanel()->scaleX(), 0.78125);
    EXPECT_NEAR(view->topPanel()->width(), 800, 1e-6);
}

TEST_F(ApplicationViewTest, TheModuleIsDisposedBeforeItLeavesTheContainer) {
    view->initInstance();
    view->removeTopModule();  // an empty container: nothing
    auto module = std::make_shared<SlotGame>("slotfruit");
    view->addModule(module);
    // Set only inside the removal listener, so it stays false if the event does not fire or fires
    // before disposal.
    bool disposedFirst = false;
    (void)module->addEventListener(vp::DisplayEvents::REMOVED_FROM_STAGE, [&](vp::Event&) { disposedFirst = module->disposed(); });
    view->removeTopModule();
    EXPECT_TRUE(disposedFirst);
    EXPECT_FALSE(view->hasModule());
}

TEST(ApplicationViewScale, TableOfStageSizes) {
    struct Case {
        double w, h, s;
    } cases[] = {{800, 600, 0.78125}, {1280, 700, 700.0 / 768}, {1024, 700, 1}, {900, 700, 0.87890625}, {1280, 1024, 1}};
    for (auto& c : cases) EXPECT_DOUBLE_EQ(ApplicationView::scaleFor(c.w, c.h), c.s) << c.w << "x" << c.h;
}

