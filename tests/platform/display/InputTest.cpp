/*
 * Feeds pointer, wheel and key input into an InputRouter and checks which display object receives
 * it and which events follow. Scene lays out overlapping panels and a masked strip at fixed
 * coordinates, so a test picks its target by choosing a point. Listeners on the stage, front and
 * button write to one log, in which a bubbling event leaves one entry per level. The drag tests
 * also move the virtual clock, because time as well as distance separates a swipe from a click.
 * The last tests cover the back key and the measuring of bounds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/display/InputEvents.h"
#include "platform/display/InputRouter.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace vp;

namespace {

SpritePtr panel(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setPosition(x, y);
    s->graphics().beginFill(0x808080);
    s->graphics().drawRect(0, 0, w, h);
    return s;
}

// back (0,0 200x200) under front (50,50 100x100) holding an icon shape and a
// child button (10,10 30x30); a masked strip in a window at (300,0).
struct Scene : ::testing::Test {
    ManualLoop loop;
    StagePtr stage = std::make_shared<Stage>();
    // The router works on the stage by reference, so stage is declared first and outlives it. In
    // stage coordinates button covers 60 to 90 on both axes and the icon 110 to 130.
    InputRouter input{*stage};
    SpritePtr back = panel("back", 0, 0, 200, 200);
    SpritePtr front = panel("front", 50, 50, 100, 100);
    SpritePtr button = panel("button", 10, 10, 30, 30);
    SpritePtr strip = panel("strip", 300, 0, 100, 400);
    ShapePtr window = std::make_shared<Shape>();
    std::vector<std::string> log;
    ConnectionBag bag;

    void SetUp() override {
        stage->add(back);
        stage->add(front);
        front->add(button);
        auto icon = front->add(std::make_shared<Shape>());
        icon->graphics().beginFill(0xFF0000);
        icon->graphics().drawRect(60, 60, 20, 20);
        stage->add(strip);
        window->graphics().beginFill(0);
        window->graphics().drawRect(300, 100, 100, 100);
        stage->add(window);
        strip->setMask(window);
        for (DisplayObject* o : {static_cast<DisplayObject*>(stage.get()), static_cast<DisplayObject*>(front.get()),
                                 static_cast<DisplayObject*>(button.get())})
            for (const char* type : {PointerEvent::DOWN, PointerEvent::UP, PointerEvent::CLICK, SwipeEvent::SWIPE})
                bag += o->addEventListener(type, [this, o, type](Event& e) {
                    std::string entry = std::string(type) + ":" + o->name();
                    // The offsets are a direction, not a distance: (1,0) is right and (0,-1) is
                    // up.
                    if (auto* s = dynamic_cast<SwipeEvent*>(&e))
                        entry += "(" + std::to_string(s->offsetX) + "," + std::to_string(s->offsetY) + ")";
                    log.push_back(entry);
                });
    }
    std::string targetName(double x, double y) { return input.targetAt(x, y)->name(); }
};

}  // namespace

TEST_F(Scene, TargetIsTheTopmostObjectThatTakesInput) {
    struct Case {
        const char* what;
        std::function<void()> change;
        double x, y;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"plain", [] {}, 65, 65, "button"},
        {"shape hit belongs to its parent", [] {}, 115, 115, "front"},
        {"alpha 0 is still hit", [&] { button->setAlpha(0); }, 65, 65, "button"},
        {"invisible is not hit", [&] { button->setVisible(false); }, 65, 65, "front"},
        {"mouseEnabled false lets the pointer through", [&] { front->setMouseEnabled(false); }, 140, 140, "back"},
        {"...but its children still take input", [&] { front->setMouseEnabled(false); }, 65, 65, "button"},
        {"mouseChildren false: the container is the target", [&] { front->setMouseChildren(false); }, 65, 65, "front"},
        {"outside everything: the stage", [] {}, 600, 600, "stage"},
        {"masked-out part of a strip", [] {}, 350, 50, "stage"},
        {"inside the mask", [] {}, 350, 150, "strip"},
        {"the mask itself takes no input", [&] { strip->setVisible(false); }, 350, 150, "stage"},
    };
    for (const auto& c : cases) {
        // Each case starts from default flags. Otherwise changes would pile up, and a button left
        // invisible would alter the later hits at 65, 65.
        for (auto& o : {back, front, button, strip}) {
            o->setAlpha(1), o->setVisible(true), o->setMouseEnabled(true), o->setMouseChildren(true);
        }
        c.change();
        EXPECT_EQ(targetName(c.x, c.y), c.expected) << c.what;
    }
}

TEST_F(Scene, PointerEventsBubbleAndClickFollowsUpOnTheSameTarget) {
    input.pointerDown(65, 65);
    input.pointerUp(66, 66);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown:button", "mouseDown:front", "mouseDown:stage", "mouseUp:button",
                                             "mouseUp:front", "mouseUp:stage", "click:button", "click:front",
                                             "click:stage"}));
    std::vector<int> wheel;
    ScopedConnection w = stage->addEventListener(PointerEvent::WHEEL, [&](Event& e) {
        wheel.push_back(static_cast<PointerEvent&>(e).delta);
        EXPECT_EQ(e.target(), button.get());
    });
    input.wheel(65, 65, -3);
    EXPECT_EQ(wheel, (std::vector<int>{-3}));
    log.clear();
    input.pointerDown(65, 65);
    // The point 85, 95 is below button, which ends at y = 90, but still on front. The 30 px of
    // drag are too few for a swipe, so neither gesture nor click is logged.
    input.pointerUp(85, 95);  // released on another target: no click
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown:button", "mouseDown:front", "mouseDown:stage", "mouseUp:front",
                                             "mouseUp:stage"}));
}

TEST_F(Scene, OverAndOutFollowThePointer) {
    std::vector<std::string> seen;
    ScopedConnection over = button->addEventListener(PointerEvent::OVER, [&](Event& e) {
        seen.push_back("over:" + static_cast<DisplayObject*>(e.target())->name());
    });
    ScopedConnection out = button->addEventListener(PointerEvent::OUT, [&](Event&) { seen.push_back("out"); });
    button->setUseHandCursor(true);
    input.pointerMove(65, 65);
    EXPECT_TRUE(input.handCursor());
    // Moving within button repeats nothing. The point 120, 120 is on the icon, which counts as
    // front, so button gets its OUT and the hand cursor goes.
    input.pointerMove(66, 66);
    input.pointerMove(120, 120);
    EXPECT_FALSE(input.handCursor());
    EXPECT_EQ(seen, (std::vector<std::string>{"over:button", "out"}));
}

TEST_F(Scene, AQuickDragIsASwipeOnItsStartAndNeverAClick) {
    input.pointerDown(60, 60);
    loop.advance(0.2);
    input.pointerMove(80, 62);
    // x = 110 is outside button, yet the swipe goes to button because the press began there. The
    // 50 px to the right outweigh the 10 px down, giving (1,0).
    input.pointerMove(110, 70);  // 50 px right: a swipe
    input.pointerMove(60, 60);   // one swipe per drag
    // This release is on button again and would be a click by target alone; the swipe before it
    // rules that out.
    input.pointerUp(60, 60);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown:button", "mouseDown:front", "mouseDown:stage",
                                             "gestureSwipe:button(1,0)", "gestureSwipe:front(1,0)",
                                             "gestureSwipe:stage(1,0)", "mouseUp:button", "mouseUp:front",
                                             "mouseUp:stage"}));
    log.clear();
    input.pointerDown(120, 140);
    // No move comes between press and release, so pointerUp itself must notice the 50 px and send
    // the swipe ahead of mouseUp. Entries 0 and 1 are the mouseDown on front and stage.
    input.pointerUp(125, 90);  // released after a quick upward drag
    EXPECT_EQ(log.at(2), "gestureSwipe:front(0,-1)");
    log.clear();
    input.pointerDown(60, 60);
    loop.advance(0.6);  // too slow for a swipe
    // The distance is 50 px again, so it is the 0.6 s that prevents the swipe. The release on
    // button is then a click, and its last entry comes from the stage.
    input.pointerMove(110, 60);
    input.pointerUp(60, 60);
    EXPECT_EQ(log.back(), "click:stage");
    log.clear();
    // The clock stands still during this drag, so it would count as a swipe; with gestures off it
    // stays a click.
    input.setGestureMode(false);
    input.pointerDown(60, 60);
    input.pointerMove(110, 60);
    input.pointerUp(60, 60);
    EXPECT_EQ(log.back(), "click:stage");
}

TEST(Keys, TheBackKeyLeavesTheGameUnlessItsDownOrUpIsPrevented) {
    auto stage = std::make_shared<Stage>();
    InputRouter input(*stage);
    int left = 0;
    input.setLeaveGameHandler([&] { ++left; });
    std::string prevent;
    std::vector<int> codes;
    ScopedConnection down = stage->addEventListener(KeyEvent::KEY_DOWN, [&](Event& e) {
        codes.push_back(static_cast<KeyEvent&>(e).keyCode);
        if (prevent == "down") e.preventDefault();
    });
    ScopedConnection up = stage->addEventListener(KeyEvent::KEY_UP, [&](Event& e) {
        if (prevent == "up") e.preventDefault();
    });
    for (const char* p : {"", "down", "up"}) {
        prevent = p;
        input.keyDown(KeyEvent::BACK);
        input.keyUp(KeyEvent::BACK);
    }
    // Preventing either the down or the up is enough to stay in the game. A prevented key down has
    // still reached the listener, so codes holds three BACK and one SPACE.
    EXPECT_EQ(left, 1);
    input.keyDown(KeyEvent::SPACE);
    input.keyUp(KeyEvent::SPACE);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(codes, (std::vector<int>{KeyEvent::BACK, KeyEvent::BACK, KeyEvent::BACK, KeyEvent::SPACE}));
}

TEST(Bounds, AlphaZeroFillsCountHiddenChildrenDoNotAndSizeScales) {
    auto root = std::make_shared<Sprite>();
    auto invisibleBox = root->add(std::make_shared<Shape>());
    invisibleBox->graphics().beginFill(0, 0);
    invisibleBox->graphics().drawRect(0, 0, 100, 50);
    auto hidden = root->add(panel("hidden", 0, 0, 500, 500));
    hidden->setVisible(false);
    // The fill with alpha 0 sets the box to 100 x 50; counting the hidden panel would have given
    // 500 x 500.
    EXPECT_EQ(root->localBounds(), (Rect{0, 0, 100, 50}));
    root->setScale(2);
    root->setX(10);
    EXPECT_DOUBLE_EQ(root->width(), 200);
    // Width is set through the scale: 50 over the local 100 gives scaleX 0.5. scaleY keeps its 2,
    // so the height is 50 * 2 = 100.
    root->setWidth(50);
    EXPECT_DOUBLE_EQ(root->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(root->height(), 100);
    // x is 10 + 10 * 0.5 = 15 and y is 10 * 2 = 20.
    const Point g = invisibleBox->localToGlobal({10, 10});
    EXPECT_EQ(g, (Point{15, 20}));
    EXPECT_EQ(invisibleBox->globalToLocal(g), (Point{10, 10}));
    EXPECT_EQ(std::make_shared<Sprite>()->width(), 0);
}
