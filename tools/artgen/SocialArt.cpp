// The social popups' art: the players' pictures and the news picture that the
// asset host serves, and (buildSocialArt) the dialogs' clips of the library.
#include <cmath>
#include <string>

#include "Art.h"
#include "Widgets.h"

namespace artgen {

namespace {

// Skin, hair and backdrop of each cast member's picture, by index.
struct Face {
    std::uint32_t backdrop, skin, hair, shirt;
    bool longHair;
};
constexpr Face kFaces[] = {
    {0x6a3ad8, 0xf2c7a5, 0x3a2210, 0xd83a6a, true},  {0x1a8ad8, 0xe0b08a, 0x1a1a1a, 0x2a6a3a, false},
    {0xd8803a, 0xf6d2b8, 0xc0542a, 0x3a4ad8, true},  {0x2aa86a, 0x8a5a3a, 0x101010, 0xf0c040, false},
    {0xd83a5a, 0xf8dcc4, 0xe8c860, 0x6a2ad8, true},  {0x3a5ad8, 0xd8a078, 0x2a1a10, 0xd86a2a, false},
    {0x8a2ab8, 0xeec0a0, 0x5a2a10, 0x1aa8a8, true},  {0xc8a02a, 0x7a4a2a, 0x0a0a0a, 0x3a3a8a, false},
    {0x2a8aa8, 0xf4cfb0, 0xa8662a, 0xc82a4a, true},  {0xa83a2a, 0xe8b894, 0x3a3a3a, 0x2a8a4a, false},
    {0x4aa83a, 0x6a3a20, 0x1a0a0a, 0xe85ab8, true},  {0x5a5ab8, 0xf0c8a8, 0xd8b050, 0xd8d83a, false},
};

void drawFace(cairo_t* cr, const Face& f, double s) {
    cairo_scale(cr, s / 100.0, s / 100.0);
    cairo_pattern_t* bg = cairo_pattern_create_radial(50, 35, 5, 50, 50, 75);
    cairo_pattern_add_color_stop_rgb(bg, 0, ((f.backdrop >> 16) & 255) / 200.0, ((f.backdrop >> 8) & 255) / 200.0,
                                     (f.backdrop & 255) / 200.0);
    cairo_pattern_add_color_stop_rgb(bg, 1, ((f.backdrop >> 16) & 255) / 500.0, ((f.backdrop >> 8) & 255) / 500.0,
                                     (f.backdrop & 255) / 500.0);
    cairo_rectangle(cr, 0, 0, 100, 100);
    cairo_set_source(cr, bg);
    cairo_fill(cr);
    cairo_pattern_destroy(bg);
    if (f.longHair) {
        setRgb(cr, f.hair);
        cairo_arc(cr, 50, 46, 30, M_PI, 2 * M_PI);
        cairo_rectangle(cr, 20, 46, 60, 34);
        cairo_fill(cr);
    }
    setRgb(cr, f.shirt);
    cairo_arc(cr, 50, 112, 42, M_PI, 2 * M_PI);
    cairo_fill(cr);
    setRgb(cr, f.skin);
    cairo_rectangle(cr, 43, 62, 14, 14);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 50, 46);
    cairo_scale(cr, 1, 1.15);
    cairo_arc(cr, 0, 0, 21, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    setRgb(cr, f.hair);
    cairo_arc(cr, 50, 40, 22, M_PI * 1.05, M_PI * 1.95);
    cairo_close_path(cr);
    cairo_fill(cr);
    setRgb(cr, 0x1a1010);
    cairo_arc(cr, 42, 48, 2.6, 0, 2 * M_PI);
    cairo_arc(cr, 58, 48, 2.6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setRgb(cr, 0x8a2a2a);
    cairo_arc(cr, 50, 56, 8, M_PI * 0.2, M_PI * 0.8);
    cairo_stroke(cr);
}

// The news picture of the info notice: a banner that fills the notice's window.
void drawNews(cairo_t* cr, double w, double h) {
    linearV(cr, 0, h, {{0, 0x3a0a78}, {0.55, 0x8a2ad8}, {1, 0x2a0a48}});
    roundedPath(cr, 0, 0, w, h, 18);
    cairo_fill(cr);
    for (int i = 0; i < 18; ++i) {
        const double a = i * M_PI / 9;
        setRgb(cr, 0xffe27a, 0.10);
        cairo_move_to(cr, w / 2, h * 0.42);
        cairo_line_to(cr, w / 2 + std::cos(a) * w, h * 0.42 + std::sin(a) * w);
        cairo_line_to(cr, w / 2 + std::cos(a + 0.16) * w, h * 0.42 + std::sin(a + 0.16) * w);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    for (int i = 0; i < 7; ++i) {
        const double x = w * (0.14 + 0.12 * i), y = h * (i % 2 ? 0.72 : 0.78);
        drawItems(cr, coin(x, y, 22));
    }
    drawText(cr, "NEW SLOT", w / 2, h * 0.22, 46, 0xffe27a, 0x5a1a00, 4);
    drawText(cr, "Pirates' Cove is open!", w / 2, h * 0.44, 30, 0xffffff, 0x2a0a48, 3);
    drawText(cr, "Spin today for double stars", w / 2, h * 0.57, 22, 0xfff4d0, 0x2a0a48, 2, false);
}

}  // namespace

int castPictureCount() { return int(std::size(kFaces)); }

void drawCastPicture(cairo_t* cr, int index, double size) {
    drawFace(cr, kFaces[index % castPictureCount()], size);
}

void drawNewsPicture(cairo_t* cr, double w, double h) { drawNews(cr, w, h); }

}  // namespace artgen
