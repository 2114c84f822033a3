/*
 * Exercises the popup queue together with the popup manager on a stage of its own, with time moved
 * by hand. Tests queue plain sprites, end each one by dispatching "close" on it, and look at who
 * is on the popup layer and what became of the locker behind it. The manager's state is static, so
 * the fixture registers the stage before each test and resets the manager afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/display/SimpleLockerLayer.h"
#include "framework/managers/PopupManager.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "services/PopupQueryService.h"

namespace velmar {
namespace {

std::shared_ptr<vp::Sprite> makePopup() {
    auto p = std::make_shared<vp::Sprite>();
    auto box = std::make_shared<vp::Shape>();
    box->graphics().beginFill(0x336699, 1);
    box->graphics().drawRect(0, 0, 300, 200);
    box->graphics().endFill();
    p->addChild(box);
    return p;
}

class PopupQueryServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage->setStageSize(1024, 768);
        PopupManager::registerContext(*stage, [] { return std::make_shared<SimpleLockerLayer>(); });
    }
    void TearDown() override { PopupManager::reset(); }
    // Being on the popup layer is not enough: the popup must also be the last one the manager
    // knows, so one covered by another does not count as shown.
    static bool shown(const vp::DisplayObjectPtr& p) {
        return p->parent() == PopupManager::layer().get() && PopupManager::getLastPopup() == p;
    }
    static bool gone(const vp::DisplayObjectPtr& p) { return p->parent() == nullptr; }

    vp::ManualLoop loop;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    PopupQueryService queue;
};

TEST_F(PopupQueryServiceTest, TwoQueuedPopupsFollowEachOtherWithoutAGapInTheLocker) {
    auto a = makePopup(), b = makePopup();
    queue.addPopup(a);
    queue.addPopup(b);
    EXPECT_TRUE(shown(a));
    EXPECT_TRUE(gone(b));
    loop.advance(0.5);
    // Kept so that the identity of the locker can be compared after the change of popups: the same
    // object at full alpha means that it neither went away nor began to fade between the two.
    const auto locker = PopupManager::locker();
    ASSERT_TRUE(locker);

    a->dispatchEvent("close");
    EXPECT_TRUE(gone(a)) << "taken away at once, without a fade-out";
    EXPECT_TRUE(shown(b));
    EXPECT_EQ(PopupManager::locker(), locker);
    EXPECT_DOUBLE_EQ(locker->alpha(), 1);

    b->dispatchEvent("close");  // the last one fades out with the locker
    // Two steps bracket the fade: after 0.2 seconds the popup is still attached, after 0.4 it is
    // gone.
    loop.advance(0.2);
    EXPECT_FALSE(gone(b));
    loop.advance(0.2);
    EXPECT_TRUE(gone(b));
    EXPECT_FALSE(PopupManager::locker());
    EXPECT_FALSE(queue.isPopupOpened());
}

TEST_F(PopupQueryServiceTest, PopupsQueuedMeanwhileWaitTheirTurnInOrder) {
    auto a = makePopup(), b = makePopup(), c = makePopup();
    std::vector<vp::DisplayObject*> order;
    for (auto& p : {a, b, c}) {
        vp::DisplayObject* raw = p.get();
        (void)p->addEventListener("addedToStage", [&order, raw](vp::Event&) { order.push_back(raw); });
    }
    // The opener's own listener, added before queueing, runs first and queues the third.
    (void)a->addEventListener("close", [&](vp::Event&) { queue.addPopup(c); });
    queue.addPopup(a);
    queue.addPopup(b);
    auto direct = makePopup();
    PopupManager::showPopup(direct);  // a popup shown directly does not hold the queue
    a->dispatchEvent("close");
    EXPECT_TRUE(shown(b));
    // Closing the first popup took the second from the queue, while the one added by the close
    // listener still waits; a popup on show is not counted.
    EXPECT_EQ(queue.queuedCount(), 1u);
    b->dispatchEvent("close");
    EXPECT_TRUE(shown(c));
    c->dispatchEvent("close");
    loop.advance(0.5);
    EXPECT_EQ(order, (std::vector<vp::DisplayObject*>{a.get(), b.get(), c.get()}));
    EXPECT_FALSE(gone(direct));
    EXPECT_EQ(queue.queuedCount(), 0u);
}

}  // namespace
}  // namespace velmar
