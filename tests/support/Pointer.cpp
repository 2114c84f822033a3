/*
 * Finds a target's centre in stage coordinates and feeds the router presses, moves and releases
 * there, one after another.
 */
#include "support/Pointer.h"

#include "platform/display/Stage.h"

namespace vt {

namespace {
vp::Point centre(const vp::DisplayObject& target) {
    const vp::Rect r = target.getBounds(target.stage());
    return {r.x + r.width / 2, r.y + r.height / 2};
}
}  // namespace

void tapAt(vp::InputRouter& input, vp::Point p) {
    input.pointerMove(p.x, p.y);
    input.pointerDown(p.x, p.y);
    input.pointerUp(p.x, p.y);
}

void tap(vp::InputRouter& input, const vp::DisplayObject& target) {
    const vp::Point p = centre(target);
    input.pointerDown(p.x, p.y);
    input.pointerUp(p.x, p.y);
}

void swipe(vp::InputRouter& input, const vp::DisplayObject& target, double dx) {
    const vp::Point p = centre(target);
    input.pointerDown(p.x, p.y);
    // The drag goes in two steps: with dx = -100 from x = 200, the moves reach 150, then 100,
    // where the release follows.
    input.pointerMove(p.x + dx / 2, p.y);
    input.pointerMove(p.x + dx, p.y);
    input.pointerUp(p.x + dx, p.y);
}

}  // namespace vt
