/*
 * Applies the accumulated colour transform in 0..255 units, the scale of its offsets, then clamps
 * and divides down to the 0..1 that cairo takes.
 */
#include "platform/render/RenderContext.h"

#include <algorithm>

namespace vp {

void RenderContext::transformColor(std::uint32_t rgb, double alpha, double out[4]) const {
    const ColorTransform& t = ct_;
    const double r = ((rgb >> 16) & 0xFF), g = ((rgb >> 8) & 0xFF), b = (rgb & 0xFF);
    out[0] = std::clamp(r * t.redMultiplier + t.redOffset, 0.0, 255.0) / 255.0;
    out[1] = std::clamp(g * t.greenMultiplier + t.greenOffset, 0.0, 255.0) / 255.0;
    out[2] = std::clamp(b * t.blueMultiplier + t.blueOffset, 0.0, 255.0) / 255.0;
    // Alpha 0.5 with multiplier 0.5 and offset 0 gives 63.75 / 255 = 0.25.
    out[3] = maskMode_ ? 1.0 : std::clamp(alpha * 255.0 * t.alphaMultiplier + t.alphaOffset, 0.0, 255.0) / 255.0;
}

void RenderContext::setSourceColor(std::uint32_t rgb, double alpha) const {
    double c[4];
    transformColor(rgb, alpha, c);
    cairo_set_source_rgba(cr_, c[0], c[1], c[2], c[3]);
}

}  // namespace vp
