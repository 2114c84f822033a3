/*
 * Paints slot-machine artwork with cairo: reel symbols, round emblems, a lobby icon and a logo.
 * Shapes are layered from back to front, so the order of calls decides what covers what. Small
 * helpers paint shaded balls, leaves, stems and lettered plates; drawSymbol combines them by kind
 * and calls drawMotif for the scatter and bonus discs, while drawSlotIcon shrinks two whole
 * symbols into its picture. All of them share one cairo context and add to its current path, so
 * each shape has to end in a fill or stroke that clears the path before the next begins.
 */
#include "Symbols.h"

#include <cmath>

#include "Builder.h"

namespace artgen {

namespace {

// The light spot of the gradient sits up and to the left, about 0.5r from the centre, and fades to
// the dark colour at the rim. The path survives the fill so that the same circle can be outlined,
// and a small translucent white disc adds the gloss. Needs an empty path on entry, because
// cairo_arc draws a line from any current point to its start.
void ball(cairo_t* cr, double cx, double cy, double r, std::uint32_t light, std::uint32_t dark) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, ((light >> 16) & 255) / 255.0, ((light >> 8) & 255) / 255.0, (light & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, ((dark >> 16) & 255) / 255.0, ((dark >> 8) & 255) / 255.0, (dark & 255) / 255.0);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern once it is the source, so ours can be
    // dropped here.
    cairo_pattern_destroy(p);
    setRgb(cr, 0x000000, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, cx - r * 0.35, cy - r * 0.4, r * 0.22, 0, 2 * M_PI);
    setRgb(cr, 0xffffff, 0.55);
    cairo_fill(cr);
}

// Built along the x axis from its base at the origin, then moved and rotated into place, so (x, y)
// is where the leaf attaches. With y growing downwards a negative angle lifts the tip: -0.5 tilts
// it up by about 29 degrees. Colours and line width are restored on return.
void leaf(cairo_t* cr, double x, double y, double len, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.35, len * 0.8, -len * 0.3, len, 0);
    cairo_curve_to(cr, len * 0.8, len * 0.3, len * 0.3, len * 0.35, 0, 0);
    linearV(cr, -len * 0.3, len * 0.3, {{0, 0x7ee04a}, {1, 0x2e7a18}});
    cairo_fill_preserve(cr);
    setRgb(cr, 0x1d4a0e);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Both control points are (cx, cy), which bends the curve towards that point without reaching it;
// halfway along, the point carries three quarters of the weight. The brown source, width 5 and
// round caps stay set on the context afterwards.
void stem(cairo_t* cr, double x0, double y0, double x1, double y1, double cx, double cy) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, cx, cy, cx, cy, x1, y1);
    setRgb(cr, 0x5a3a12);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The plate colour serves twice, for the border and as the second colour of the label. The corner
// radius follows the height, so plates of different sizes keep the same look.
void barPlate(cairo_t* cr, double x, double y, double w, double h, const std::string& label, std::uint32_t plate, double size) {
    roundedPath(cr, x, y, w, h, h * 0.22);
    linearV(cr, y, y + h, {{0, 0x3a3a3a}, {0.5, 0x111111}, {1, 0x2a2a2a}});
    cairo_fill_preserve(cr);
    setRgb(cr, plate);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    drawText(cr, label, x + w / 2, y + h / 2, size, 0xffffff, plate, 3);
}

}  // namespace

