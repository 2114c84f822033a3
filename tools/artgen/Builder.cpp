/*
 * Builds a movie in memory and serialises it to bytes. Small factory functions make fills and
 * shape items, which Movie stores as symbols under string ids; bitmaps and sounds also add an
 * encoded file that their symbol refers to by name. Clips refer to symbols by id and collect
 * placements as spans of frames, which become per-frame child lists only when finish() runs, just
 * before writing. The cairo helpers at the end rasterise the same shape items for symbols that are
 * stored as pixels.
 */
#include "Builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/media/SoundWav.h"
#include "platform/movie/MovieFile.h"

namespace artgen {

using vp::movie::GradientStop;

Fill solid(std::uint32_t rgb, double alpha) {
    Fill f;
    f.kind = Fill::Kind::Solid;
    f.color = {rgb, alpha};
    return f;
}

Fill vgrad(double y0, double y1, std::uint32_t top, std::uint32_t bottom, double alpha) {
    Fill f;
    f.kind = Fill::Kind::Linear;
    f.y0 = y0, f.y1 = y1;
    f.stops = {GradientStop{0, {top, alpha}}, GradientStop{1, {bottom, alpha}}};
    return f;
}

// Relies on vgrad returning exactly two stops: inserting at index 1 keeps the offsets in the order
// 0, 0.5, 1.
Fill vgrad3(double y0, double y1, std::uint32_t top, std::uint32_t mid, std::uint32_t bottom) {
    Fill f = vgrad(y0, y1, top, bottom);
    f.stops.insert(f.stops.begin() + 1, GradientStop{0.5, {mid, 1}});
    return f;
}

Fill radial(double cx, double cy, double r, std::uint32_t inner, std::uint32_t outer, double outerAlpha) {
    Fill f;
    f.kind = Fill::Kind::Radial;
    // Both circles of the gradient share the centre x0, y0; pattern() passes it twice and lets the
    // radius run from 0 to r.
    f.x0 = cx, f.y0 = cy, f.r0 = 0, f.r1 = r;
    f.stops = {GradientStop{0, {inner, 1}}, GradientStop{1, {outer, outerAlpha}}};
    return f;
}

ShapeItem rect(double x, double y, double w, double h, Fill f) {
    ShapeItem it;
    it.kind = ShapeItem::Kind::Rect;
    it.x = x, it.y = y, it.w = w, it.h = h, it.fill = std::move(f);
    return it;
}
ShapeItem rrect(double x, double y, double w, double h, double r, Fill f) {
    ShapeItem it = rect(x, y, w, h, std::move(f));
    it.kind = ShapeItem::Kind::RoundRect;
    // The item stores corner diameters, so a radius of 8 is kept as 16 and path() halves it again.
    it.ellipseW = it.ellipseH = 2 * r;
    return it;
}
ShapeItem circle(double cx, double cy, double r, Fill f) {
    ShapeItem it;
    it.kind = ShapeItem::Kind::Circle;
    // For a circle, x and y are the centre and w carries the radius, unlike the other box-based
    // kinds, where x and y are the top left corner.
    it.x = cx, it.y = cy, it.w = r, it.fill = std::move(f);
    return it;
}
ShapeItem ellipse(double x, double y, double w, double h, Fill f) {
    ShapeItem it = rect(x, y, w, h, std::move(f));
    it.kind = ShapeItem::Kind::Ellipse;
    return it;
}
ShapeItem poly(std::vector<double> pts, Fill f) {
    ShapeItem it;
    it.kind = ShapeItem::Kind::Polygon;
    it.points = std::move(pts), it.fill = std::move(f);
    return it;
}
// Walks 2 * points vertices, alternating the outer and inner radius and starting straight up at
// -90 degrees. With points = 5 the step is 36 degrees: vertex 0 lies at (cx, cy - r), vertex 1 at
// -54 degrees on the inner radius.
ShapeItem star(double cx, double cy, double r, double inner, int points, Fill f) {
    std::vector<double> pts;
    for (int i = 0; i < points * 2; ++i) {
        double a = -M_PI / 2 + i * M_PI / points;
        double rr = (i % 2) ? inner : r;
        pts.push_back(cx + rr * std::cos(a));
        pts.push_back(cy + rr * std::sin(a));
    }
    return poly(std::move(pts), std::move(f));
}
ShapeItem& outline(ShapeItem& it, double width, std::uint32_t rgb, double alpha) {
    it.line.width = width;
    it.line.color = {rgb, alpha};
    return it;
}

// ---- clips ----------------------------------------------------------------------

Clip::Clip(Movie& movie, std::string id, int frames) : movie_(movie), id_(std::move(id)) {
    Symbol s;
    s.id = id_;
    s.kind = Symbol::Kind::Clip;
    // A clip has at least one frame, even when zero or a negative count is asked for.
    s.clip.frames.resize(std::size_t(std::max(1, frames)));
    movie_.data_.symbols[id_] = std::move(s);
}

vp::movie::ClipDef& Clip::def() const { return movie_.data_.symbols.at(id_).clip; }

// Frames are 1-based and inclusive at both ends. The returned placement is the base for the whole
// span, so a change made through it shows on each frame of the span, not just the first.
Placement& Clip::add(const std::string& symbol, const std::string& name, double x, double y, int from, int to) {
    if (to <= 0) to = frames();
    if (from < 1 || to > frames() || from > to) throw std::logic_error(id_ + ": bad span for " + symbol);
    Span s;
    s.p.instance = next_++;
    s.p.symbol = symbol;
    s.p.name = name;
    s.p.x = x, s.p.y = y;
    s.from = from, s.to = to;
    // spans_ is a deque because push_back leaves references to its elements valid; a vector could
    // move them and break placements already handed out.
    spans_.push_back(std::move(s));
    return spans_.back().p;
}

// Only stores fn; it runs later, in materialize(), so whatever it captures by reference must live
// until then. Several animations on one instance apply in the order they were added, and an
// unknown instance number changes nothing.
void Clip::animate(std::uint32_t instance, int from, int to, const std::function<void(int, Placement&)>& fn) {
    for (auto& s : spans_)
        if (s.p.instance == instance) s.anims.push_back({{from, to}, fn});
}

void Clip::materialize() {
    auto& d = def();
    // Clearing first lets the frames be rebuilt from the spans without doubling the children.
    for (auto& f : d.frames) f.children.clear();
    // Looping over spans outside and frames inside gives each frame its children in the order of
    // the add() calls, which is the stacking order.
    for (const auto& s : spans_)
        for (int f = s.from; f <= s.to; ++f) {
            // Each frame starts from a fresh copy of the base placement, so changes do not build
            // up: adding 2 to x in fn gives the same x on each frame unless fn uses the frame
            // number.
            Placement p = s.p;
            for (const auto& [range, fn] : s.anims)
                if (f >= range.first && f <= range.second) fn(f, p);
            d.frames[std::size_t(f - 1)].children.push_back(std::move(p));
        }
    d.names.clear();
    // emplace keeps the existing entry, so the earliest added span owns a repeated name. Names
    // come from the base placement, not from what an animation sets.
    for (const auto& s : spans_)
        if (!s.p.name.empty()) d.names.emplace(s.p.name, s.p.instance);
}

Clip& Clip::stop(int frame) {
    // Frame 1 is index 0. Frame 0 wraps to a huge index, so at() throws instead of touching a
    // wrong frame.
    def().frames.at(std::size_t(frame - 1)).stop = true;
    return *this;
}
Clip& Clip::event(int frame, const std::string& name) {
    def().frames.at(std::size_t(frame - 1)).events.push_back(name);
    return *this;
}
Clip& Clip::sound(int frame, const std::string& soundSymbol) {
    def().frames.at(std::size_t(frame - 1)).sound = soundSymbol;
    return *this;
}
Clip& Clip::label(const std::string& name, int frame) {
    def().labels[name] = frame;
    return *this;
}

// ---- movie ----------------------------------------------------------------------

Movie::Movie() {
    root_ = &clip("__root", 1);
    data_.root = "__root";
}

// One counter serves all stems, so the calls uid("shape") and uid("text") on a new movie give
// "shape#1" and "text#2".
std::string Movie::uid(const std::string& stem) { return stem + "#" + std::to_string(++serial_); }

std::string Movie::shape(const std::string& id, std::vector<ShapeItem> items) {
    Symbol s;
    s.id = id;
    s.kind = Symbol::Kind::Shape;
    s.shape.items = std::move(items);
    // Reusing an id replaces the earlier symbol here, whereas clip() throws.
    data_.symbols[id] = std::move(s);
    return id;
}

std::string Movie::text(const std::string& id, const std::string& content, double w, double h, const TextStyle& st) {
    Symbol s;
    s.id = id;
    s.kind = Symbol::Kind::Text;
    s.text.text = content;
    s.text.font = st.font;
    s.text.size = st.size;
    s.text.bold = st.bold;
    s.text.color = st.color;
    s.text.align = st.align;
    s.text.autoSize = st.autoSize;
    s.text.letterSpacing = st.letterSpacing;
    s.text.width = w;
    s.text.height = h;
    s.text.multiline = content.find('\n') != std::string::npos;
    data_.symbols[id] = std::move(s);
    return id;
}

std::string Movie::bitmap(const std::string& id, int w, int h, const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surf);
    draw(cr);
    cairo_destroy(cr);
    // The number is the count of files stored so far, shared with sounds: a first bitmap gets 0
    // and a sound after it gets 1. Names stay unique as long as files are only added.
    std::string file = "bitmaps/" + std::to_string(data_.files.size()) + ".png";
    data_.files[file] = pngBytes(surf);
    cairo_surface_destroy(surf);
    Symbol s;
    s.id = id;
    s.kind = Symbol::Kind::Bitmap;
    s.bitmap.file = file;
    s.bitmap.width = w, s.bitmap.height = h;
    data_.symbols[id] = std::move(s);
    return id;
}

