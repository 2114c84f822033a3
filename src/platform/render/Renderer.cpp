/*
 * Wraps an Image in a cairo context and runs a Walker over it. A whole frame enters through the
 * walker's object(), which applies the root's own transform, colour and visibility; drawing into a
 * target enters one step later, at contentAndChildren(), which leaves those out.
 */
#include "platform/render/Renderer.h"

#include <cairo.h>

#include "platform/display/BitmapData.h"
#include "platform/render/Walker.h"

namespace vp {

namespace Renderer {

void renderFrame(Image& frame, const DisplayObject& root, const Matrix& base, std::uint32_t background) {
    if (frame.empty()) return;
    cairo_surface_t* s = cairoSurfaceFor(frame);
    cairo_t* cr = cairo_create(s);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    const double a = (background >> 24) / 255.0;
    // Cairo wants unpremultiplied colour: 0x80400000 has alpha 128/255 and red 64/255, so red
    // becomes 0.5. Zero alpha would divide by zero.
    auto ch = [&](int shift) { return a > 0 ? ((background >> shift) & 0xFF) / 255.0 / a : 0.0; };
    cairo_set_source_rgba(cr, ch(16), ch(8), ch(0), a);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    render::Walker w{cr};
    w.object(root, base, ColorTransform{}, false);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
}

void drawInto(Image& target, const DisplayObject& source, const Matrix& matrix, const ColorTransform& ct,
              const Rect* clip, bool smoothing) {
    if (target.empty()) return;
    cairo_surface_t* s = cairoSurfaceFor(target);
    cairo_t* cr = cairo_create(s);
    if (clip) {
        // No matrix is set yet, so the clip is in target pixels, not in the source's space.
        cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
        cairo_clip(cr);
    }
    render::Walker w{cr, smoothing};
    w.contentAndChildren(source, matrix, ct, false);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
}

}  // namespace Renderer

}  // namespace vp
