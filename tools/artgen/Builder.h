#pragma once

#include <cairo.h>

#include <deque>
#include <functional>
#include <memory>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/movie/MovieData.h"

namespace artgen {

using vp::movie::Fill;
using vp::movie::MovieData;
using vp::movie::Placement;
using vp::movie::ShapeItem;
using vp::movie::Symbol;
using vp::movie::TextDef;

// Fills and outlines for shape items.
Fill solid(std::uint32_t rgb, double alpha = 1);
Fill vgrad(double y0, double y1, std::uint32_t top, std::uint32_t bottom, double alpha = 1);
Fill vgrad3(double y0, double y1, std::uint32_t top, std::uint32_t mid, std::uint32_t bottom);
Fill radial(double cx, double cy, double r, std::uint32_t inner, std::uint32_t outer, double outerAlpha = 1);

ShapeItem rect(double x, double y, double w, double h, Fill f);
ShapeItem rrect(double x, double y, double w, double h, double r, Fill f);
ShapeItem circle(double cx, double cy, double r, Fill f);
ShapeItem ellipse(double x, double y, double w, double h, Fill f);
ShapeItem poly(std::vector<double> pts, Fill f);
ShapeItem star(double cx, double cy, double r, double inner, int points, Fill f);
ShapeItem& outline(ShapeItem& it, double width, std::uint32_t rgb, double alpha = 1);
inline ShapeItem outlined(ShapeItem it, double width, std::uint32_t rgb, double alpha = 1) {
    outline(it, width, rgb, alpha);
    return it;
}

struct TextStyle {
    double size = 18;
    std::uint32_t color = 0xffffff;
    bool bold = true;
    TextDef::Align align = TextDef::Align::Center;
    std::string font = "DejaVu Sans";
    double letterSpacing = 0;
    TextDef::AutoSize autoSize = TextDef::AutoSize::None;
};

class Movie;

// One clip symbol under construction. Children are placed bottom to top; a child
// placed once over a span of frames is one persistent instance.
class Clip {
public:
    Clip(Movie& movie, std::string id, int frames);
    const std::string& id() const { return id_; }
    int frames() const { return int(def().frames.size()); }

    // Places `symbol` on frames [from, to] (to 0 = last frame). Returns the placement
    // on `from` so callers may tweak it; `keyframes` below animate it.
    Placement& add(const std::string& symbol, const std::string& name = "", double x = 0, double y = 0, int from = 1,
                   int to = 0);
    // Per-frame animation of one instance: fn(frame, placement) for frames [from, to].
    void animate(std::uint32_t instance, int from, int to, const std::function<void(int, Placement&)>& fn);
    std::uint32_t lastInstance() const { return next_ - 1; }

    Clip& stop(int frame);
    Clip& event(int frame, const std::string& name);
    Clip& sound(int frame, const std::string& soundSymbol);
    Clip& label(const std::string& name, int frame);

    // Writes the spans into the clip's frames.
    void materialize();

private:
    struct Span {
        Placement p;
        int from, to;
        std::vector<std::pair<std::pair<int, int>, std::function<void(int, Placement&)>>> anims;
    };
    vp::movie::ClipDef& def() const;
    Movie& movie_;
    std::string id_;
    std::uint32_t next_ = 1;
    std::deque<Span> spans_;
};

class Movie {
public:
    Movie();
    MovieData& data() { return data_; }
    Clip& root() { return *root_; }

    // A unique symbol id from a stem (for internal parts).
    std::string uid(const std::string& stem);
    std::string shape(const std::string& id, std::vector<ShapeItem> items);
    std::string shape(std::vector<ShapeItem> items) { return shape(uid("shape"), std::move(items)); }
    std::string text(const std::string& id, const std::string& content, double w, double h, const TextStyle& st);
    std::string text(const std::string& content, double w, double h, const TextStyle& st) {
        return text(uid("text"), content, w, h, st);
    }
    // A bitmap drawn with cairo into w x h transparent pixels.
    std::string bitmap(const std::string& id, int w, int h, const std::function<void(cairo_t*)>& draw);
    std::string sound(const std::string& id, const std::vector<float>& samples, int rate);
    // A bitmap of vector items (for large static plates: drawn once, not every frame).
    std::string flattened(const std::string& id, int w, int h, const std::vector<ShapeItem>& items);
    Clip& clip(const std::string& id, int frames = 1);
    bool has(const std::string& id) const { return data_.symbols.count(id) != 0; }

    // Fills every clip's name table from its named children (first occurrence wins).
    std::vector<std::uint8_t> finish();

private:
    friend class Clip;
    MovieData data_;
    std::vector<std::unique_ptr<Clip>> clips_;
    Clip* root_ = nullptr;
    int serial_ = 0;
};

// cairo helpers
void setRgb(cairo_t* cr, std::uint32_t rgb, double a = 1);
void roundedPath(cairo_t* cr, double x, double y, double w, double h, double r);
void linearV(cairo_t* cr, double y0, double y1, std::initializer_list<std::pair<double, std::uint32_t>> stops);
void drawText(cairo_t* cr, const std::string& s, double cx, double cy, double size, std::uint32_t fill, std::uint32_t stroke,
              double strokeW, bool bold = true);
std::vector<std::uint8_t> pngBytes(cairo_surface_t* s);
// Draws vector items as the runtime does (fill, then outline).
void drawItems(cairo_t* cr, const std::vector<ShapeItem>& items);

}  // namespace artgen
