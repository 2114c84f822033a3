/*
 * Draws a display tree depth first, each object's own content before its children. object()
 * decides whether an object is drawn, folds in its colour and picks one route: masked,
 * perspective, a cached picture or direct drawing. The routes meet again in contentAndChildren(),
 * which calls object() for each child. Device matrices are passed down as full mappings to the
 * target, so no step depends on the matrix the context happens to hold. Drawing in perspective and
 * measuring it share project(), which keeps bounds and pixels in agreement.
 */
#include "platform/render/Walker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <pixman.h>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/RenderState.h"
#include "platform/display/Stage.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/RenderContext.h"

namespace vp::render {

namespace {

using M3 = std::array<double, 9>;  // row-major 3x3

// Points are column vectors, so the product applies `r` first and `l` second.
M3 mul(const M3& l, const M3& r) {
    M3 o{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) o[i * 3 + j] += l[i * 3 + k] * r[k * 3 + j];
    return o;
}

M3 affine(const Matrix& m) { return {m.a, m.c, m.tx, m.b, m.d, m.ty, 0, 0, 1}; }

bool invert(const M3& m, M3& out) {
    const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
    const double A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const double det = a * A + b * B + c * C;
    // A nearly flat or non-finite matrix has no usable inverse; `out` is then left untouched.
    if (std::abs(det) < 1e-12 || !std::isfinite(det)) return false;
    out = {A / det, -(b * i - c * h) / det, (b * f - c * e) / det,
           B / det, (a * i - c * g) / det,  -(a * f - c * d) / det,
           C / det, -(a * h - b * g) / det, (a * e - b * d) / det};
    return true;
}

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

// A 3D object drawn flat into a sw x sh picture of its local bounds (at scale k),
// and the projective transform from that picture onto the parent's device space.
struct Projection {
    Rect local;
    double k = 1;
    int sw = 0, sh = 0;
    M3 total{};
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the projected corners' bounding box
};

// Gives nothing when the object has no area or when a corner lies behind the eye; such an object
// is neither measured nor drawn.
std::optional<Projection> project(const DisplayObject& o, const Matrix& parentDevice) {
    const auto lb = o.boundsThrough(Matrix{});
    if (!lb || lb->isEmpty()) return std::nullopt;
    Projection p;
    p.local = *lb;
    const Matrix m2 = o.matrix();
    // Draws the picture at about its size on the frame: a parent scale of 2 and a longer object
    // axis of 1.5 give k = 3. The limits keep extreme scales from making it vanish or grow without
    // bound.
    p.k = std::clamp(std::hypot(parentDevice.a, parentDevice.b) *
                         std::max(std::hypot(m2.a, m2.b), std::hypot(m2.c, m2.d)),
                     0.05, 4.0);
    p.sw = std::clamp(int(std::ceil(lb->width * p.k)), 1, 4096);
    p.sh = std::clamp(int(std::ceil(lb->height * p.k)), 1, 4096);
    // picture pixel -> local -> rotated/scaled -> projected parent space -> frame
    const M3 toLocal{1 / p.k, 0, lb->x, 0, 1 / p.k, lb->y, 0, 0, 1};
    // The object's position is left out here; it enters below through ox and oy, after the
    // rotation, so the object turns about its own origin.
    const M3 rot{m2.a, m2.c, 0, m2.b, m2.d, 0, 0, 0, 1};
    const double th = finiteOr(o.rotationY(), 0) * std::numbers::pi / 180.0;
    // Eye distance at which half the authored width fills half the field of view. Degrees times pi
    // / 360 is the half angle in radians: at 90 degrees the tangent is 1 and f equals that half
    // width.
    const double f = (Stage::kAuthoredWidth / 2.0) / std::tan(o.fieldOfView() * std::numbers::pi / 360.0);
    const Point c = o.projectionCenter();
    const double ox = finiteOr(o.x(), 0), oy = finiteOr(o.y(), 0);
    const double cs = std::cos(th), sn = std::sin(th);
    // (u, v) -> homogeneous (c (f + z) + f (pos - c + (u cos, v)), f + z) with z = u sin.
    const M3 projection{c.x * sn + f * cs, 0, c.x * f + f * (ox - c.x),
                        c.y * sn,          f, c.y * f + f * (oy - c.y),
                        sn,                0, f};
    p.total = mul(affine(parentDevice), mul(projection, mul(rot, toLocal)));
    const double src[4][2] = {{0, 0}, {double(p.sw), 0}, {double(p.sw), double(p.sh)}, {0, double(p.sh)}};
    for (int i = 0; i < 4; ++i) {
        const auto& t = p.total;
        // The divisor grows with depth; at or below zero the division would flip the corner or
        // blow it up.
        const double w = t[6] * src[i][0] + t[7] * src[i][1] + t[8];
        if (w <= 1e-6) return std::nullopt;  // behind the eye
        const double x = (t[0] * src[i][0] + t[1] * src[i][1] + t[2]) / w;
        const double y = (t[3] * src[i][0] + t[4] * src[i][1] + t[5]) / w;
        if (i == 0) p.x0 = p.x1 = x, p.y0 = p.y1 = y;
        p.x0 = std::min(p.x0, x), p.x1 = std::max(p.x1, x);
        p.y0 = std::min(p.y0, y), p.y1 = std::max(p.y1, y);
    }
    return p;
}

// Whether `m` draws only vector fills (no bitmaps, text, nested masks or 3D).
bool vectorOnly(const DisplayObject& m) {
    if (!m.vectorContent() || m.mask() || m.is3D()) return false;
    // Invisible children don't count, matching addMaskPath, which leaves them out of the outline.
    if (auto* c = m.asContainer())
        for (const auto& child : c->children())
            if (child->visible() && !vectorOnly(*child)) return false;
    return true;
}

// Tests each rectangle rather than their common bounds, so an object lying between two changed
// areas is skipped. An empty region puts everything outside.
bool outsideCull(const DirtyRegion& cull, const PixelRect& drawn) {
    for (const auto& r : cull.rects())
        if (r.intersects(drawn)) return false;
    return true;
}

}  // namespace

std::optional<Rect> perspectiveBounds(const DisplayObject& o, const Matrix& parentDevice) {
    auto p = project(o, parentDevice);
    if (!p) return std::nullopt;
    return Rect{p->x0, p->y0, p->x1 - p->x0, p->y1 - p->y0};
}

void Walker::contentAndChildren(const DisplayObject& o, const Matrix& device, const ColorTransform& ct, bool maskMode) {
    // Undoes whatever the content does to the matrix or clip before the children are drawn, and
    // gives back the matrix in which masked() lays out its pixel rectangle.
    cairo_save(cr);
    cairo_matrix_t cm = toCairo(device);
    cairo_set_matrix(cr, &cm);
    RenderContext rc(cr, device, ct, forceSmoothing, maskMode);
    o.renderContent(rc);
    if (drawnCount) ++*drawnCount;
    cairo_restore(cr);
    if (auto* c = o.asContainer())
        for (const auto& child : c->children()) object(*child, device, ct, maskMode);
}

void Walker::object(const DisplayObject& o, const Matrix& parentDevice, const ColorTransform& inherited, bool maskMode) {
    // An object serving as a mask is passed over here; masked() draws it by calling
    // contentAndChildren() directly.
    if (!o.visible() || o.maskedObject()) return;
    // A mask's own parts keep no drawn area: they are never culled.
    if (cull && !maskMode && outsideCull(*cull, RenderAccess::of(o).drawn)) return;
    // In mask mode this stays the default, so a mask with alpha 0 still covers.
    ColorTransform ct;
    if (!maskMode) {
        ColorTransform own = o.colorTransform();
        own.alphaMultiplier *= o.drawnAlpha();
        ct = inherited.concat(own);
        // Both parts must be checked: a multiplier of 0 with an offset of 64 is still visible.
        if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
    }
    const Matrix device = o.matrix().then(parentDevice);
    // The order matters: a masked object may also be 3D, which masked() handles itself, and a 3D
    // object can't use the picture cache, which takes an affine matrix. When drawCached declines,
    // the object is drawn directly.
    if (o.mask()) masked(o, parentDevice, device, ct, maskMode);
    else if (o.is3D()) perspective(o, parentDevice, ct, maskMode);
    else if (frames && !maskMode && frames->drawCached(o, device, ct, *this)) return;
    else contentAndChildren(o, device, ct, maskMode);
}

// Requires vectorOnly(m), since vectorContent() is used unchecked. Cairo converts points as they
// are added, so changing the matrix for a child leaves the outline gathered so far in place.
void Walker::addMaskPath(const DisplayObject& m, const Matrix& device) {
    cairo_matrix_t cm = toCairo(device);
    cairo_set_matrix(cr, &cm);
    m.vectorContent()->appendPath(cr);
    if (auto* c = m.asContainer())
        for (const auto& child : c->children())
            if (child->visible()) addMaskPath(*child, child->matrix().then(device));
}

void Walker::masked(const DisplayObject& o, const Matrix& parentDevice, const Matrix& device, const ColorTransform& ct,
                    bool maskMode) {
    const DisplayObject& m = *o.mask();
    // Goes from the mask's space up to the common root and down into the object's, so the mask may
    // sit anywhere in the tree. With unscaled objects, a mask at 30 and an object at 10 differ by
    // 20; if `device` puts the object at 50, the mask lands at 70.
    const Matrix rel = m.concatenatedMatrix().then(o.concatenatedMatrix().inverted());
    const Matrix maskDevice = rel.then(device);
    const auto mb = m.boundsThrough(maskDevice);
    // A mask without area hides the object entirely.
    if (!mb || mb->isEmpty()) return;
    cairo_save(cr);
    if (vectorOnly(m) && maskDevice.invertible()) {
        // Clip by the outline: no off-screen pass.
        cairo_new_path(cr);
        addMaskPath(m, maskDevice);
        cairo_identity_matrix(cr);
        cairo_clip(cr);
        if (o.is3D()) perspective(o, parentDevice, ct, maskMode);
        else contentAndChildren(o, device, ct, maskMode);
        cairo_restore(cr);
        return;
    }
    // Rounded outwards to whole pixels, 10.3..20.2 becoming 10..21, so edge pixels survive while
    // the two off-screen groups stay no larger than the mask.
    cairo_rectangle(cr, std::floor(mb->x), std::floor(mb->y), std::ceil(mb->right()) - std::floor(mb->x),
                    std::ceil(mb->bottom()) - std::floor(mb->y));
    cairo_clip(cr);
    cairo_push_group(cr);
    if (o.is3D()) perspective(o, parentDevice, ct, maskMode);
    else contentAndChildren(o, device, ct, maskMode);
    cairo_pattern_t* content = cairo_pop_group(cr);
    // Only alpha is kept from this pass; cairo_mask then lets the content through in proportion to
    // it.
    cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
    contentAndChildren(m, maskDevice, ColorTransform{}, true);
    cairo_pattern_t* coverage = cairo_pop_group(cr);
    cairo_set_source(cr, content);
    cairo_mask(cr, coverage);
    cairo_pattern_destroy(coverage);
    cairo_pattern_destroy(content);
    cairo_restore(cr);
}

// Draws the object flat into a picture of its local bounds, then maps the
// picture onto the frame through the projective transform of its rotation
// about the vertical axis, seen through its perspective projection.
void Walker::perspective(const DisplayObject& o, const Matrix& parentDevice, const ColorTransform& ct, bool maskMode) {
    const auto p = project(o, parentDevice);
    if (!p) return;
    const int sw = p->sw, sh = p->sh;
    const double k = p->k;
    Image flat(sw, sh, true, 0);
    {
        cairo_surface_t* s = cairoSurfaceFor(flat);
        cairo_t* c2 = cairo_create(s);
        // Gets neither the cull region nor the frame's picture cache: the flat picture has its own
        // pixel space, and the whole object is needed for sampling. The draw count is still
        // shared.
        Walker inner{c2, forceSmoothing};
        inner.drawnCount = drawnCount;
        // Moves the bounds' corner to pixel 0: with local.x = -20 and k = 2, x = -20 maps to -40 +
        // 40 = 0.
        inner.contentAndChildren(o, Matrix{k, 0, 0, k, -p->local.x * k, -p->local.y * k}, ct, maskMode);
        cairo_destroy(c2);
        cairo_surface_flush(s);
        cairo_surface_destroy(s);
    }
    double cx0, cy0, cx1, cy1;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // Read under the identity matrix, the extents are in device pixels, so only the part inside
    // the clip is computed.
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    const int bx = int(std::floor(std::max(p->x0, cx0))), by = int(std::floor(std::max(p->y0, cy0)));
    const int bw = int(std::ceil(std::min(p->x1, cx1))) - bx, bh = int(std::ceil(std::min(p->y1, cy1))) - by;
    M3 inv;
    // Pixman asks for each output pixel where it comes from in the picture, hence the inverse.
    if (bw <= 0 || bh <= 0 || !invert(p->total, inv)) {
        cairo_restore(cr);
        return;
    }
    // The transform starts at the picture's own corner, not at the part that is
    // drawn, so that a partial redraw samples exactly as a whole one does.
    const double rx = std::floor(p->x0), ry = std::floor(p->y0);
    inv = mul(inv, M3{1, 0, rx, 0, 1, ry, 0, 0, 1});
    // Scaling all nine entries by one factor leaves a projective transform unchanged, so the
    // factor is free to suit the number format.
    double big = 0;
    for (double v : inv) big = std::max(big, std::abs(v));
    // 16.16 fixed point: the largest entry becomes 30000 units (about 0.46), which
    // keeps both the small perspective terms and the products in range.
    pixman_transform_t t;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t.matrix[i][j] = pixman_fixed_t(std::lround(inv[i * 3 + j] * 30000.0 / big));
    Image out(bw, bh, true, 0);
    pixman_image_t* ps = pixman_image_create_bits(PIXMAN_a8r8g8b8, sw, sh, flat.pixels.data(), flat.strideBytes());
    pixman_image_t* pd = pixman_image_create_bits(PIXMAN_a8r8g8b8, bw, bh, out.pixels.data(), out.strideBytes());
    pixman_image_set_transform(ps, &t);
    pixman_image_set_filter(ps, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Samples outside the picture are transparent, which leaves the corners of the bounding box
    // around the slanted shape empty.
    pixman_image_set_repeat(ps, PIXMAN_REPEAT_NONE);
    // The source offset restores the distance from the full corner to the drawn part: rx = 100 and
    // bx = 130 start at 30.
    pixman_image_composite32(PIXMAN_OP_SRC, ps, nullptr, pd, bx - int(rx), by - int(ry), 0, 0, 0, 0, bw, bh);
    pixman_image_unref(ps);
    pixman_image_unref(pd);
    cairo_surface_t* os = cairoSurfaceFor(out);
    cairo_set_source_surface(cr, os, bx, by);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(os);
}

}  // namespace vp::render