// All sizes are fractions of r, so an emblem scales as a whole, line width included. A motif name
// without a branch of its own, "star" among them, ends in the last branch and gives a star.
void drawMotif(cairo_t* cr, const std::string& motif, double cx, double cy, double r, std::uint32_t color) {
    cairo_save(cr);
    setRgb(cr, color);
    cairo_set_line_width(cr, r * 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (motif == "sun") {
        for (int i = 0; i < 12; ++i) {
            // Twelve rays, 30 degrees apart. They start at 0.55r, and with round caps reaching
            // 0.06r further in they still clear the 0.42r disc by 0.07r.
            double a = i * M_PI / 6;
            cairo_move_to(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55);
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        }
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, r * 0.42, 0, 2 * M_PI);
        cairo_fill(cr);
    } else if (motif == "moon") {
        cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * M_PI);
        cairo_arc_negative(cr, cx + r * 0.35, cy - r * 0.2, r * 0.65, 2 * M_PI, 0);
        cairo_fill(cr);
    } else if (motif == "skull") {
        cairo_arc(cr, cx, cy - r * 0.15, r * 0.65, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_rectangle(cr, cx - r * 0.35, cy + r * 0.3, r * 0.7, r * 0.4);
        cairo_fill(cr);
        setRgb(cr, 0x000000, 0.85);
        cairo_arc(cr, cx - r * 0.25, cy - r * 0.15, r * 0.17, 0, 2 * M_PI);
        // Cairo links the two eye circles with a line, but both centres share the same y, so the
        // line encloses no area and the fill shows two clean discs.
        cairo_arc(cr, cx + r * 0.25, cy - r * 0.15, r * 0.17, 0, 2 * M_PI);
        cairo_fill(cr);
    } else if (motif == "wave") {
        for (int k = 0; k < 3; ++k) {
            double y = cy - r * 0.4 + k * r * 0.4;
            cairo_move_to(cr, cx - r * 0.8, y);
            cairo_curve_to(cr, cx - r * 0.4, y - r * 0.3, cx, y + r * 0.3, cx + r * 0.8, y - r * 0.1);
        }
        cairo_stroke(cr);
    } else if (motif == "eye") {
        cairo_move_to(cr, cx - r * 0.9, cy);
        cairo_curve_to(cr, cx - r * 0.3, cy - r * 0.7, cx + r * 0.3, cy - r * 0.7, cx + r * 0.9, cy);
        cairo_curve_to(cr, cx + r * 0.3, cy + r * 0.7, cx - r * 0.3, cy + r * 0.7, cx - r * 0.9, cy);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, r * 0.28, 0, 2 * M_PI);
        cairo_fill(cr);
    } else if (motif == "diamond" || motif == "shield" || motif == "leaf" || motif == "target" || motif == "snow") {
        // Zero selects the rings of the target; for snow, n is the number of arms.
        int n = motif == "snow" ? 6 : motif == "target" ? 0 : 4;
        if (n == 0) {
            for (double k : {0.85, 0.55, 0.25}) {
                cairo_arc(cr, cx, cy, r * k, 0, 2 * M_PI);
                // Stroking inside the loop clears the path, otherwise a line would join each ring
                // to the next.
                cairo_stroke(cr);
            }
        } else if (motif == "snow") {
            for (int i = 0; i < n; ++i) {
                double a = i * M_PI / 3;
                cairo_move_to(cr, cx, cy);
                cairo_line_to(cr, cx + std::cos(a) * r * 0.9, cy + std::sin(a) * r * 0.9);
            }
            cairo_stroke(cr);
        } else if (motif == "leaf") {
            // leaf sets its own colours, so the colour argument has no effect here. The state is
            // restored before the early return because the shared restore at the end is skipped; a
            // second restore without a matching save would put the context into an error state.
            cairo_restore(cr);
            leaf(cr, cx - r * 0.7, cy + r * 0.3, r * 1.5, -0.5);
            return;
        } else {
            cairo_move_to(cr, cx, cy - r * 0.9);
            // Diamond and shield share four corners and differ only in the height of the side
            // ones: 0.1r above the centre for the diamond, 0.6r for the shield, which gives it
            // broad shoulders.
            cairo_line_to(cr, cx + r * 0.75, cy - r * (motif == "shield" ? 0.6 : 0.1));
            cairo_line_to(cr, cx, cy + r * 0.9);
            cairo_line_to(cr, cx - r * 0.75, cy - r * (motif == "shield" ? 0.6 : 0.1));
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    } else {  // star
        for (int i = 0; i < 10; ++i) {
            // Ten corners, 36 degrees apart, alternate between r and 0.42r. Starting at -90
            // degrees puts the first tip straight up, since y grows downwards.
            double a = -M_PI / 2 + i * M_PI / 5, rr = (i % 2) ? r * 0.42 : r;
            if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
            else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Everything hangs on the cell centre and on r, 36% of the shorter side: a 154 x 159 cell gives r
// = 55.44. An unknown kind raises no error and draws nothing but the glow. The context is not
// saved as a whole, so the source, line width, caps and font set here can outlast the call.
void drawSymbol(cairo_t* cr, const std::string& kind, double w, double h, const Theme& theme, double glow) {
    double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.36;
    if (kind == "grapes") {
        stem(cr, cx, cy - r * 1.1, cx + 8, cy - r * 0.6, cx + 12, cy - r);
        leaf(cr, cx + 4, cy - r * 0.9, r * 0.8, -0.4);
        // Rows of four, three, two and one berry, in steps of 0.36r across and 0.75r down. Berries
        // are 0.6r wide and so overlap, with lower rows painted over upper ones and the top row
        // hiding the end of the stem.
        const double rows[][2] = {{-1.5, -0.55}, {-0.5, -0.55}, {0.5, -0.55}, {1.5, -0.55}, {-1, 0.05}, {0, 0.05}, {1, 0.05}, {-0.5, 0.6}, {0.5, 0.6}, {0, 1.1}};
        for (const auto& p : rows) ball(cr, cx + p[0] * r * 0.36, cy + p[1] * r * 0.75, r * 0.3, 0xc68cf0, 0x4b1470);
    } else if (kind == "plum") {
        stem(cr, cx, cy - r * 0.75, cx + 6, cy - r * 1.15, cx + 2, cy - r);
        leaf(cr, cx + 5, cy - r * 1.05, r * 0.7, -0.2);
        cairo_save(cr);
        cairo_translate(cr, cx, cy + r * 0.1);
        // Scaling after the move squashes the ball about its own centre, shading and outline
        // included: 0.7225r half-width against 0.85r half-height.
        cairo_scale(cr, 0.85, 1.0);
        ball(cr, 0, 0, r * 0.85, 0xb36be0, 0x3a0a5a);
        cairo_restore(cr);
    } else if (kind == "lime") {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1.1, 0.85);
        ball(cr, 0, 0, r * 0.85, 0xd6ff7a, 0x3d8a12);
        cairo_restore(cr);
        leaf(cr, cx + r * 0.5, cy - r * 0.65, r * 0.6, -0.7);
    } else if (kind == "orange") {
        ball(cr, cx, cy + 4, r * 0.9, 0xffd27a, 0xd45a00);
        leaf(cr, cx, cy - r * 0.8, r * 0.7, -0.5);
    } else if (kind == "watermelon") {
        cairo_move_to(cr, cx - r * 1.15, cy - r * 0.3);
        // Going backwards from pi to 0 passes pi/2, which points down on a y-down canvas, so this
        // is the lower half of the circle; closing the path gives the flat cut edge. The flesh
        // repeats it with radius r, leaving a rind 0.15r thick.
        cairo_arc_negative(cr, cx, cy - r * 0.3, r * 1.15, M_PI, 0);
        cairo_close_path(cr);
        setRgb(cr, 0x1f7a1f);
        cairo_fill(cr);
        cairo_move_to(cr, cx - r * 1.0, cy - r * 0.3);
        cairo_arc_negative(cr, cx, cy - r * 0.3, r * 1.0, M_PI, 0);
        cairo_close_path(cr);
        linearV(cr, cy - r * 0.3, cy + r * 0.7, {{0, 0xff6a6a}, {1, 0xd81b2b}});
        cairo_fill(cr);
        setRgb(cr, 0x1a0a0a);
        for (int i = 0; i < 7; ++i) {
            // Seven seeds spread from 27 to 153 degrees; the middle one, i = 3, is at 90 degrees,
            // straight below the centre.
            double a = M_PI * (0.15 + 0.7 * i / 6.0);
            cairo_save(cr);
            cairo_translate(cr, cx + std::cos(a) * r * 0.6, cy - r * 0.3 + std::sin(a) * r * 0.55);
            cairo_scale(cr, 0.6, 1);
            cairo_arc(cr, 0, 0, r * 0.09, 0, 2 * M_PI);
            // The path is not part of the saved state and keeps its narrowed shape, so the seed
            // can be filled after the restore.
            cairo_restore(cr);
            cairo_fill(cr);
        }
    } else if (kind == "cherry") {
        // Both stems meet at the point where the leaf grows. The cherries come last and cover the
        // lower ends.
        stem(cr, cx - r * 0.5, cy + r * 0.2, cx + r * 0.2, cy - r * 0.95, cx - r * 0.3, cy - r * 0.6);
        stem(cr, cx + r * 0.55, cy + r * 0.35, cx + r * 0.2, cy - r * 0.95, cx + r * 0.55, cy - r * 0.3);
        leaf(cr, cx + r * 0.2, cy - r * 0.95, r * 0.7, -0.3);
        ball(cr, cx - r * 0.5, cy + r * 0.45, r * 0.45, 0xff7a7a, 0x8a0010);
        ball(cr, cx + r * 0.55, cy + r * 0.6, r * 0.45, 0xff7a7a, 0x8a0010);
    } else if (kind == "bar") {
        barPlate(cr, w * 0.1, cy - h * 0.3, w * 0.8, h * 0.22, "BAR", 0xffc21a, h * 0.14);
        barPlate(cr, w * 0.1, cy + h * 0.08, w * 0.8, h * 0.22, "BAR", 0xffc21a, h * 0.14);
    } else if (kind == "smallbar") {
        barPlate(cr, w * 0.16, cy - h * 0.13, w * 0.68, h * 0.26, "BAR", 0x3ac8ff, h * 0.16);
    } else if (kind == "seven") {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, h * 0.85);
        cairo_text_extents_t e;
        cairo_text_extents(cr, "7", &e);
        // The extents give the ink box relative to the text origin, so taking off half its size
        // and its bearings centres the visible digit rather than its advance box. Font and size
        // must be set before measuring.
        cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
        cairo_text_path(cr, "7");
        setRgb(cr, 0xffd700);
        cairo_set_line_width(cr, 10);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The outline is stroked first and the fill then covers its inner half, leaving a gold rim
        // 5 units wide outside the digit.
        cairo_stroke_preserve(cr);
        linearV(cr, cy - h * 0.4, cy + h * 0.4, {{0, 0xff6a4a}, {0.5, 0xe0001a}, {1, 0x7a0010}});
        cairo_fill(cr);
        drawText(cr, "WILD", cx, h * 0.86, h * 0.13, 0xffffff, 0x7a0010, 4);
    } else if (kind == "scatter" || kind == "bonus") {
        bool scatter = kind == "scatter";
        double rr = r * 1.05;
        cairo_arc(cr, cx, cy - 6, rr, 0, 2 * M_PI);
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy - 6, rr * 0.2, cx, cy - 6, rr);
        // Scatter takes its disc colours from the theme and always carries a white star; bonus has
        // a fixed gold disc and carries the theme's motif.
        std::uint32_t c1 = scatter ? theme.accent : 0xffe066, c2 = scatter ? theme.frameDark : 0xb86a00;
        cairo_pattern_add_color_stop_rgb(p, 0, ((c1 >> 16) & 255) / 255.0, ((c1 >> 8) & 255) / 255.0, (c1 & 255) / 255.0);
        cairo_pattern_add_color_stop_rgb(p, 1, ((c2 >> 16) & 255) / 255.0, ((c2 >> 8) & 255) / 255.0, (c2 & 255) / 255.0);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        // From glow 0 to 1 the ring goes from 60% to full opacity and from 4 to 8 units wide.
        setRgb(cr, 0xffffff, 0.6 + 0.4 * glow);
        cairo_set_line_width(cr, 4 + 4 * glow);
        cairo_stroke(cr);
        drawMotif(cr, scatter ? "star" : theme.motif, cx, cy - 6, rr * 0.62, scatter ? 0xffffff : theme.frameDark);
        drawText(cr, scatter ? "SCATTER" : "BONUS", cx, h * 0.87, h * 0.14, 0xffffff, 0x000000, 4);
    }
    if (glow > 0) {  // the win blink: a soft light over the symbol
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * 1.4);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.8, 0.45 * glow);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.8, 0);
        cairo_set_source(cr, p);
        // Paint covers the whole clip area, yet nothing shows beyond 1.4r, because a gradient
        // extends its last stop, here fully transparent, outwards. That radius is about half the
        // shorter side of the cell.
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
}

