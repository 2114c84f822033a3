/*
 * Does whole-pixel rectangle arithmetic and keeps a short list of rectangles whose union is the
 * area to redraw. Fractional rectangles become pixel ones by rounding outward or inward. Adding a
 * rectangle may swallow or join stored ones, so the list stays within its cap and the union may
 * grow but loses no pixels. The area count measures that union, with overlaps counted once.
 */
#include "platform/display/DirtyRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vp {

PixelRect PixelRect::intersected(const PixelRect& o) const {
    const int l = std::max(x, o.x), t = std::max(y, o.y);
    const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
}

// An empty side is skipped, or its corner would stretch the box. bounds() relies on this, since it
// starts from an empty rectangle at 0,0.
PixelRect PixelRect::united(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    const int l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
}

PixelRect PixelRect::covering(const Rect& r) {
    if (r.isEmpty() || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
        !std::isfinite(r.height))
        return {};
    // Clamping comes before the casts because converting an out-of-range double to int is
    // undefined. The limit also keeps the width and height, at most 2^29, within int.
    constexpr double lim = 1 << 28;
    const double l = std::clamp(std::floor(r.x), -lim, lim), t = std::clamp(std::floor(r.y), -lim, lim);
    const double rr = std::clamp(std::ceil(r.right()), -lim, lim), b = std::clamp(std::ceil(r.bottom()), -lim, lim);
    if (rr <= l || b <= t) return {};
    return {int(l), int(t), int(rr - l), int(b - t)};
}

PixelRect PixelRect::inside(const Rect& r) {
    if (r.isEmpty() || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
        !std::isfinite(r.height))
        return {};
    constexpr double lim = 1 << 28;
    const double l = std::clamp(std::ceil(r.x), -lim, lim), t = std::clamp(std::ceil(r.y), -lim, lim);
    const double rr = std::clamp(std::floor(r.right()), -lim, lim), b = std::clamp(std::floor(r.bottom()), -lim, lim);
    // Rounding inward can leave nothing: x from 0.2 to 1.7 gives left 1 and right 1, where
    // covering() gives 0 to 2.
    if (rr <= l || b <= t) return {};
    return {int(l), int(t), int(rr - l), int(b - t)};
}

void DirtyRegion::add(const PixelRect& r) {
    if (r.empty()) return;
    for (const auto& e : rects_)
        if (e.contains(r)) return;
    std::erase_if(rects_, [&](const PixelRect& e) { return r.contains(e); });
    // Overlapping neighbours whose joint box wastes no more than they share become one.
    for (auto it = rects_.begin(); it != rects_.end(); ++it) {
        // With {0,0,10,10} stored, {5,0,10,10} joins it (box 150, sum 200), but {5,5,10,10} stays
        // separate (box 225).
        if (it->intersects(r) && it->united(r).area() <= it->area() + r.area()) {
            const PixelRect merged = it->united(r);
            rects_.erase(it);
            // The larger box may now contain or overlap other entries, so it goes through every
            // check again. One entry was erased first, so the recursion ends.
            add(merged);
            return;
        }
    }
    if (rects_.size() < kMaxRects) {
        rects_.push_back(r);
        return;
    }
    auto best = rects_.begin();
    long long growth = std::numeric_limits<long long>::max();
    for (auto it = rects_.begin(); it != rects_.end(); ++it) {
        const long long g = it->united(r).area() - it->area();
        if (g < growth) growth = g, best = it;
    }
    const PixelRect merged = best->united(r);
    rects_.erase(best);
    add(merged);
}

PixelRect DirtyRegion::bounds() const {
    PixelRect b;
    for (const auto& r : rects_) b = b.united(r);
    return b;
}

long long DirtyRegion::area() const {
    // Sweep over the distinct x edges: the union's height in each column band.
    std::vector<int> xs;
    for (const auto& r : rects_) xs.push_back(r.x), xs.push_back(r.right());
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    long long total = 0;
    std::vector<std::pair<int, int>> spans;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        spans.clear();
        // No edge lies inside a column band, so a rectangle either spans the band fully or misses
        // it.
        for (const auto& r : rects_)
            if (r.x <= xs[i] && r.right() >= xs[i + 1]) spans.push_back({r.y, r.bottom()});
        std::sort(spans.begin(), spans.end());
        long long covered = 0;
        int top = std::numeric_limits<int>::min(), bottom = top;
        for (auto [t, b] : spans) {
            // Spans come sorted by top, so a gap closes the current run; touching or overlapping
            // spans extend it. The starting run has height 0 and adds nothing.
            if (t > bottom) {
                covered += bottom - top;
                top = t, bottom = b;
            } else {
                bottom = std::max(bottom, b);
            }
        }
        covered += bottom - top;
        total += covered * (xs[i + 1] - xs[i]);
    }
    return total;
}

}  // namespace vp
