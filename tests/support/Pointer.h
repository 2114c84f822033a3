#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/InputRouter.h"

namespace vt {

// Pointer input through the stage's real routing: over `p` on the stage, down and up.
void tapAt(vp::InputRouter& input, vp::Point p);
// Pointer input through the stage's real routing, at the centre of `target`'s bounds.
void tap(vp::InputRouter& input, const vp::DisplayObject& target);
// A quick horizontal drag of `dx` px (a swipe) starting at the centre of `target`.
void swipe(vp::InputRouter& input, const vp::DisplayObject& target, double dx);

}  // namespace vt
