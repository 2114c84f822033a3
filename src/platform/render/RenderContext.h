#pragma once

#include <cstdint>

#include <cairo.h>

#include "platform/display/ColorTransform.h"
#include "platform/display/Geometry.h"

namespace vp {

// What a display object sees while it draws its own content: a cairo context
// whose transform maps the object's local space to the frame, and the colour
// transform (alpha included) accumulated from the object and its ancestors.
class RenderContext {
public:
    RenderContext(cairo_t* cr, const Matrix& device, const ColorTransform& ct, bool forceSmoothing, bool maskMode = false)
        : cr_(cr), device_(device), ct_(ct), forceSmoothing_(forceSmoothing), maskMode_(maskMode) {}

    cairo_t* cairo() const { return cr_; }
    const Matrix& device() const { return device_; }
    const ColorTransform& colorTransform() const { return ct_; }
    // Bitmaps drawn for BitmapData::draw with smoothing on are smoothed whatever their own flag.
    bool forceSmoothing() const { return forceSmoothing_; }
    // Drawing a mask: only coverage counts, so colours are drawn opaque.
    bool maskMode() const { return maskMode_; }

    // Sets the cairo source to an unpremultiplied 0xRRGGBB colour at `alpha`,
    // after the colour transform.
    void setSourceColor(std::uint32_t rgb, double alpha) const;
    // The colour transform applied to one colour: {r, g, b, a} in 0..1.
    void transformColor(std::uint32_t rgb, double alpha, double out[4]) const;

private:
    cairo_t* cr_;
    Matrix device_;
    ColorTransform ct_;
    bool forceSmoothing_;
    bool maskMode_;
};

inline cairo_matrix_t toCairo(const Matrix& m) {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return c;
}

}  // namespace vp
