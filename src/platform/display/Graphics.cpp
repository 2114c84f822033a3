/*
 * Records shapes in a list, then measures, hit tests and paints them through cairo. Fill and line
 * calls only set the current style; each draw call ends in add(), which copies that style into the
 * item, so later style calls leave recorded shapes alone. Changes to the list are passed on to the
 * owner, if there is one. Widths and heights may be recorded negative, so the readers turn each
 * box the right way round first. Items are painted in recording order, the last on top.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/DisplayObject.h"
#include "platform/render/RenderContext.h"

namespace vp {

// owner_ is left null, so drawing into the copy does not invalidate the object that shows the
// source.
Graphics::Graphics(const Graphics& o)
    : fill_(o.fill_), lineWidth_(o.lineWidth_), lineColor_(o.lineColor_), lineAlpha_(o.lineAlpha_), items_(o.items_) {}

// The target keeps its own owner_ and tells it about the new shapes.
Graphics& Graphics::operator=(const Graphics& o) {
    if (this == &o) return *this;
    fill_ = o.fill_;
    lineWidth_ = o.lineWidth_;
    lineColor_ = o.lineColor_;
    lineAlpha_ = o.lineAlpha_;
    items_ = o.items_;
    changed();
    return *this;
}

void Graphics::changed() {
    if (owner_) owner_->invalidateContent();
}

void Graphics::clear() {
    const bool had = !items_.empty();
    items_.clear();
    fill_ = {};
    // Width 0 is enough to stop outlines until the next lineStyle(); the line colour and alpha
    // keep their values.
    lineWidth_ = 0;
    // Resetting the style alone changes nothing that is drawn, so an already empty list sends no
    // notice.
    if (had) changed();
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    fill_ = {};
    fill_.kind = Fill::Kind::Solid;
    fill_.color = rgb & 0xFFFFFF;
    // clamp() would let NaN through, hence the test first. An alpha of 1.5 becomes 1, while NaN
    // and infinity both become 0.
    fill_.alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0;
}

void Graphics::beginLinearGradientFill(std::vector<GradientStop> stops, double x0, double y0, double x1, double y1) {
    fill_ = {};
    fill_.kind = Fill::Kind::Linear;
    fill_.stops = std::move(stops);
    fill_.x0 = x0, fill_.y0 = y0, fill_.x1 = x1, fill_.y1 = y1;
}

void Graphics::beginRadialGradientFill(std::vector<GradientStop> stops, double cx, double cy, double radius) {
    // Starting from a fresh fill drops the values of an earlier one. A radial fill keeps its
    // centre in x0, y0 and does not use x1, y1.
    fill_ = {};
    fill_.kind = Fill::Kind::Radial;
    fill_.stops = std::move(stops);
    fill_.x0 = cx, fill_.y0 = cy, fill_.radius = radius;
}

void Graphics::endFill() { fill_ = {}; }

void Graphics::lineStyle(double width, std::uint32_t rgb, double alpha) {
    lineWidth_ = std::isfinite(width) && width > 0 ? width : 0;
    lineColor_ = rgb & 0xFFFFFF;
    lineAlpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0;
}

void Graphics::add(Item item) {
    // A shape with a NaN or infinite value is dropped silently, as it could spoil the united
    // bounds of the whole drawing.
    for (double v : {item.x, item.y, item.w, item.h, item.ew, item.eh})
        if (!std::isfinite(v)) return;
    for (double v : item.points)
        if (!std::isfinite(v)) return;
    item.fill = fill_;
    item.lineWidth = lineWidth_;
    item.lineColor = lineColor_;
    item.lineAlpha = lineAlpha_;
    items_.push_back(std::move(item));
    changed();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    add({Item::Kind::Rect, x, y, w, h, 0, 0, {}, {}, 0, 0, 1});
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    // A negative height, which is the default, means the same as the width.
    if (eh < 0) eh = ew;
    add({Item::Kind::RoundRect, x, y, w, h, ew, eh, {}, {}, 0, 0, 1});
}

// Recorded as the box around the circle: centre (50, 50) with radius 10 becomes 40, 40, 20, 20.
void Graphics::drawCircle(double cx, double cy, double r) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r); }

void Graphics::drawEllipse(double x, double y, double w, double h) {
    add({Item::Kind::Ellipse, x, y, w, h, 0, 0, {}, {}, 0, 0, 1});
}

void Graphics::drawPolygon(const std::vector<double>& xy) {
    // Fewer than three points enclose no area. A last x without its y is cut off below, so 7
    // values become 6.
    if (xy.size() < 6) return;
    Item it{Item::Kind::Polygon, 0, 0, 0, 0, 0, 0, xy, {}, 0, 0, 1};
    it.points.resize(xy.size() & ~std::size_t{1});
    double l = it.points[0], t = it.points[1], r = l, b = t;
    for (std::size_t i = 0; i < it.points.size(); i += 2) {
        l = std::min(l, it.points[i]), r = std::max(r, it.points[i]);
        t = std::min(t, it.points[i + 1]), b = std::max(b, it.points[i + 1]);
    }
    // With the box filled in, bounds and the quick rejection in hitTest treat a polygon like the
    // other shapes.
    it.x = l, it.y = t, it.w = r - l, it.h = b - t;
    add(std::move(it));
}

std::optional<Rect> Graphics::bounds() const {
    std::optional<Rect> r;
    for (const auto& it : items_) {
        // An outline is centred on the edge, so half of it lies outside: a 100 by 50 rectangle at
        // the origin with a line of 4 gives {-2, -2, 104, 54}.
        const double half = it.lineWidth / 2;
        Rect box{std::min(it.x, it.x + it.w) - half, std::min(it.y, it.y + it.h) - half, std::abs(it.w) + 2 * half,
                 std::abs(it.h) + 2 * half};
        // Starts from the first box, because uniting with a default one would pull the origin in.
        // No shapes gives no value.
        r = r ? r->united(box) : box;
    }
    return r;
}

std::optional<Rect> Graphics::paintBounds() const {
    std::optional<Rect> r;
    for (const auto& it : items_) {
        // Polygon corners are mitred: cairo's limit of 10 lets a point reach 5 line widths out.
        const double pad = it.kind == Item::Kind::Polygon ? it.lineWidth * 5 : it.lineWidth / 2;
        Rect box{std::min(it.x, it.x + it.w) - pad, std::min(it.y, it.y + it.h) - pad, std::abs(it.w) + 2 * pad,
                 std::abs(it.h) + 2 * pad};
        r = r ? r->united(box) : box;
    }
    return r;
}

int Graphics::drawCost() const {
    int cost = 0;
    for (const auto& it : items_) {
        cost += it.fill.kind == Fill::Kind::Solid ? 1 : it.fill.kind == Fill::Kind::None ? 0 : 4;
        if (it.lineWidth > 0) ++cost;
    }
    return cost;
}

bool Graphics::hitTest(Point p) const {
    for (const auto& it : items_) {
        const double l = std::min(it.x, it.x + it.w), t = std::min(it.y, it.y + it.h);
        const double w = std::abs(it.w), h = std::abs(it.h);
        // The box excludes the outline and includes its edges. Fill and line style are not looked
        // at, so an unfilled shape is hit over its whole area.
        if (p.x < l || p.y < t || p.x > l + w || p.y > t + h) continue;
        switch (it.kind) {
            case Item::Kind::Rect:
                return true;
            case Item::Kind::RoundRect: {
                const double rx = std::min(it.ew / 2, w / 2), ry = std::min(it.eh / 2, h / 2);
                // dx and dy tell how far the point lies beyond the corner's centre, 0 in the
                // straight stretches. For 100 by 60 at the origin with radii of 10, (2, 2) gives
                // 0.64 + 0.64 = 1.28 and misses, while (5, 5) gives 0.5 and hits.
                const double dx = std::max({l + rx - p.x, p.x - (l + w - rx), 0.0});
                const double dy = std::max({t + ry - p.y, p.y - (t + h - ry), 0.0});
                if (rx <= 0 || ry <= 0 || (dx / rx) * (dx / rx) + (dy / ry) * (dy / ry) <= 1) return true;
                break;
            }
            case Item::Kind::Ellipse: {
                // With zero width or height this divides zero by zero, and the NaN fails the test
                // below, so a flat ellipse is never hit.
                const double nx = (p.x - (l + w / 2)) / (w / 2), ny = (p.y - (t + h / 2)) / (h / 2);
                if (nx * nx + ny * ny <= 1) return true;
                break;
            }
            case Item::Kind::Polygon: {
                bool in = false;
                const auto& q = it.points;
                for (std::size_t i = 0, j = q.size() - 2; i < q.size(); j = i, i += 2) {
                    // Counts the edges to the right of the point; an odd number means inside.
                    // Comparing the two ends this way counts a shared corner once and skips level
                    // edges, which also keeps the divisor from being zero.
                    if ((q[i + 1] > p.y) != (q[j + 1] > p.y) &&
                        p.x < (q[j] - q[i]) * (p.y - q[i + 1]) / (q[j + 1] - q[i + 1]) + q[i])
                        in = !in;
                }
                if (in) return true;
                break;
            }
        }
    }
    return false;
}

namespace {
void ellipsePath(cairo_t* cr, double x, double y, double w, double h) {
    // A unit circle is drawn under a scaled matrix. Restoring before any stroke keeps the path but
    // not the scale, so the line has even thickness. A zero size would put cairo into an error
    // state, hence the check in itemPath.
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, w / 2, h / 2);
    // Without a new sub-path, cairo_arc would draw a line from the previous shape's end when
    // several shapes share one path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double ew, double eh) {
    const double rx = std::min(ew / 2, w / 2), ry = std::min(eh / 2, h / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    const double pi = std::numbers::pi;
    auto corner = [&](double cx, double cy, double a0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, a0, a0 + pi / 2);
        cairo_restore(cr);
    };
    cairo_new_sub_path(cr);
    // Clockwise from the top right. cairo_arc joins the current point to the start of each arc,
    // which draws the straight sides.
    corner(x + w - rx, y + ry, -pi / 2);
    corner(x + w - rx, y + h - ry, 0);
    corner(x + rx, y + h - ry, pi / 2);
    corner(x + rx, y + ry, pi);
    cairo_close_path(cr);
}
}  // namespace

namespace {
// Adds one item's outline; false when it has no area to draw.
template <class Item>
bool itemPath(cairo_t* cr, const Item& it, double l, double t, double w, double h) {
    switch (it.kind) {
        case Item::Kind::Rect: cairo_rectangle(cr, l, t, w, h); break;
        case Item::Kind::RoundRect: roundRectPath(cr, l, t, w, h, it.ew, it.eh); break;
        case Item::Kind::Ellipse:
            if (w <= 0 || h <= 0) return false;
            ellipsePath(cr, l, t, w, h);
            break;
        case Item::Kind::Polygon:
            cairo_move_to(cr, it.points[0], it.points[1]);
            for (std::size_t i = 2; i < it.points.size(); i += 2) cairo_line_to(cr, it.points[i], it.points[i + 1]);
            cairo_close_path(cr);
            break;
    }
    return true;
}
}  // namespace

// Does not clear the current path, so the shapes join whatever the caller has already put there.
void Graphics::appendPath(cairo_t* cr) const {
    for (const auto& it : items_) {
        if (it.fill.kind == Fill::Kind::None) continue;
        const double l = std::min(it.x, it.x + it.w), t = std::min(it.y, it.y + it.h);
        itemPath(cr, it, l, t, std::abs(it.w), std::abs(it.h));
    }
}

void Graphics::render(const RenderContext& rc) const {
    cairo_t* cr = rc.cairo();
    for (const auto& it : items_) {
        const double l = std::min(it.x, it.x + it.w), t = std::min(it.y, it.y + it.h);
        const double w = std::abs(it.w), h = std::abs(it.h);
        cairo_new_path(cr);
        if (!itemPath(cr, it, l, t, w, h)) continue;
        const Fill& f = it.fill;
        if (f.kind == Fill::Kind::Solid) {
            // A fill at alpha 0 is skipped in normal drawing but still goes through in mask mode.
            if (f.alpha > 0 || rc.maskMode()) {
                rc.setSourceColor(f.color, f.alpha);
                cairo_fill_preserve(cr);
            }
        } else if (f.kind != Fill::Kind::None && !f.stops.empty()) {
            cairo_pattern_t* p = f.kind == Fill::Kind::Linear
                                     ? cairo_pattern_create_linear(f.x0, f.y0, f.x1, f.y1)
                                     : cairo_pattern_create_radial(f.x0, f.y0, 0, f.x0, f.y0, f.radius);
            for (const auto& s : f.stops) {
                double c[4];
                // A pattern carries its own colours, so each stop is transformed here instead of
                // through setSourceColor.
                rc.transformColor(s.color, s.alpha, c);
                cairo_pattern_add_color_stop_rgba(p, std::clamp(s.offset, 0.0, 1.0), c[0], c[1], c[2], c[3]);
            }
            cairo_set_source(cr, p);
            cairo_fill_preserve(cr);
            // The context holds its own reference to the pattern, so this releases only ours.
            cairo_pattern_destroy(p);
        }
        // Stroked after the fill, so the inner half of the line covers the fill's edge. The path
        // is still there because the fill preserved it.
        if (it.lineWidth > 0 && it.lineAlpha > 0) {
            rc.setSourceColor(it.lineColor, it.lineAlpha);
            cairo_set_line_width(cr, it.lineWidth);
            cairo_stroke_preserve(cr);
        }
        // The preserving calls leave the path in place; clearing it keeps the last shape from
        // leaking into later drawing.
        cairo_new_path(cr);
    }
}

}  // namespace vp
