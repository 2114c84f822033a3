// The bonus games of the Pirates, WildWest, CallOfWin, Gladiator, NewYear, Orcs
// and Jungle slots: each theme's row of the bonus skin and its own clips.
#include <cmath>
#include <string>
#include <vector>

#include "Art.h"
#include "Widgets.h"

namespace artgen {

namespace {

constexpr double kPanelW = 150;

TextStyle style(double size, std::uint32_t color, bool bold = true) { return bonusTextStyle(size, color, bold); }
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) { return mixColour(a, b, t); }

// Five root clips stem1_mc ... stem5_mc sharing one clip symbol.
void placeItems(Movie& m, const Clip& c, const std::string& stem) {
    for (int n = 1; n <= 5; ++n) m.root().add(c.id(), stem + std::to_string(n) + "_mc");
}

// A still item: one picture per frame (1 idle, 2 hover, 3 won, 4 lost), each
// frame stopped.
Clip& stillItem(Movie& m, const std::string& id, const std::vector<std::vector<std::string>>& frames) {
    auto& c = m.clip(id, int(frames.size()));
    for (int f = 1; f <= int(frames.size()); ++f) {
        for (const auto& s : frames[f - 1]) c.add(s, "", 0, 0, f, f);
        c.stop(f);
    }
    return c;
}

std::vector<ShapeItem> glowRing(double cx, double cy, double rx, double ry, std::uint32_t colour) {
    std::vector<ShapeItem> g{ellipse(cx - rx, cy - ry, 2 * rx, 2 * ry, radial(cx, cy, std::max(rx, ry), colour, colour, 0))};
    g.back().fill.stops[0].color.alpha = 0.65;
    return g;
}

std::vector<ShapeItem> coinPile(double x, double y) {
    std::vector<ShapeItem> c;
    const double at[][3] = {{x + 30, y + 40, 15}, {x + 62, y + 44, 15}, {x + 94, y + 40, 15}, {x + 46, y + 26, 14}, {x + 78, y + 26, 14}, {x + 62, y + 12, 13}};
    for (const auto& p : at)
        for (auto& it : coin(p[0], p[1], p[2])) c.push_back(it);
    return c;
}

// ---- Pirates: treasure chests on a beach, a ship sailing a dotted route.

constexpr double kPirateX0 = 105, kPirateDx = 175, kPirateY = 453;
constexpr double kRouteY = 335;
const double kRouteX[6] = {150, 290, 420, 550, 680, 810};  // start, then dots 1 to 5

std::vector<ShapeItem> chest(bool open, std::uint32_t inside) {
    const std::uint32_t wood = 0x7a4a1e, dark = 0x3a1e08, band = 0xd8a838;
    std::vector<ShapeItem> s{ellipse(4, 112, 142, 22, solid(0x000000, 0.35)),
                             outlined(rrect(10, 56, 130, 66, 6, vgrad(56, 122, wood, dark)), 3, 0x1e0e02)};
    s.push_back(rect(10, 70, 130, 8, solid(band)));
    s.push_back(rect(36, 56, 10, 66, solid(band)));
    s.push_back(rect(104, 56, 10, 66, solid(band)));
    if (!open) {
        s.push_back(outlined(poly({10, 58, 14, 30, 40, 14, 110, 14, 136, 30, 140, 58}, vgrad(14, 58, mix(wood, 0xffffff, 0.15), wood)), 3, 0x1e0e02));
        s.push_back(rect(36, 16, 10, 42, solid(band)));
        s.push_back(rect(104, 16, 10, 42, solid(band)));
        s.push_back(outlined(rrect(64, 48, 22, 26, 4, vgrad(48, 74, 0xffe27a, 0xa07010)), 2, 0x3a2000));
    } else {
        s.push_back(outlined(poly({14, 8, 136, 8, 140, 30, 10, 30}, vgrad(8, 30, mix(wood, 0xffffff, 0.15), wood)), 3, 0x1e0e02));
        s.push_back(rect(16, 30, 118, 28, solid(inside)));
    }
    return s;
}

void piratesItems(Movie& m, const Theme& t) {
    std::string closed = m.shape(chest(false, 0));
    std::string hover = m.shape(glowRing(75, 70, 90, 70, t.accent));
    std::vector<ShapeItem> gold = chest(true, 0x2a1404);
    for (auto& it : coinPile(13, 8)) gold.push_back(it);
    std::vector<ShapeItem> sparkle{star(40, 14, 10, 3, 4, solid(0xffffff, 0.9)), star(112, 20, 8, 2.5, 4, solid(0xffffff, 0.9))};
    gold.insert(gold.end(), sparkle.begin(), sparkle.end());
    std::string won = m.shape(gold);
    std::vector<ShapeItem> empty = chest(true, 0x140a02);
    // A skull in the empty chest.
    empty.push_back(circle(75, 36, 16, solid(0xf0ead8)));
    empty.push_back(rect(66, 44, 18, 12, solid(0xf0ead8)));
    empty.push_back(circle(69, 35, 4, solid(0x140a02)));
    empty.push_back(circle(81, 35, 4, solid(0x140a02)));
    std::string lost = m.shape(empty);
    auto& c = stillItem(m, "pirateChest", {{closed}, {hover, closed}, {hover, won}, {lost}});
    placeItems(m, c, "piratesBonusItem");
}

void piratesRoute(Movie& m, const Theme& t, Clip& skin) {
    auto& dot = m.clip("pirateRouteDot", 2);
    dot.add(m.shape({outlined(circle(0, 0, 13, solid(0x0a2a4a, 0.6)), 3, 0xf4e6c0)}), "", 0, 0, 1, 1);
    dot.add(m.shape({outlined(circle(0, 0, 15, radial(-4, -4, 15, 0xfff0a0, 0xd89a1a)), 3, 0x6a4200), star(0, 0, 9, 4, 5, solid(0xfff8e0))}), "", 0, 0, 2,
            2);
    dot.stop(1).stop(2);
    // The dashed route from the start to the fifth dot.
    std::vector<ShapeItem> dashes;
    for (double x = kRouteX[0]; x < kRouteX[5]; x += 22) dashes.push_back(rect(x, kRouteY - 2, 11, 4, solid(0xf4e6c0, 0.7)));
    dashes.push_back(outlined(circle(kRouteX[0], kRouteY, 8, solid(0xf4e6c0, 0.5)), 2, 0xf4e6c0));
    // The treasure island at the route's end.
    dashes.push_back(ellipse(kRouteX[5] + 24, kRouteY - 14, 120, 40, vgrad(kRouteY - 14, kRouteY + 26, 0xf0d890, 0xb08a40)));
    dashes.push_back(poly({kRouteX[5] + 84, kRouteY - 10, kRouteX[5] + 80, kRouteY - 70, kRouteX[5] + 88, kRouteY - 70, kRouteX[5] + 90, kRouteY - 10},
                          solid(0x6a4a1e)));
    dashes.push_back(ellipse(kRouteX[5] + 50, kRouteY - 86, 80, 26, solid(0x2a8a3a)));
    dashes.push_back(poly({kRouteX[5] + 70, kRouteY - 2, kRouteX[5] + 100, kRouteY + 10, kRouteX[5] + 74, kRouteY + 12, kRouteX[5] + 96, kRouteY - 4},
                          solid(0xd81a1a)));
    skin.add(m.shape(dashes));
    for (int n = 1; n <= 5; ++n) skin.add(dot.id(), "mcDot" + std::to_string(n), kRouteX[n], kRouteY);

    // The ship: frame 1 at the start; leg r sails from the place of dot r - 1
    // to dot r within its first half second and rests on frame 30 r.
    std::vector<ShapeItem> hull{ellipse(-54, 18, 108, 16, solid(0x0a2a4a, 0.5)),
                                outlined(poly({-52, 4, 52, 4, 40, 26, -40, 26}, vgrad(4, 26, 0x8a5a2a, 0x3a1e08)), 2, 0x1e0e02),
                                rect(-2, -64, 4, 68, solid(0x3a1e08)),
                                outlined(poly({-34, -56, 0, -60, 0, -4, -30, -8}, vgrad(-60, -4, 0xfff8e8, 0xd8ccb0)), 1.5, 0x6a5a40),
                                outlined(poly({4, -48, 36, -44, 32, -6, 4, -8}, vgrad(-48, -6, 0xfff8e8, 0xd8ccb0)), 1.5, 0x6a5a40),
                                poly({0, -64, 22, -70, 0, -76}, solid(0x101010)),
                                circle(-14, 14, 3, solid(0xffe27a)), circle(0, 14, 3, solid(0xffe27a)), circle(14, 14, 3, solid(0xffe27a))};
    std::string ship = m.shape(hull);
    auto& sc = m.clip("pirateShip", 5 * 30);
    sc.add(ship, "", kRouteX[0], kRouteY - 6, 1, 150);
    sc.animate(sc.lastInstance(), 1, 150, [](int f, Placement& p) {
        if (f == 1) {
            p.x = kRouteX[0];
            return;
        }
        const int leg = (f - 1) / 30 + 1;           // 1 to 5
        const int start = 30 * (leg - 1) + 1;
        const double k = std::min(1.0, (f - start) / 14.0);
        p.x = kRouteX[leg - 1] + (kRouteX[leg] - kRouteX[leg - 1]) * k;
        p.y = kRouteY - 6 - 6 * std::sin(k * M_PI);
        p.rotation = 4 * std::sin(k * 2 * M_PI);
    });
    for (int r = 1; r <= 5; ++r) sc.stop(30 * r);
    skin.add(sc.id(), "mcShip");
    (void)t;
}

BonusThemeArt pirates() {
    BonusThemeArt a;
    a.slotName = "slotpirates";
    a.hint = "OPEN A CHEST - EVERY PRIZE SAILS THE SHIP ON";
    for (int k = 0; k < 5; ++k) a.panels[k] = {kPirateX0 + kPirateDx * k, kPirateY + 140};
    a.drawBackdrop = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
        bg.push_back(rect(0, 250, 1024, 200, vgrad(250, 450, 0x1a6aa8, 0x0a3a6a)));
        for (int i = 0; i < 9; ++i) bg.push_back(ellipse(40 + i * 112, 262 + (i % 3) * 52, 60, 6, solid(0xffffff, 0.18)));
        bg.push_back(poly({0, 450, 1024, 450, 1024, 768, 0, 768}, vgrad(450, 768, 0xe8c880, 0x9a7a3a)));
    };
    a.beneathItems = piratesRoute;
    a.rootClips = piratesItems;
    return a;
}

