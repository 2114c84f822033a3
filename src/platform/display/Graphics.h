#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/Geometry.h"

typedef struct _cairo cairo_t;

namespace vp {

class RenderContext;
class DisplayObject;

// A colour stop of a gradient: offset 0..1, unpremultiplied 0xRRGGBB and alpha.
struct GradientStop {
    double offset = 0;
    std::uint32_t color = 0;
    double alpha = 1;
};

// Vector drawing recorded as a list of shapes, each with the fill and line style
// current when it was drawn. A fill at alpha 0 still counts for bounds and hits.
class Graphics {
public:
    Graphics() = default;
    // A copy draws the same shapes and belongs to no display object.
    Graphics(const Graphics& o);
    Graphics& operator=(const Graphics& o);

    void clear();
    void beginFill(std::uint32_t rgb, double alpha = 1);
    // Linear gradient along (x0, y0) -> (x1, y1).
    void beginLinearGradientFill(std::vector<GradientStop> stops, double x0, double y0, double x1, double y1);
    // Radial gradient centred on (cx, cy) out to `radius`.
    void beginRadialGradientFill(std::vector<GradientStop> stops, double cx, double cy, double radius);
    void endFill();
    // width 0 (or no call) draws no outline.
    void lineStyle(double width = 0, std::uint32_t rgb = 0, double alpha = 1);

    void drawRect(double x, double y, double w, double h);
    // Corners are quarter ellipses of the full ellipse size (ellipseW x ellipseH).
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
    void drawCircle(double cx, double cy, double radius);
    void drawEllipse(double x, double y, double w, double h);
    // A closed polygon through x0, y0, x1, y1, ...
    void drawPolygon(const std::vector<double>& xy);

    bool empty() const { return items_.empty(); }
    std::optional<Rect> bounds() const;
    // The pixels the drawing may touch: the bounds, with room for sharp outline corners.
    std::optional<Rect> paintBounds() const;
    // A rough price of drawing it (a solid fill is 1, a gradient 4, an outline 1 more).
    int drawCost() const;
    bool hitTest(Point p) const;
    void render(const RenderContext& rc) const;
    // Adds the outline of every shape (fills only) to cairo's current path.
    void appendPath(cairo_t* cr) const;

private:
    struct Fill {
        enum class Kind { None, Solid, Linear, Radial } kind = Kind::None;
        std::uint32_t color = 0;
        double alpha = 1;
        std::vector<GradientStop> stops;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0, radius = 0;
    };
    struct Item {
        enum class Kind { Rect, RoundRect, Ellipse, Polygon } kind = Kind::Rect;
        double x = 0, y = 0, w = 0, h = 0, ew = 0, eh = 0;
        std::vector<double> points;
        Fill fill;
        double lineWidth = 0;
        std::uint32_t lineColor = 0;
        double lineAlpha = 1;
    };
    void add(Item item);
    void changed();
    friend class Shape;
    friend class Sprite;

    Fill fill_;
    double lineWidth_ = 0;
    std::uint32_t lineColor_ = 0;
    double lineAlpha_ = 1;
    std::vector<Item> items_;
    DisplayObject* owner_ = nullptr;  // the object drawing it, told of every change
};

}  // namespace vp
