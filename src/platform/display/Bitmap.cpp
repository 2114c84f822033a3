/*
 * Draws a BitmapData through cairo and answers bounds and hit tests from its pixels. Each Bitmap
 * lists itself as a raw pointer among its data's viewers, so that pixel changes invalidate it; the
 * constructor, setter and destructor must keep that entry in step with `data_`.
 */
#include "platform/display/Bitmap.h"

#include <cmath>

#include "platform/render/RenderContext.h"

namespace vp {

Bitmap::Bitmap(BitmapDataPtr data, bool pixelSnapping, bool smoothing)
    : data_(std::move(data)), pixelSnapping_(pixelSnapping), smoothing_(smoothing) {
    if (data_) data_->viewers_.push_back(this);
}

Bitmap::~Bitmap() {
    if (data_) std::erase(data_->viewers_, this);
}

void Bitmap::setBitmapData(BitmapDataPtr d) {
    if (d == data_) return;
    if (data_) std::erase(data_->viewers_, this);
    data_ = std::move(d);
    if (data_) data_->viewers_.push_back(this);
    invalidateContent();
}

void Bitmap::renderContent(RenderContext& rc) const {
    if (!data_) return;
    cairo_surface_t* s = data_->surface(rc.colorTransform());
    if (!s) return;
    const double alpha = rc.colorTransform().alphaMultiplier;
    if (alpha <= 0) return;
    cairo_t* cr = rc.cairo();
    cairo_save(cr);
    const Matrix& m = rc.device();
    const bool axisAligned = m.b == 0 && m.c == 0 && m.a == 1 && m.d == 1;
    // With a pure translation the origin is rounded to whole device pixels, so tx = 10.4 draws at
    // 10. Pixels then map one to one, and filtering is turned off below.
    if (pixelSnapping_ && axisAligned) {
        cairo_identity_matrix(cr);
        cairo_translate(cr, std::round(m.tx), std::round(m.ty));
    }
    cairo_set_source_surface(cr, s, 0, 0);
    const bool smooth = (smoothing_ || rc.forceSmoothing()) && !(pixelSnapping_ && axisAligned);
    cairo_pattern_set_filter(cairo_get_source(cr), smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, data_->width(), data_->height());
    if (alpha >= 1) {
        cairo_fill(cr);
    } else {
        // A fill takes no opacity, so a translucent bitmap is clipped to its rectangle and painted
        // with alpha. The surface comes without the alpha multiplier, which is therefore applied
        // once.
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

std::optional<Rect> Bitmap::contentBounds() const {
    if (!data_ || data_->width() == 0) return std::nullopt;
    return data_->rect();
}

std::optional<Rect> Bitmap::opaqueContentBounds() const {
    if (!data_ || data_->width() == 0 || !data_->opaque()) return std::nullopt;
    return data_->rect();
}

bool Bitmap::hitTestContent(Point p) const {
    if (!data_ || !data_->rect().contains(p.x, p.y)) return false;
    // The bounds test runs first; floor then picks the pixel containing the point, so x = 3.7
    // reads column 3.
    return (data_->getPixel32(int(std::floor(p.x)), int(std::floor(p.y))) >> 24) > 0;
}

}  // namespace vp
