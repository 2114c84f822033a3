/*
 * Builds, entirely in memory, the movie that the movie tests start from, together with the PNG and
 * WAV data it refers to. Small helpers make a symbol or a placement with its basic fields, and the
 * caller fills in the rest. Instance ids tie the parts together: masks and name tables refer to
 * the id of a placement, so changing an id means changing these too. The tests rely on the exact
 * sizes, frame counts and positions.
 */
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <cairo.h>

#include "platform/media/SoundWav.h"
#include "platform/movie/MovieData.h"
#include "platform/movie/MovieFile.h"

namespace vptest {

inline std::vector<std::uint8_t> tinyPng(int w = 4, int h = 3) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, 0.8, 0.1, 0.1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::vector<std::uint8_t> out;
    // Cairo delivers the PNG in pieces. The callback has to be a plain function pointer, so the
    // lambda captures nothing and reaches the output vector through the closure argument.
    cairo_surface_write_to_png_stream(
        s,
        [](void* c, const unsigned char* d, unsigned n) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(c);
            v->insert(v->end(), d, d + n);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(s);
    return out;
}

// Sets the id and kind only. The caller still fills the part that fits the kind and stores the
// symbol in the movie under the same id.
inline vp::movie::Symbol sym(std::string id, vp::movie::Symbol::Kind kind) {
    vp::movie::Symbol s;
    s.id = std::move(id);
    s.kind = kind;
    return s;
}

inline vp::movie::Placement place(std::uint32_t id, std::string symbol, std::string name = "", double x = 0, double y = 0) {
    vp::movie::Placement p;
    p.instance = id;
    p.symbol = std::move(symbol);
    p.name = std::move(name);
    p.x = x;
    p.y = y;
    return p;
}

// A small movie with every kind of symbol: a root exporting "box_mc" (3 frames,
// labels, marks, a masked child, a named text) and "beep_mc" (a sound clip).
inline vp::movie::MovieData smallMovie() {
    using namespace vp::movie;
    MovieData m;
    m.root = "root";
    Symbol sq = sym("square", Symbol::Kind::Shape);
    ShapeItem it;
    it.kind = ShapeItem::Kind::RoundRect;
    it.w = 40, it.h = 20, it.ellipseW = 8;
    it.fill.kind = Fill::Kind::Linear;
    // The gradient runs down to y = 20, the full height of the shape.
    it.fill.y1 = 20;
    it.fill.stops = {{0, {0xffcc00, 1}}, {1, {0xaa6600, 1}}};
    it.line.width = 2;
    sq.shape.items.push_back(it);
    m.symbols["square"] = sq;
    Symbol tf = sym("label", Symbol::Kind::Text);
    tf.text.text = "WIN";
    tf.text.bold = true;
    tf.text.align = TextDef::Align::Center;
    m.symbols["label"] = tf;
    Symbol bmp = sym("pic", Symbol::Kind::Bitmap);
    bmp.bitmap.file = "bitmaps/pic.png";
    m.files["bitmaps/pic.png"] = tinyPng();
    m.symbols["pic"] = bmp;
    Symbol snd = sym("beep", Symbol::Kind::Sound);
    snd.sound.file = "sounds/beep.wav";
    // As many samples as the sample rate, at a constant level of 0.25.
    m.files["sounds/beep.wav"] = vp::encodeWav(std::vector<float>(22050, 0.25f), 22050);
    m.symbols["beep"] = snd;

    Symbol box = sym("box", Symbol::Kind::Clip);
    box.clip.frames.resize(3);
    // Each frame lists its complete set of children, not the changes from the frame before. Only
    // the text differs, at y = 0, 10 and 20, which gives the writer both unchanged and moving
    // placements.
    for (int f = 0; f < 3; ++f) {
        auto bg = place(1, "square", "", 0, 0);
        auto masked = place(2, "pic", "picture", 5, 5);
        // Refers to instance id 3, the square placed just below in the same frame.
        masked.mask = 3;
        auto mask = place(3, "square", "", 2, 2);
        auto text = place(4, "label", "tfLabel", 0, f * 10.0);
        text.alpha = 0.5;
        box.clip.frames[f].children = {bg, masked, mask, text};
    }
    box.clip.frames[0].stop = true;
    box.clip.frames[2].events = {"shown"};
    box.clip.frames[2].stop = true;
    box.clip.labels = {{"start", 1}, {"end", 3}};
    // The values are the instance ids given to place() above, and the names match those of the
    // placements.
    box.clip.names = {{"tfLabel", 4}, {"picture", 2}};
    m.symbols["box"] = box;

    Symbol beep = sym("beepClip", Symbol::Kind::Clip);
    beep.clip.frames.resize(4);  // a looping sound clip: no stop mark at 1
    beep.clip.frames[1].sound = "beep";
    m.symbols["beepClip"] = beep;

    Symbol root = sym("root", Symbol::Kind::Clip);
    root.clip.frames.resize(1);
    root.clip.frames[0].children = {place(1, "box", "box_mc", 10, 20), place(2, "beepClip", "beep_mc")};
    root.clip.names = {{"box_mc", 1}, {"beep_mc", 2}};
    m.symbols["root"] = root;
    return m;
}

}  // namespace vptest
