#pragma once

#include <cstdint>

#include "platform/display/ColorTransform.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "platform/media/Image.h"

namespace vp {

// Draws display lists with cairo (and pixman for perspective) into CPU frames.
// Alpha and colour transforms apply to each drawn leaf (children of a
// half-transparent container show through one another); masks clip their
// object and are not drawn; invisible objects are skipped.
namespace Renderer {

// Draws `root` as seen in its parent's space (its own transform, alpha and colour
// transform included), through `base`, over the frame filled with `background`
// (premultiplied ARGB32).
void renderFrame(Image& frame, const DisplayObject& root, const Matrix& base = {}, std::uint32_t background = 0xFF000000u);

// Draws `source`'s content and children in its own space (its own transform,
// alpha and colour transform are not applied) through `matrix` and `ct`, clipped
// to `clip`, over what `target` holds.
void drawInto(Image& target, const DisplayObject& source, const Matrix& matrix, const ColorTransform& ct,
              const Rect* clip, bool smoothing);

}  // namespace Renderer

}  // namespace vp