std::string Movie::sound(const std::string& id, const std::vector<float>& samples, int rate) {
    std::string file = "sounds/" + std::to_string(data_.files.size()) + ".wav";
    data_.files[file] = vp::encodeWav(samples, rate);
    Symbol s;
    s.id = id;
    s.kind = Symbol::Kind::Sound;
    s.sound.file = file;
    data_.symbols[id] = std::move(s);
    return id;
}

Clip& Movie::clip(const std::string& id, int frames) {
    if (data_.symbols.count(id)) throw std::logic_error("symbol defined twice: " + id);
    // Clips are held by pointer so that references returned here, and root_, survive growth of the
    // vector.
    clips_.push_back(std::make_unique<Clip>(*this, id, frames));
    return *clips_.back();
}

std::vector<std::uint8_t> Movie::finish() {
    // Must come before writing: until then placements exist only in the spans, not in the frames.
    for (auto& c : clips_) c->materialize();
    return vp::movie::writeMovie(data_);
}

// ---- cairo ----------------------------------------------------------------------

void setRgb(cairo_t* cr, std::uint32_t rgb, double a) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a);
}

void roundedPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Starts a separate subpath so that no line is drawn from an earlier current point to the
    // first arc. The arcs run clockwise from the top right, and cairo joins them with the straight
    // sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void linearV(cairo_t* cr, double y0, double y1, std::initializer_list<std::pair<double, std::uint32_t>> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    for (const auto& [o, c] : stops)
        cairo_pattern_add_color_stop_rgb(p, o, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this drops only ours.
    cairo_pattern_destroy(p);
}

