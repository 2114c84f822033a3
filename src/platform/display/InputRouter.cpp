/*
 * Turns raw pointer, wheel and key input into events on display objects. A pointer call stores the
 * position on the stage, finds the topmost target and dispatches to it; the press state kept
 * between calls links down, move and up into clicks and swipes. Objects are remembered weakly
 * between calls and held strongly during a dispatch, since listeners may remove or release them.
 * Keys need no hit test and go to the stage's KeyReceiver, or to the stage when there is none.
 */
#include "platform/display/InputRouter.h"

#include <cmath>

#include "platform/core/Scheduler.h"
#include "platform/display/InputEvents.h"
#include "platform/display/KeyReceiver.h"

namespace vp {

namespace {

bool insideMask(const DisplayObject& o, Point global) {
    if (!o.mask()) return true;
    return o.mask()->hitTestPoint(global.x, global.y, true);
}

// The target under `local` within `o`, or nullptr when `o` lets the point through.
DisplayObject* find(DisplayObject& o, Point local, Point global) {
    if (!o.visible() || o.maskedObject() || !insideMask(o, global)) return nullptr;
    auto* c = o.asContainer();
    if (!c) return o.mouseEnabled() && o.hitTestContent(local) ? &o : nullptr;
    // The children still add to the area that can be hit, but the container is the only possible
    // target.
    if (!c->mouseChildren()) return c->mouseEnabled() && c->hitTestPoint(global.x, global.y, true) ? c : nullptr;
    const auto& kids = c->children();
    // Goes from the last child to the first, so the topmost hit wins.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        DisplayObject& child = **it;
        if (!child.visible() || child.maskedObject()) continue;
        const Point cl = child.matrix().inverted().apply(local);
        if (!child.isInteractive()) {
            // A child that is not interactive passes its hit to the container. If the container
            // takes no mouse input either, the search goes on to the siblings beneath.
            if (insideMask(child, global) && child.hitTestContent(cl) && c->mouseEnabled()) return c;
            continue;
        }
        if (auto* t = find(child, cl, global)) return t;
    }
    return c->mouseEnabled() && c->hitTestContent(local) ? c : nullptr;
}

}  // namespace

InputRouter::InputRouter(Stage& stage) : stage_(stage) {}

// Without a scheduler the time stays 0, so a swipe then has no time limit.
double InputRouter::now() { return Scheduler::hasInstance() ? Scheduler::instance().now() : 0; }

DisplayObject* InputRouter::targetAt(double x, double y) const {
    const Point g{x, y};
    DisplayObject* t = find(stage_, stage_.globalToLocal(g), g);
    // Falling back to the stage means the result is never null, which the callers rely on.
    return t ? t : &stage_;
}

void InputRouter::dispatchPointer(DisplayObject& target, const char* type, double x, double y, int delta) {
    const Point local = target.globalToLocal(Point{x, y});
    target.dispatchEvent(PointerEvent(type, x, y, local.x, local.y, buttonDown_, delta));
}

void InputRouter::updateOver(DisplayObject* target, double x, double y) {
    auto old = std::static_pointer_cast<DisplayObject>(over_.lock());
    if (old.get() == target) return;
    // Stored before the events go out, so a listener that sends new input sees the new state. If
    // the old object is gone, only OVER is sent.
    over_ = target->weak_from_this();
    if (old) dispatchPointer(*old, PointerEvent::OUT, x, y);
    dispatchPointer(*target, PointerEvent::OVER, x, y);
}

void InputRouter::pointerDown(double x, double y) {
    stage_.setPointer({x, y});
    auto target = targetAt(x, y)->sharedFromThis();
    // Runs before buttonDown_ is set, so OUT and OVER still carry the button state from before the
    // press.
    updateOver(target.get(), x, y);
    buttonDown_ = true;
    swiped_ = false;
    downAt_ = {x, y};
    downTime_ = now();
    down_ = target;
    dispatchPointer(*target, PointerEvent::DOWN, x, y);
}

