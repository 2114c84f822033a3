/*
 * Checks how popups are stacked, fitted, faded, timed and closed above one shared locker.
 * showPopup puts a popup on top and hides the one below; its "close" event or its timer takes it
 * off again. The last open popup fades out together with the locker, while one that leaves others
 * open goes at once. PopupManager is static, so the fixture registers the stage before each test
 * and resets afterwards, and the manual clock lets the tests stop in the middle of the 0.3 s
 * fades.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/display/SimpleLockerLayer.h"
#include "framework/managers/PopupManager.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace velmar {
namespace {

// A popup whose bounds at scale 1 are w x h from its origin.
std::shared_ptr<vp::Sprite> makePopup(double w, double h) {
    // The sprite itself has no size; the filled box inside gives it the bounds that fitting and
    // centring work from.
    auto p = std::make_shared<vp::Sprite>();
    auto box = std::make_shared<vp::Shape>();
    box->graphics().beginFill(0x336699, 1);
    box->graphics().drawRect(0, 0, w, h);
    box->graphics().endFill();
    p->addChild(box);
    return p;
}

class PopupManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage->setStageSize(1024, 768);
        stage->addChild(app);
        // The maker replaces the default locker with a plain sheet, so these tests need no
        // snapshot of the stage.
        PopupManager::registerContext(*stage, [] { return std::make_shared<SimpleLockerLayer>(); });
    }
    void TearDown() override { PopupManager::reset(); }

    vp::ManualLoop loop;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    std::shared_ptr<vp::Sprite> app = std::make_shared<vp::Sprite>();
    vp::DisplayObjectContainer& layer() { return *PopupManager::layer(); }
    // A removed object no longer has the layer as its parent, and a null pointer counts as not in
    // the layer.
    bool inLayer(const vp::DisplayObjectPtr& o) { return o && o->parent() == PopupManager::layer().get(); }
};

TEST_F(PopupManagerTest, FitsByFitSizeShrinksButNeverEnlarges) {
    auto a = makePopup(800, 600);
    PopupManager::showPopup(a);
    EXPECT_DOUBLE_EQ(a->scaleX(), 1);
    // Centred at full size: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84.
    EXPECT_EQ(a->x(), 112);
    EXPECT_EQ(a->y(), 84);

    auto small = makePopup(100, 50);
    PopupManager::resizePopup(*small, 1024, 768);
    EXPECT_DOUBLE_EQ(small->scaleX(), 1) << "never enlarged";

    auto b = makePopup(760, 600);
    int resizes = 0;
    (void)b->addEventListener("resize", [&](vp::Event&) { ++resizes; });
    // Resized before b is shown, so the single resize event counted below comes from showing it.
    stage->setStageSize(800, 480);
    PopupManager::showPopup(b);
    // The tighter side decides: 480 / 600 = 0.8 against 800 / 760. The popup becomes 608 x 480,
    // which leaves (800 - 608) / 2 = 96 on the left and nothing at the top.
    EXPECT_DOUBLE_EQ(b->scaleX(), 0.8);
    EXPECT_DOUBLE_EQ(b->scaleY(), 0.8);
    EXPECT_EQ(b->x(), 96);
    EXPECT_EQ(b->y(), 0);
    EXPECT_EQ(resizes, 1);
    // A stage resize refits only the top, and an unchanged stage changes nothing.
    a->setScale(0.5);
    // The refit has to work from the size at scale 1. Measuring the already shrunk 608 x 480 would
    // find that it fits and set the scale back to 1.
    stage->setStageSize(800, 480);
    EXPECT_DOUBLE_EQ(b->scaleX(), 0.8);
    EXPECT_EQ(b->x(), 96);
    EXPECT_EQ(resizes, 2);
    EXPECT_DOUBLE_EQ(a->scaleX(), 0.5);
}

TEST_F(PopupManagerTest, FadesInOverTheLockerAndOutWithIt) {
    auto p = makePopup(400, 300);
    PopupManager::showPopup(p);
    auto locker = PopupManager::locker();
    ASSERT_TRUE(locker);
    EXPECT_TRUE(inLayer(p));
    EXPECT_EQ(layer().getChildIndex(locker) + 1, layer().getChildIndex(p)) << "the locker lies under the popup";
    // Both start fully transparent as soon as showPopup returns, before the clock moves.
    EXPECT_EQ(p->alpha(), 0);
    EXPECT_EQ(locker->alpha(), 0);
    // Half of the fade; the next step ends at 0.35 s, just past it.
    loop.advance(0.15);
    EXPECT_GT(p->alpha(), 0);
    EXPECT_LT(p->alpha(), 1);
    loop.advance(0.2);
    EXPECT_EQ(p->alpha(), 1);
    EXPECT_EQ(locker->alpha(), 1);
    EXPECT_EQ(PopupManager::getLastPopup(), p);

    // As the only popup it fades, so it stays in the layer until the 0.3 s are over, and the
    // locker is let go only then.
    p->dispatchEvent("close");
    EXPECT_FALSE(p->mouseEnabled()) << "no second press while it fades";
    loop.advance(0.15);
    EXPECT_TRUE(inLayer(p));
    EXPECT_LT(locker->alpha(), 1);
    loop.advance(0.2);
    EXPECT_FALSE(inLayer(p));
    EXPECT_FALSE(inLayer(locker));
    EXPECT_FALSE(PopupManager::locker());
    EXPECT_FALSE(PopupManager::getLastPopup());
}

TEST_F(PopupManagerTest, OnlyTheNewestShowsAndClosingFromTheMiddleWorks) {
    auto a = makePopup(300, 200), b = makePopup(300, 200), c = makePopup(300, 200);
    PopupManager::showPopup(a);
    PopupManager::showPopup(b);
    PopupManager::showPopup(c);
    loop.advance(0.4);
    EXPECT_FALSE(a->visible());
    EXPECT_FALSE(b->visible());
    EXPECT_TRUE(c->visible());
    // Three popups and the one locker.
    EXPECT_EQ(layer().numChildren(), 4) << "one locker for all";

    b->dispatchEvent("close");  // hidden, in the middle: removed at once
    EXPECT_FALSE(inLayer(b));
    EXPECT_TRUE(c->visible());
    EXPECT_EQ(PopupManager::getLastPopup(), c);
    b->dispatchEvent("close");  // a second close of the same popup does nothing
    EXPECT_EQ(PopupManager::popupCount(), 2u);

    c->dispatchEvent("close");  // the top of two: at once, the one below shows at once
    EXPECT_FALSE(inLayer(c));
    EXPECT_TRUE(a->visible());
    // One popup is still open, so the locker must not begin to fade.
    EXPECT_EQ(PopupManager::locker()->alpha(), 1);
    // A full second would bring out a fade or a removal started by mistake.
    loop.advance(1);
    EXPECT_TRUE(inLayer(a));
    EXPECT_TRUE(inLayer(PopupManager::locker()));
}

TEST_F(PopupManagerTest, APopupThatHidItselfStaysHiddenUntilItAsksToBeSeen) {
    auto waiting = makePopup(300, 200), cover = makePopup(300, 200);
    // Hidden by its owner before it is shown; the manager has to tell this apart from the hiding
    // it does itself.
    waiting->setVisible(false);
    PopupManager::showPopup(waiting);
    PopupManager::showPopup(cover);
    cover->dispatchEvent("close");
    EXPECT_EQ(PopupManager::getLastPopup(), waiting);
    EXPECT_FALSE(waiting->visible()) << "the layer shows again only what it hid";

    // Asking while covered: shown once the popup above has gone, not before.
    PopupManager::showPopup(cover);
    // The request is remembered while the popup is covered and takes effect when the cover closes.
    PopupManager::revealPopup(*waiting);
    EXPECT_FALSE(waiting->visible());
    EXPECT_TRUE(cover->visible());
    cover->dispatchEvent("close");
    EXPECT_TRUE(waiting->visible());

    // One hidden by the layer and closed from under another comes back visible.
    auto top = makePopup(300, 200);
    PopupManager::showPopup(top);
    waiting->dispatchEvent("close");
    EXPECT_FALSE(inLayer(waiting));
    // The manager undoes its own hiding on removal, so the object can be shown again later.
    EXPECT_TRUE(waiting->visible());
}

TEST_F(PopupManagerTest, EachPopupHasItsOwnAutoClose) {
    auto announcement = makePopup(300, 200);
    bool closeSent = false;
    (void)announcement->addEventListener("close", [&](vp::Event&) { closeSent = true; });
    // The last argument is the time in seconds until the popup closes by itself. It runs on while
    // another popup covers this one.
    PopupManager::showPopup(announcement, true, 2.5);
    loop.advance(0.5);
    auto message = makePopup(200, 100);
    PopupManager::showPopup(message);
    loop.advance(0.5);
    message->dispatchEvent("close");  // must not cancel the announcement's timer
    EXPECT_TRUE(announcement->visible());
    loop.advance(1.49);  // 2.49 s
    EXPECT_EQ(announcement->alpha(), 1);
    loop.advance(0.06);
    EXPECT_LT(announcement->alpha(), 1) << "the 0.3 s fade-out starts at 2.5 s";
    // Now at 2.81 s, just past the end of the fade at 2.8.
    loop.advance(0.26);
    EXPECT_EQ(PopupManager::popupCount(), 0u);
    EXPECT_FALSE(PopupManager::locker());
    EXPECT_FALSE(closeSent) << "an auto-close sends no close";

    // Two timers: the first still closes its own popup; a popup that sends
    // close before its time leaves nothing to fire.
    auto first = makePopup(100, 100), second = makePopup(100, 100);
    PopupManager::showPopup(first, true, 1.0);
    PopupManager::showPopup(second, true, 2.0);
    // The first popup's time is up while it lies hidden under the second, so it goes without a
    // fade.
    loop.advance(1.01);
    EXPECT_FALSE(inLayer(first));
    EXPECT_TRUE(inLayer(second));
    second->dispatchEvent("close");
    // Covers both the fade and the moment at 2.0 s when the cancelled timer would have fired.
    loop.advance(2);
    EXPECT_EQ(PopupManager::popupCount(), 0u);
}

TEST_F(PopupManagerTest, ListenersBeforeShowRunFirstSoAQueueKeepsTheLocker) {
    auto first = makePopup(300, 200), next = makePopup(300, 200);
    std::vector<std::string> order;
    (void)first->addEventListener("close", [&](vp::Event&) {
        // A count of one shows that the manager has not yet handled this close event.
        order.push_back(PopupManager::popupCount() == 1 ? "opener, popup still on the stack" : "late");
        // This makes two popups on the stack by the time the manager handles the close, so the
        // first is not the last one and the locker stays.
        PopupManager::showPopup(next);  // the queue shows the next one from its own listener
    });
    // showPopup adds the manager's own close listener, so listeners added before this line run
    // ahead of it and those added after run behind it.
    PopupManager::showPopup(first);
    (void)first->addEventListener("close", [&](vp::Event&) {
        // Here the popup has already left the layer, which shows that the manager's listener ran
        // first.
        order.push_back(inLayer(first) ? "late" : "mediator, after the manager");
    });
    loop.advance(0.4);
    auto locker = PopupManager::locker();
    first->dispatchEvent("close");
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "opener, popup still on the stack");
    EXPECT_EQ(order[1], "mediator, after the manager");
    EXPECT_FALSE(inLayer(first)) << "two on the stack: removed at once, no fade";
    EXPECT_EQ(PopupManager::locker(), locker);
    loop.advance(0.4);
    EXPECT_EQ(locker->alpha(), 1);
    EXPECT_EQ(PopupManager::getLastPopup(), next);
}

TEST_F(PopupManagerTest, ShowingWhileTheLastFadesOutKeepsTheLocker) {
    auto a = makePopup(300, 200), b = makePopup(300, 200);
    PopupManager::showPopup(a);
    loop.advance(0.4);
    a->dispatchEvent("close");
    loop.advance(0.1);
    // A third of the way through the fade: the new popup takes over the locker, whose fade-out
    // must be turned back, and the closing one is hidden although it is still in the layer.
    PopupManager::showPopup(b);
    EXPECT_FALSE(a->visible());
    loop.advance(0.4);
    // The interrupted popup is still removed when its own fade is over.
    EXPECT_FALSE(inLayer(a));
    ASSERT_TRUE(PopupManager::locker());
    EXPECT_EQ(PopupManager::locker()->alpha(), 1);
    EXPECT_TRUE(b->visible());

    // The newer one closes while the older still fades: it fades out with the locker,
    // and the fading one is not shown again.
    b->dispatchEvent("close");
    // Lets the fade finish, so the second round begins with an empty stack.
    loop.advance(0.4);
    auto x = makePopup(300, 200), y = makePopup(300, 200);
    PopupManager::showPopup(x);
    loop.advance(0.4);
    x->dispatchEvent("close");
    loop.advance(0.05);
    PopupManager::showPopup(y);
    loop.advance(0.05);
    // x is still in the layer but already closing, so y counts as the last open popup and gets a
    // fade.
    y->dispatchEvent("close");
    EXPECT_TRUE(inLayer(y)) << "the last open popup fades out instead of vanishing";
    // y closing must not bring back x, which is on its way out.
    EXPECT_FALSE(x->visible());
    loop.advance(0.1);
    EXPECT_TRUE(inLayer(y));
    EXPECT_LT(PopupManager::locker()->alpha(), 1);
    // Enough for both overlapping fades to end.
    loop.advance(0.3);
    EXPECT_EQ(PopupManager::popupCount(), 0u);
    EXPECT_FALSE(PopupManager::locker());
    // Neither a popup nor the locker is left behind in the layer.
    EXPECT_EQ(layer().numChildren(), 0);
}

// Uses no fixture, so no stage is registered. Asking for or closing the last popup is harmless
// then, while the calls that need the layer throw logic_error.
TEST(PopupManagerUnregistered, RaisesAndChangesNothing) {
    PopupManager::reset();
    EXPECT_FALSE(PopupManager::getLastPopup());
    PopupManager::closeLastPopup();
    auto p = std::make_shared<vp::Sprite>();
    EXPECT_THROW(PopupManager::showPopup(p), std::logic_error);
    EXPECT_THROW(PopupManager::closePopup(p), std::logic_error);
    EXPECT_THROW(PopupManager::closeAllPopups(), std::logic_error);
    // The failed showPopup must not leave its popup on the stack.
    EXPECT_EQ(PopupManager::popupCount(), 0u);
}

}  // namespace
}  // namespace velmar
