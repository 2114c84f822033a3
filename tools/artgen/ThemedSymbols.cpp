// The plain reel symbols of the themed machines: two emblems of the theme and
// four card ranks in its palette, with the classic bars. The fruit machines
// (fruit, farm, Miami bar) keep their fruit.
#include <cmath>

#include "Builder.h"
#include "Symbols.h"

namespace artgen {

namespace {

void rgb(cairo_t* cr, std::uint32_t c, double a = 1) {
    cairo_set_source_rgba(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, a);
}

void radialFill(cairo_t* cr, double cx, double cy, double r, std::uint32_t inner, std::uint32_t outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, ((inner >> 16) & 255) / 255.0, ((inner >> 8) & 255) / 255.0, (inner & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, ((outer >> 16) & 255) / 255.0, ((outer >> 8) & 255) / 255.0, (outer & 255) / 255.0);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// The theme's round medallion: a rim in the cabinet colour around its motif.
void medallion(cairo_t* cr, const Theme& t, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    radialFill(cr, cx, cy, r, 0xfff0b0, t.frame);
    rgb(cr, t.frameDark);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.78, 0, 2 * M_PI);
    radialFill(cr, cx, cy, r * 0.78, t.sky, t.frameDark);
    cairo_new_path(cr);
    drawMotif(cr, t.motif, cx, cy, r * 0.55, t.accent);
}

// A faceted gem in the theme's accent colour.
void gem(cairo_t* cr, const Theme& t, double cx, double cy, double r) {
    const double top = cy - r * 0.7, girdle = cy - r * 0.25, bottom = cy + r * 0.95;
    cairo_move_to(cr, cx - r * 0.55, top);
    cairo_line_to(cr, cx + r * 0.55, top);
    cairo_line_to(cr, cx + r, girdle);
    cairo_line_to(cr, cx, bottom);
    cairo_line_to(cr, cx - r, girdle);
    cairo_close_path(cr);
    radialFill(cr, cx, cy, r * 1.2, 0xffffff, t.accent);
    rgb(cr, t.frameDark);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    rgb(cr, 0xffffff, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, cx - r, girdle);
    cairo_line_to(cr, cx + r, girdle);
    cairo_move_to(cr, cx - r * 0.3, top);
    cairo_line_to(cr, cx - r * 0.45, girdle);
    cairo_line_to(cr, cx, bottom);
    cairo_line_to(cr, cx + r * 0.45, girdle);
    cairo_line_to(cr, cx + r * 0.3, top);
    cairo_stroke(cr);
}

// A card rank on the theme's colours, with a small motif beneath.
void rank(cairo_t* cr, const Theme& t, const char* letter, std::uint32_t colour, double w, double h) {
    drawMotif(cr, t.motif, w / 2, h * 0.8, h * 0.09, t.frame);
    drawText(cr, letter, w / 2, h * 0.45, h * 0.58, colour, t.frameDark, 7);
}

}  // namespace

bool hasFruitSymbols(const Theme& t) {
    return t.slotName == "slotfruit" || t.slotName == "slotfarm" || t.slotName == "slotmiamibar";
}

void drawThemedSymbol(cairo_t* cr, const std::string& kind, double w, double h, const Theme& t) {
    if (hasFruitSymbols(t) || kind == "bar" || kind == "smallbar") {
        drawSymbol(cr, kind, w, h, t);
        return;
    }
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.38;
    if (kind == "cherry") medallion(cr, t, cx, cy, r);
    else if (kind == "watermelon") gem(cr, t, cx, cy, r);
    else if (kind == "grapes") rank(cr, t, "A", 0xe8313a, w, h);
    else if (kind == "plum") rank(cr, t, "K", 0x2a7ae8, w, h);
    else if (kind == "orange") rank(cr, t, "Q", 0x2ab84a, w, h);
    else if (kind == "lime") rank(cr, t, "J", 0xa03ae8, w, h);
    else drawSymbol(cr, kind, w, h, t);
}

}  // namespace artgen