// ---- WildWest: five wanted posters on a saloon wall, a revolver following the pointer.

constexpr double kPosterX[5] = {70, 255, 440, 625, 810};
constexpr double kPosterY = 300, kPosterW = 150, kPosterH = 200;

// One poster: its paper (a torn-edged shape, so that the corners are not part
// of the drawn item), a number tag, an outlaw's face and the reward money.
void wildWestItems(Movie& m, const Theme& t, Clip& skin) {
    auto& number = m.clip("wwNumber", 15);
    for (int n = 1; n <= 5; ++n) {
        number.add(m.shape({outlined(circle(18, 18, 17, solid(0x3a1e08)), 2, 0xe8c890)}), "", 0, 0, n, n);
        number.add(m.text(std::to_string(n), 36, 30, style(22, 0xf4e0b0)), "", 0, 3, n, n);
        number.add(m.shape({outlined(circle(18, 18, 19, solid(0xc81a1a)), 3, 0xffe27a)}), "", 0, 0, 10 + n, 10 + n);
        number.add(m.text(std::to_string(n), 36, 30, style(24, 0xffffff)), "", 0, 3, 10 + n, 10 + n);
    }
    for (int f = 1; f <= 15; ++f) number.stop(f);

    // Outlaws: hat, face, bandana or moustache, in a few looks.
    const std::uint32_t skins[] = {0xe8b888, 0xc89060, 0xf0c8a0, 0xa87048, 0xd8a070, 0xe0b090};
    const std::uint32_t hats[] = {0x3a2410, 0x1a1a1a, 0x6a4a2a, 0x4a2a18, 0x2a2a3a, 0x7a5a30};
    auto& face = m.clip("wwFace", 6);
    for (int f = 1; f <= 6; ++f) {
        std::vector<ShapeItem> s{circle(50, 58, 30, solid(skins[f - 1])), circle(40, 54, 3.5, solid(0x1a0a02)), circle(60, 54, 3.5, solid(0x1a0a02))};
        if (f % 2) s.push_back(poly({22, 64, 78, 64, 70, 88, 50, 94, 30, 88}, solid(f == 1 ? 0xc81a1a : 0x2a4aa8)));
        else s.push_back(poly({34, 70, 50, 66, 66, 70, 60, 76, 50, 72, 40, 76}, solid(0x2a1408)));
        s.push_back(ellipse(4, 30, 92, 16, solid(hats[f - 1])));
        s.push_back(rrect(24, 4, 52, 34, 10, solid(hats[f - 1])));
        s.push_back(rect(24, 28, 52, 6, solid(mix(hats[f - 1], 0xffffff, 0.3))));
        face.add(m.shape(s), "", 0, 0, f, f);
        face.stop(f);
    }

    auto& money = m.clip("wwMoney");
    std::vector<ShapeItem> bills{rrect(-4, -4, 128, 62, 8, radial(60, 27, 80, 0xfff6a0, 0xffd040, 0))};
    bills.push_back(outlined(rrect(8, 10, 104, 38, 4, vgrad(10, 48, 0x8ad878, 0x3a8a3a)), 2, 0x1a4a1a));
    bills.push_back(circle(60, 29, 12, solid(0xd8f0c8)));
    money.add(m.shape(bills));
    money.add(m.text("$", 30, 26, style(20, 0x1a4a1a)), "", 45, 16);
    for (auto& it : coin(20, 46, 12)) money.add(m.shape({it}));

    const std::vector<double> paper{6, 4, 40, 0, 80, 6, 118, 0, 146, 6, 150, 60, 144, 120, 150, 196, 110, 200, 70, 194, 30, 200, 2, 194, 6, 130, 0, 70};
    std::string sheet = m.shape({poly({10, 10, 146, 8, 154, 204, 12, 206}, solid(0x000000, 0.35)),
                                 outlined(poly(paper, vgrad(0, 200, 0xf4e2b8, 0xd8b880)), 2, 0x6a4a20)});
    std::string lit = m.shape({outlined(poly(paper, Fill{}), 6, t.accent, 0.9)});
    std::string wanted = m.text("WANTED", 140, 30, style(22, 0x3a1e08));
    std::string reward = m.text("REWARD", 140, 22, style(15, 0x6a3a10));
    for (int n = 1; n <= 5; ++n) {
        auto& item = m.clip("wwPoster" + std::to_string(n), 2);
        item.add(sheet);
        item.add(lit, "", 0, 0, 2, 2);
        item.add(wanted, "", 5, 8);
        item.add(face.id(), "face_mc", 25, 40);
        item.add(reward, "", 5, 146);
        item.add(money.id(), "money_mc", 15, 120);
        item.add(number.id(), "number_mc", 110, 160);
        item.stop(1).stop(2);
        skin.add(item.id(), "mcBonusItem" + std::to_string(n), kPosterX[n - 1], kPosterY);
    }

    // The revolver: frame 1 points left (the pointer is in the left half, the
    // gun to its right), frame 2 points right.
    auto gun = [&](bool left) {
        auto x = [&](double v) { return left ? v : 150 - v; };
        std::vector<double> barrel{x(0), 20, x(78), 20, x(78), 34, x(0), 34};
        std::vector<double> grip{x(96), 30, x(132), 30, x(150), 88, x(124), 96, x(104), 50};
        return m.shape({outlined(poly(barrel, vgrad(20, 34, 0xd8d8e0, 0x6a6a78)), 2, 0x1a1a22),
                        outlined(circle(x(92), 36, 20, vgrad(16, 56, 0xb8b8c8, 0x4a4a58)), 2, 0x1a1a22),
                        outlined(poly(grip, vgrad(30, 96, 0x8a4a1e, 0x3a1a08)), 2, 0x1a0a02),
                        poly({x(80), 16, x(120), 16, x(124), 30, x(80), 30}, solid(0x5a5a68))});
    };
    auto& weapon = m.clip("wwWeapon", 2);
    weapon.add(gun(true), "", 0, 0, 1, 1);
    weapon.add(gun(false), "", 0, 0, 2, 2);
    weapon.stop(1).stop(2);
    skin.add(weapon.id(), "weapon", 200, 560);
}

BonusThemeArt wildWest() {
    BonusThemeArt a;
    a.slotName = "slotwildwest";
    a.hint = "PICK AN OUTLAW TO CLAIM THE REWARD";
    for (int k = 0; k < 5; ++k) a.panels[k] = {kPosterX[k], kPosterY + kPosterH + 20};
    a.drawBackdrop = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
        // Saloon planks.
        for (int i = 0; i < 16; ++i)
            bg.push_back(rect(i * 64, 250, 62, 350, vgrad(250, 600, i % 2 ? 0x8a5a2a : 0x7a4a20, 0x4a2a10)));
        for (int i = 0; i < 16; ++i) bg.push_back(rect(i * 64 + 62, 250, 2, 350, solid(0x2a1408)));
    };
    a.beneathItems = wildWestItems;
    return a;
}

}  // namespace

const std::vector<BonusThemeArt>& bonusThemesB() {
    static const std::vector<BonusThemeArt> rows = {pirates(), wildWest()};
    return rows;
}

}  // namespace artgen