void InputRouter::checkSwipe(double x, double y) {
    if (!buttonDown_ || swiped_ || !gestures_ || now() - downTime_ > kSwipeSeconds) return;
    const double dx = x - downAt_.x, dy = y - downAt_.y;
    if (std::max(std::abs(dx), std::abs(dy)) < kSwipeDistance) return;
    // Set even when nothing can be delivered, so a press gives one swipe at most and no CLICK
    // after it.
    swiped_ = true;
    auto start = std::static_pointer_cast<DisplayObject>(down_.lock());
    if (!start || (start.get() != &stage_ && !start->isOnStage())) return;
    // The longer axis decides and a tie counts as horizontal: a drag by (-80, 30) that is long
    // enough gives offsets -1 and 0.
    const bool horizontal = std::abs(dx) >= std::abs(dy);
    const int ox = horizontal ? (dx > 0 ? 1 : -1) : 0, oy = horizontal ? 0 : (dy > 0 ? 1 : -1);
    start->dispatchEvent(SwipeEvent(ox, oy, downAt_.x, downAt_.y));
}

void InputRouter::pointerMove(double x, double y) {
    stage_.setPointer({x, y});
    // Comes before the target lookup because a swipe listener may rearrange the tree.
    checkSwipe(x, y);
    auto target = targetAt(x, y)->sharedFromThis();
    updateOver(target.get(), x, y);
    dispatchPointer(*target, PointerEvent::MOVE, x, y);
}

void InputRouter::pointerUp(double x, double y) {
    stage_.setPointer({x, y});
    checkSwipe(x, y);
    auto target = targetAt(x, y)->sharedFromThis();
    updateOver(target.get(), x, y);
    buttonDown_ = false;
    auto pressed = down_.lock();
    // Cleared before dispatching, so a press started by a listener is not wiped out afterwards.
    down_.reset();
    dispatchPointer(*target, PointerEvent::UP, x, y);
    // If the pressed object no longer exists, pressed is null and matches no target, so there is
    // no CLICK.
    if (!swiped_ && pressed.get() == target.get()) dispatchPointer(*target, PointerEvent::CLICK, x, y);
}

void InputRouter::wheel(double x, double y, int delta) {
    stage_.setPointer({x, y});
    auto target = targetAt(x, y)->sharedFromThis();
    dispatchPointer(*target, PointerEvent::WHEEL, x, y, delta);
}

void InputRouter::keyDown(int keyCode, unsigned charCode) {
    KeyEvent e(KeyEvent::KEY_DOWN, keyCode, charCode);
    auto receiver = KeyReceiver::of(stage_);
    const bool notPrevented = (receiver ? *receiver : static_cast<EventDispatcher&>(stage_)).dispatchEvent(e);
    if (keyCode == KeyEvent::BACK) backDownPrevented_ = !notPrevented;
}

void InputRouter::keyUp(int keyCode, unsigned charCode) {
    KeyEvent e(KeyEvent::KEY_UP, keyCode, charCode);
    auto receiver = KeyReceiver::of(stage_);
    const bool notPrevented = (receiver ? *receiver : static_cast<EventDispatcher&>(stage_)).dispatchEvent(e);
    if (keyCode != KeyEvent::BACK) return;
    // The flag is read and cleared before leave_ runs, so it covers one press only. Preventing
    // either the down or the up of the back key is enough to stay.
    const bool downPrevented = backDownPrevented_;
    backDownPrevented_ = false;
    if (notPrevented && !downPrevented && leave_) leave_();
}

bool InputRouter::handCursor() const {
    auto o = std::static_pointer_cast<DisplayObject>(over_.lock());
    // The nearest object asking for the hand cursor decides, and one that has left the stage since
    // the last move gives false.
    for (const DisplayObject* p = o.get(); p; p = p->parent())
        if (p->useHandCursor()) return p->isOnStage();
    return false;
}

}  // namespace vp
