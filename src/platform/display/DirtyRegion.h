#pragma once

#include <cstddef>
#include <vector>

#include "platform/display/Geometry.h"

namespace vp {

// A rectangle of whole frame pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    bool intersects(const PixelRect& o) const {
        return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    bool contains(const PixelRect& o) const {
        return o.empty() || (!empty() && o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom());
    }
    PixelRect intersected(const PixelRect& o) const;
    PixelRect united(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;

    // The pixels that `r` touches, rounded outward; empty for an empty or non-finite rectangle.
    static PixelRect covering(const Rect& r);
    // The pixels wholly inside `r`, rounded inward; empty when there are none.
    static PixelRect inside(const Rect& r);
};

// What must be redrawn: a short list of rectangles (they may overlap; the union
// counts). Contained rectangles are dropped, overlapping ones whose joint box is
// no larger than the two together are joined, and past kMaxRects a new rectangle
// joins the one it grows least.
class DirtyRegion {
public:
    static constexpr std::size_t kMaxRects = 16;

    void add(const PixelRect& r);
    void clear() { rects_.clear(); }
    bool empty() const { return rects_.empty(); }
    const std::vector<PixelRect>& rects() const { return rects_; }
    PixelRect bounds() const;
    // Pixels inside the union.
    long long area() const;

private:
    std::vector<PixelRect> rects_;
};

}  // namespace vp