void drawText(cairo_t* cr, const std::string& s, double cx, double cy, double size, std::uint32_t fill, std::uint32_t stroke,
              double strokeW, bool bold) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Centres the inked box rather than the advance width. With cx = 100, width 40 and x_bearing
    // 2, the origin is 78 and the ink covers 80 to 120.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, s.c_str());
    if (strokeW > 0) {
        setRgb(cr, stroke);
        cairo_set_line_width(cr, strokeW);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The outline goes first and keeps the path, so the fill then covers its inner half and
        // about strokeW / 2 stays visible outside the glyphs.
        cairo_stroke_preserve(cr);
    }
    setRgb(cr, fill);
    cairo_fill(cr);
}

std::vector<std::uint8_t> pngBytes(cairo_surface_t* s) {
    std::vector<std::uint8_t> out;
    cairo_surface_write_to_png_stream(
        s,
        [](void* c, const unsigned char* d, unsigned n) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(c);
            v->insert(v->end(), d, d + n);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    return out;
}

namespace {

// The caller owns the result and must destroy it. Kinds other than Solid and Linear are built as
// radial, so drawItems filters out None beforehand.
cairo_pattern_t* pattern(const Fill& f) {
    auto rgba = [](const vp::movie::Rgba& c, double* out) {
        out[0] = ((c.rgb >> 16) & 255) / 255.0, out[1] = ((c.rgb >> 8) & 255) / 255.0, out[2] = (c.rgb & 255) / 255.0,
        out[3] = c.alpha;
    };
    double c[4];
    if (f.kind == Fill::Kind::Solid) {
        rgba(f.color, c);
        return cairo_pattern_create_rgba(c[0], c[1], c[2], c[3]);
    }
    cairo_pattern_t* p = f.kind == Fill::Kind::Linear ? cairo_pattern_create_linear(f.x0, f.y0, f.x1, f.y1)
                                                      : cairo_pattern_create_radial(f.x0, f.y0, f.r0, f.x0, f.y0, f.r1);
    for (const auto& st : f.stops) {
        rgba(st.color, c);
        cairo_pattern_add_color_stop_rgba(p, st.offset, c[0], c[1], c[2], c[3]);
    }
    return p;
}

void path(cairo_t* cr, const ShapeItem& it) {
    using K = ShapeItem::Kind;
    switch (it.kind) {
    case K::Rect: cairo_rectangle(cr, it.x, it.y, it.w, it.h); break;
    case K::RoundRect: roundedPath(cr, it.x, it.y, it.w, it.h, std::min(it.ellipseW, it.ellipseH) / 2); break;
    case K::Circle: cairo_new_sub_path(cr); cairo_arc(cr, it.x, it.y, it.w, 0, 2 * M_PI); break;
    case K::Ellipse:
        cairo_save(cr);
        cairo_translate(cr, it.x + it.w / 2, it.y + it.h / 2);
        cairo_scale(cr, it.w / 2, it.h / 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Restoring before any stroke keeps the line width even; the path already holds its
        // transformed points, so the ellipse keeps its shape.
        cairo_restore(cr);
        break;
    case K::Polygon:
        // Points are flat x, y pairs. The bound ignores an odd value at the end: 7 numbers give 3
        // points.
        for (std::size_t i = 0; i + 1 < it.points.size(); i += 2) {
            if (i == 0) cairo_move_to(cr, it.points[0], it.points[1]);
            else cairo_line_to(cr, it.points[i], it.points[i + 1]);
        }
        cairo_close_path(cr);
        break;
    }
}

}  // namespace

void drawItems(cairo_t* cr, const std::vector<ShapeItem>& items) {
    for (const auto& it : items) {
        cairo_new_path(cr);
        path(cr, it);
        if (it.fill.kind != Fill::Kind::None) {
            cairo_pattern_t* p = pattern(it.fill);
            cairo_set_source(cr, p);
            // The path is preserved because the outline below strokes the same one.
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(p);
        }
        if (it.line.width > 0) {
            setRgb(cr, it.line.color.rgb, it.line.color.alpha);
            cairo_set_line_width(cr, it.line.width);
            cairo_stroke(cr);
        }
        // Drops the path that the fill preserved when the item has no outline.
        cairo_new_path(cr);
    }
}

// Item coordinates are pixels from the bitmap's top left corner; whatever falls outside w x h is
// cut off.
std::string Movie::flattened(const std::string& id, int w, int h, const std::vector<ShapeItem>& items) {
    return bitmap(id, w, h, [&](cairo_t* cr) { drawItems(cr, items); });
}

}  // namespace artgen
