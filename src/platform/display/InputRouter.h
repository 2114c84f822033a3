#pragma once

#include <functional>
#include <memory>

#include "platform/display/Geometry.h"
#include "platform/display/Stage.h"

namespace vp {

// Turns raw pointer and key input at stage coordinates into display events.
// The target is the topmost visible object that takes input, inside every
// ancestor's mask: alpha 0 is still hit, invisible objects and masks are not,
// an object with mouseEnabled false lets the pointer through, and a container
// with mouseChildren false is the target for all of its content. Nothing hit:
// the stage. Click follows up when down and up hit the same target, unless the
// drag was a swipe (at least 40 px within 0.5 s, on the dominant axis).
class InputRouter {
public:
    static constexpr double kSwipeDistance = 40;
    static constexpr double kSwipeSeconds = 0.5;

    explicit InputRouter(Stage& stage);

    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    void pointerMove(double x, double y);
    void wheel(double x, double y, int delta);
    void keyDown(int keyCode, unsigned charCode = 0);
    void keyUp(int keyCode, unsigned charCode = 0);

    // The object that pointer input at a stage point goes to (the stage when nothing else).
    DisplayObject* targetAt(double x, double y) const;
    // Whether the object under the pointer (or an ancestor) asks for the hand cursor.
    bool handCursor() const;

    // Swipes are recognised only while gesture mode is on (default on).
    void setGestureMode(bool on) { gestures_ = on; }
    bool gestureMode() const { return gestures_; }

    // The default action of the back key, run on key up when neither its down
    // nor its up was prevented. The host installs "quit".
    void setLeaveGameHandler(std::function<void()> fn) { leave_ = std::move(fn); }

private:
    void dispatchPointer(DisplayObject& target, const char* type, double x, double y, int delta = 0);
    void updateOver(DisplayObject* target, double x, double y);
    void checkSwipe(double x, double y);
    static double now();

    Stage& stage_;
    std::weak_ptr<EventDispatcher> over_;
    std::weak_ptr<EventDispatcher> down_;
    bool buttonDown_ = false;
    bool swiped_ = false;
    Point downAt_;
    double downTime_ = 0;
    bool gestures_ = true;
    bool backDownPrevented_ = false;
    std::function<void()> leave_;
};

}  // namespace vp