void drawSlotIcon(cairo_t* cr, const Theme& theme, int w, int h) {
    // An inset of 3 is half the border width, so the stroke's outer edge lands exactly on the
    // icon's edge.
    roundedPath(cr, 3, 3, w - 6, h - 6, 18);
    linearV(cr, 0, h, {{0, theme.sky}, {1, theme.ground}});
    cairo_fill_preserve(cr);
    setRgb(cr, theme.frame);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    drawMotif(cr, theme.motif, w / 2.0, h * 0.36, h * 0.22, theme.accent);
    Theme t = theme;
    cairo_save(cr);
    cairo_translate(cr, w * 0.08, h * 0.52);
    // Symbols are laid out in a 154 x 159 cell and shrunk to about 43 x 45, so their fixed line
    // widths shrink too. This size does not follow w and h; only the positions do.
    cairo_scale(cr, 0.28, 0.28);
    drawSymbol(cr, "seven", 154, 159, t);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.68, h * 0.52);
    cairo_scale(cr, 0.28, 0.28);
    drawSymbol(cr, "cherry", 154, 159, t);
    cairo_restore(cr);
    // Title split over two lines when long.
    std::string a = theme.title, b;
    // Splits at the first space when the title has more than 10 characters: "Golden River Run"
    // becomes "Golden" and "River Run". A long title without a space stays on one line. b must be
    // taken before a is cut, as both come from the same string.
    if (auto sp = a.find(' '); sp != std::string::npos && a.size() > 10) b = a.substr(sp + 1), a = a.substr(0, sp);
    drawText(cr, a, w / 2.0, b.empty() ? h * 0.8 : h * 0.74, h * 0.11, 0xffffff, 0x000000, 4);
    if (!b.empty()) drawText(cr, b, w / 2.0, h * 0.87, h * 0.09, theme.accent, 0x000000, 3);
}

void drawLogo(cairo_t* cr, int w, int h) {
    roundedPath(cr, 10, 10, w - 20, h - 20, 40);
    linearV(cr, 0, h, {{0, 0x6a0f9a}, {1, 0x24063a}});
    cairo_fill_preserve(cr);
    // Replaces the source while the path is kept, so the border gets its own gold gradient.
    linearV(cr, 0, h, {{0, 0xffe27a}, {0.5, 0xd89a1a}, {1, 0xffe27a}});
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    drawText(cr, "VELMAR", w / 2.0, h * 0.38, h * 0.26, 0xffd23a, 0x5a1a00, 8);
    drawText(cr, "SLOTS", w / 2.0, h * 0.7, h * 0.22, 0xffffff, 0x5a1a00, 7);
    // Star centres run from 0.18w to 0.82w in steps of 0.16w, with the third in the middle.
    for (int i = 0; i < 5; ++i) drawMotif(cr, "star", w * (0.18 + 0.16 * i), h * 0.88, h * 0.05, 0xffd23a);
}

}  // namespace artgen
