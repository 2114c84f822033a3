#include "Flatten.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/movie/MovieLeaves.h"

namespace artgen {

std::string flatten(Movie& m, const std::string& stem, int w, int h, const std::vector<Piece>& pieces) {
    // Shapes go through the game's renderer; texts are drawn with cairo's own
    // text calls (whose font caches the generator frees at exit), centred in
    // their boxes.
    auto holder = std::make_shared<vp::Sprite>();
    std::vector<std::pair<const TextDef*, Piece>> texts;
    for (const Piece& p : pieces) {
        const auto& symbol = m.data().symbols.at(p.symbol);
        if (symbol.kind == Symbol::Kind::Text) {
            texts.push_back({&symbol.text, p});
            continue;
        }
        auto object = vp::movie::makeShape(symbol.shape);
        object->setPosition(p.x, p.y);
        holder->addChild(object);
    }
    vp::BitmapData pixels(w, h, true, 0x00000000u);
    pixels.draw(*holder, {}, nullptr, nullptr, true);
    cairo_surface_t* drawn = vp::cairoSurfaceFor(*pixels.image());
    std::string id = m.bitmap(m.uid(stem), w, h, [&](cairo_t* cr) {
        cairo_set_source_surface(cr, drawn, 0, 0);
        cairo_paint(cr);
        for (const auto& [def, p] : texts)
            drawText(cr, def->text, p.x + def->width / 2, p.y + def->height / 2, def->size, def->color, 0, 0, def->bold);
    });
    cairo_surface_destroy(drawn);
    return id;
}

}  // namespace artgen
