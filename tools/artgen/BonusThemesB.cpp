// The bonus games of the Pirates, WildWest, CallOfWin, Gladiator, NewYear, Orcs
// and Jungle slots: each theme's row of the bonus skin and its own clips.
#include <cmath>
#include <string>
#include <vector>

#include "Art.h"
#include "Widgets.h"

namespace artgen {

namespace {

// Width that jungle() uses to centre a prize panel under its 80-wide lianas. The chests, posters
// and gates are laid out 150 wide themselves, so their themes pass the item's own x as the panel's
// x, and newYear() shifts its 140-wide presents by 5.
constexpr double kPanelW = 150;

// Text here is bold unless a caller passes false, so the calls below give just size and colour.
TextStyle style(double size, std::uint32_t color, bool bold = true) { return bonusTextStyle(size, color, bold); }
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) { return mixColour(a, b, t); }

// Five root clips stem1_mc ... stem5_mc sharing one clip symbol.
void placeItems(Movie& m, const Clip& c, const std::string& stem) {
    // No coordinates are given: the five instances differ by name alone and share one symbol, so
    // whatever is drawn for one item is drawn for the other four too. Themes whose items look
    // different from one another build their own clips instead.
    for (int n = 1; n <= 5; ++n) m.root().add(c.id(), stem + std::to_string(n) + "_mc");
}

// A still item: one picture per frame (1 idle, 2 hover, 3 won, 4 lost), each
// frame stopped.
Clip& stillItem(Movie& m, const std::string& id, const std::vector<std::vector<std::string>>& frames) {
    // The clip gets as many frames as the list has entries, so the length of the caller's list
    // decides which states exist. Each entry lists shape ids from back to front.
    auto& c = m.clip(id, int(frames.size()));
    for (int f = 1; f <= int(frames.size()); ++f) {
        // The range f to f keeps a picture on its own frame. A shape wanted in two states has to
        // be listed in both, as the chests do with their glow.
        for (const auto& s : frames[f - 1]) c.add(s, "", 0, 0, f, f);
        c.stop(f);
    }
    // The clip stays owned by the movie; the caller gets a reference, needed for its id when the
    // items are placed.
    return c;
}

// A soft ellipse centred on cx, cy whose gradient runs from the colour to fully transparent at the
// rim. The gradient's radius is the larger of rx and ry, so on a flattened ring the fade is cut
// off by the ellipse along the shorter axis.
std::vector<ShapeItem> glowRing(double cx, double cy, double rx, double ry, std::uint32_t colour) {
    std::vector<ShapeItem> g{ellipse(cx - rx, cy - ry, 2 * rx, 2 * ry, radial(cx, cy, std::max(rx, ry), colour, colour, 0))};
    // Softens the centre stop to 0.65; the outer stop was already given alpha 0 in the call above.
    g.back().fill.stops[0].color.alpha = 0.65;
    return g;
}

// Six coins in rows of three, two and one. The pile's middle lies 62 to the right of x, so callers
// pass the wanted centre minus 62: 13 gives 75, the middle of a 150-wide chest or gate, and -22
// gives 40, the middle of a liana.
std::vector<ShapeItem> coinPile(double x, double y) {
    std::vector<ShapeItem> c;
    // Each row is x, y and radius. The bottom row comes first so that the upper coins overlap it.
    const double at[][3] = {{x + 30, y + 40, 15}, {x + 62, y + 44, 15}, {x + 94, y + 40, 15}, {x + 46, y + 26, 14}, {x + 78, y + 26, 14}, {x + 62, y + 12, 13}};
    for (const auto& p : at)
        for (auto& it : coin(p[0], p[1], p[2])) c.push_back(it);
    return c;
}

// ---- Pirates: treasure chests on a beach, a ship sailing a dotted route.

constexpr double kPirateX0 = 105, kPirateDx = 175, kPirateY = 453;
// Height of the sailing route, shared by the dashes, the dots, the island and the ship, so
// changing it moves the whole route together.
constexpr double kRouteY = 335;
// Index n is the place of dot n and index 0 the start. The ship reads entries leg - 1 and leg, so
// with five legs the array needs all six entries, in sailing order.
const double kRouteX[6] = {150, 290, 420, 550, 680, 810};  // start, then dots 1 to 5

// Both states share one body and differ from y 58 upward, so swapping frames does not make the box
// jump. The inside colour matters for the open chest alone; callers pass 0 for a closed one.
// orcsItems() uses the same drawing, so a change here shows in two themes.
std::vector<ShapeItem> chest(bool open, std::uint32_t inside) {
    const std::uint32_t wood = 0x7a4a1e, dark = 0x3a1e08, band = 0xd8a838;
    std::vector<ShapeItem> s{ellipse(4, 112, 142, 22, solid(0x000000, 0.35)),
                             outlined(rrect(10, 56, 130, 66, 6, vgrad(56, 122, wood, dark)), 3, 0x1e0e02)};
    // Metal bands. The closed lid repeats the two upright ones at the same x, 36 and 104, so that
    // they seem to run on over the lid.
    s.push_back(rect(10, 70, 130, 8, solid(band)));
    s.push_back(rect(36, 56, 10, 66, solid(band)));
    s.push_back(rect(104, 56, 10, 66, solid(band)));
    if (!open) {
        s.push_back(outlined(poly({10, 58, 14, 30, 40, 14, 110, 14, 136, 30, 140, 58}, vgrad(14, 58, mix(wood, 0xffffff, 0.15), wood)), 3, 0x1e0e02));
        s.push_back(rect(36, 16, 10, 42, solid(band)));
        s.push_back(rect(104, 16, 10, 42, solid(band)));
        s.push_back(outlined(rrect(64, 48, 22, 26, 4, vgrad(48, 74, 0xffe27a, 0xa07010)), 2, 0x3a2000));
    } else {
        // The open lid is a shallow strip tipped back, and the inside fills the gap from its lower
        // edge at y 30 down to the body at about 58. Callers append the contents afterwards, which
        // puts them in front of the lid and the body.
        s.push_back(outlined(poly({14, 8, 136, 8, 140, 30, 10, 30}, vgrad(8, 30, mix(wood, 0xffffff, 0.15), wood)), 3, 0x1e0e02));
        s.push_back(rect(16, 30, 118, 28, solid(inside)));
    }
    return s;
}

void piratesItems(Movie& m, const Theme& t) {
    // The closed chest serves both the idle and the hover frame, so it is made into a shape once
    // and its id reused.
    std::string closed = m.shape(chest(false, 0));
    std::string hover = m.shape(glowRing(75, 70, 90, 70, t.accent));
    std::vector<ShapeItem> gold = chest(true, 0x2a1404);
    // Appended after the chest, so the coins are painted over the dark inside.
    for (auto& it : coinPile(13, 8)) gold.push_back(it);
    std::vector<ShapeItem> sparkle{star(40, 14, 10, 3, 4, solid(0xffffff, 0.9)), star(112, 20, 8, 2.5, 4, solid(0xffffff, 0.9))};
    gold.insert(gold.end(), sparkle.begin(), sparkle.end());
    std::string won = m.shape(gold);
    std::vector<ShapeItem> empty = chest(true, 0x140a02);
    // A skull in the empty chest.
    empty.push_back(circle(75, 36, 16, solid(0xf0ead8)));
    empty.push_back(rect(66, 44, 18, 12, solid(0xf0ead8)));
    // The eye sockets repeat the inside colour passed to chest() above, so they look like holes
    // through the skull. Change the two together.
    empty.push_back(circle(69, 35, 4, solid(0x140a02)));
    empty.push_back(circle(81, 35, 4, solid(0x140a02)));
    std::string lost = m.shape(empty);
    // The glow is listed before the chest in frames 2 and 3 so that it lies behind it; the losing
    // frame has none.
    auto& c = stillItem(m, "pirateChest", {{closed}, {hover, closed}, {hover, won}, {lost}});
    placeItems(m, c, "piratesBonusItem");
}

// Draws the route into the skin from back to front: dashes and island, then the five dots, then
// the ship, which therefore passes over the dots.
void piratesRoute(Movie& m, const Theme& t, Clip& skin) {
    // Frame 1 is an empty ring, frame 2 a gold disc with a star. Both are drawn around the origin,
    // so an instance is placed straight at its route point.
    auto& dot = m.clip("pirateRouteDot", 2);
    dot.add(m.shape({outlined(circle(0, 0, 13, solid(0x0a2a4a, 0.6)), 3, 0xf4e6c0)}), "", 0, 0, 1, 1);
    dot.add(m.shape({outlined(circle(0, 0, 15, radial(-4, -4, 15, 0xfff0a0, 0xd89a1a)), 3, 0x6a4200), star(0, 0, 9, 4, 5, solid(0xfff8e0))}), "", 0, 0, 2,
            2);
    // Without a stop on both frames the dot would flicker between its two states.
    dot.stop(1).stop(2);
    // The dashed route from the start to the fifth dot.
    std::vector<ShapeItem> dashes;
    // Dashes of 11 with gaps of 11. From 150 to 810 the loop makes 30 of them; the last starts at
    // 788 and ends at 799, just short of the fifth dot's centre.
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
    // Dot n sits at kRouteX[n]; index 0 is skipped because the start has its own faint circle in
    // the dashes shape.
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
    // Five legs of 30 frames, 150 in all. The length, the leg arithmetic in the callback and the
    // stops below all rest on 30 frames a leg and have to change together.
    auto& sc = m.clip("pirateShip", 5 * 30);
    sc.add(ship, "", kRouteX[0], kRouteY - 6, 1, 150);
    sc.animate(sc.lastInstance(), 1, 150, [](int f, Placement& p) {
        if (f == 1) {
            p.x = kRouteX[0];
            return;
        }
        // Integer division groups the frames: 1 to 30 are leg 1, 31 to 60 leg 2. Frame 38 gives
        // leg 2 and start 31, so k is 7/14 = 0.5 and x is halfway from 290 to 420, which is 355.
        const int leg = (f - 1) / 30 + 1;           // 1 to 5
        const int start = 30 * (leg - 1) + 1;
        // Reaches 1 on the leg's fifteenth frame and is held there, so the ship waits at the dot
        // for the rest of the leg. As k starts again at 0 from the previous dot, consecutive legs
        // join without a jump.
        const double k = std::min(1.0, (f - start) / 14.0);
        p.x = kRouteX[leg - 1] + (kRouteX[leg] - kRouteX[leg - 1]) * k;
        // One hop of 6 units per leg, back to the resting height at k = 1. The rotation runs
        // through a full sine wave, so the ship rocks both ways and is level again on arrival.
        p.y = kRouteY - 6 - 6 * std::sin(k * M_PI);
        p.rotation = 4 * std::sin(k * 2 * M_PI);
    });
    // Stops on 30, 60, 90, 120 and 150. Playing on from one stop sails exactly one leg.
    for (int r = 1; r <= 5; ++r) sc.stop(30 * r);
    // Added without an offset, because the callback already works in the skin's own route
    // coordinates.
    skin.add(sc.id(), "mcShip");
    (void)t;
}

BonusThemeArt pirates() {
    BonusThemeArt a;
    a.slotName = "slotpirates";
    a.hint = "OPEN A CHEST - EVERY PRIZE SAILS THE SHIP ON";
    // Panels share the chests' spacing: x runs 105, 280, 455, 630, 805 and y is 593, which is 140
    // below the top of the chests.
    for (int k = 0; k < 5; ++k) a.panels[k] = {kPirateX0 + kPirateDx * k, kPirateY + 140};
    a.drawBackdrop = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
        bg.push_back(rect(0, 250, 1024, 200, vgrad(250, 450, 0x1a6aa8, 0x0a3a6a)));
        for (int i = 0; i < 9; ++i) bg.push_back(ellipse(40 + i * 112, 262 + (i % 3) * 52, 60, 6, solid(0xffffff, 0.18)));
        bg.push_back(poly({0, 450, 1024, 450, 1024, 768, 0, 768}, vgrad(450, 768, 0xe8c880, 0x9a7a3a)));
    };
    // The two hooks have different targets: piratesRoute receives the skin clip and draws into it,
    // while piratesItems adds the clickable chests to the movie's root. Nothing is drawn until the
    // hooks are called.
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
    // Two looks of the same tag: frames 1 to 5 are the plain numbers, 11 to 15 the lit ones.
    // Number 3, for instance, is on frames 3 and 13. Frames 6 to 10 hold no picture.
    auto& number = m.clip("wwNumber", 15);
    for (int n = 1; n <= 5; ++n) {
        number.add(m.shape({outlined(circle(18, 18, 17, solid(0x3a1e08)), 2, 0xe8c890)}), "", 0, 0, n, n);
        number.add(m.text(std::to_string(n), 36, 30, style(22, 0xf4e0b0)), "", 0, 3, n, n);
        number.add(m.shape({outlined(circle(18, 18, 19, solid(0xc81a1a)), 3, 0xffe27a)}), "", 0, 0, 10 + n, 10 + n);
        number.add(m.text(std::to_string(n), 36, 30, style(24, 0xffffff)), "", 0, 3, 10 + n, 10 + n);
    }
    // The stops cover the empty frames as well, so the tag stays on whichever frame it is sent to.
    for (int f = 1; f <= 15; ++f) number.stop(f);

    // Outlaws: hat, face, bandana or moustache, in a few looks.
    const std::uint32_t skins[] = {0xe8b888, 0xc89060, 0xf0c8a0, 0xa87048, 0xd8a070, 0xe0b090};
    // Both colour tables are indexed by frame number minus one, so they need one entry for each of
    // the six faces.
    const std::uint32_t hats[] = {0x3a2410, 0x1a1a1a, 0x6a4a2a, 0x4a2a18, 0x2a2a3a, 0x7a5a30};
    auto& face = m.clip("wwFace", 6);
    for (int f = 1; f <= 6; ++f) {
        std::vector<ShapeItem> s{circle(50, 58, 30, solid(skins[f - 1])), circle(40, 54, 3.5, solid(0x1a0a02)), circle(60, 54, 3.5, solid(0x1a0a02))};
        // Odd frames get a bandana, red on frame 1 and blue on 3 and 5; even frames get a
        // moustache. The hat is added later so that it covers the top of the head.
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
    // coin() returns several pieces. Adding them one by one in order keeps their stacking and lays
    // the coin over the bills.
    for (auto& it : coin(20, 46, 12)) money.add(m.shape({it}));

    // Flat list of x, y pairs going once round the sheet. The paper and its hover outline both use
    // it, so the highlight follows the torn edge exactly.
    const std::vector<double> paper{6, 4, 40, 0, 80, 6, 118, 0, 146, 6, 150, 60, 144, 120, 150, 196, 110, 200, 70, 194, 30, 200, 2, 194, 6, 130, 0, 70};
    std::string sheet = m.shape({poly({10, 10, 146, 8, 154, 204, 12, 206}, solid(0x000000, 0.35)),
                                 outlined(poly(paper, vgrad(0, 200, 0xf4e2b8, 0xd8b880)), 2, 0x6a4a20)});
    // An empty Fill leaves just the outline, so the sheet underneath still shows.
    std::string lit = m.shape({outlined(poly(paper, Fill{}), 6, t.accent, 0.9)});
    std::string wanted = m.text("WANTED", 140, 30, style(22, 0x3a1e08));
    std::string reward = m.text("REWARD", 140, 22, style(15, 0x6a3a10));
    for (int n = 1; n <= 5; ++n) {
        // Each poster is a clip of its own, yet they all reuse the shapes and the face, money and
        // number clips made above. The references to those clips are still read here after further
        // m.clip() calls, so the movie has to keep clips at fixed addresses as it grows.
        auto& item = m.clip("wwPoster" + std::to_string(n), 2);
        item.add(sheet);
        // Present on frame 2 alone. It comes before the texts and the face, so these stay on top
        // of the outline.
        item.add(lit, "", 0, 0, 2, 2);
        item.add(wanted, "", 5, 8);
        // The face, money and number parts are named so that they can be found inside a poster and
        // set to a frame apart from the poster's own two states.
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
        // Mirrors a point within the gun's 150 width: the muzzle at 0 moves to 150 and the drum at
        // 92 to 58. Both directions thus come from one set of points and occupy the same box.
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
    // The posters are 150 wide like the panels, so the x is taken over unchanged; y is 300 + 200 +
    // 20 = 520.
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

// ---- CallOfWin: a field map with nine targets, five medals and a radio message.

constexpr double kCowPanelX = 490, kCowPanelY = 205;

// Rings shrink by fixed shares of r and are painted from large to small, so the order of the list
// matters. The disc fills the box from 0 to 2r, while the cross hairs stick out 6 on each side.
std::vector<ShapeItem> target(double r, std::uint32_t ring, std::uint32_t centre) {
    return {circle(r, r, r, solid(0xf1f3ea)), circle(r, r, r * 0.78, solid(ring)), circle(r, r, r * 0.56, solid(0xf1f3ea)),
            circle(r, r, r * 0.34, solid(ring)), circle(r, r, r * 0.14, solid(centre)),
            rect(r - 1.5, -6, 3, 2 * r + 12, solid(0x1b2430, 0.8)), rect(-6, r - 1.5, 2 * r + 12, 3, solid(0x1b2430, 0.8))};
}

void callOfWinPanel(Movie& m, const Theme& t) {
    // Buttons: a sandbag emplacement with a target on it (`itemActive`), an
    // empty emplacement with a bullet hole once used.
    std::string base = m.shape({rrect(0, 0, 120, 96, 14, vgrad(0, 96, 0x5a6232, 0x2d331a)),
                                outlined(rrect(4, 4, 112, 88, 12, Fill{}), 3, 0x8d9a5b, 0.9),
                                ellipse(18, 70, 84, 18, solid(0x000000, 0.35))});
    std::string used = m.shape({circle(60, 46, 20, solid(0x1b2430, 0.7)), circle(60, 46, 8, solid(0x000000)),
                                star(60, 46, 26, 10, 8, solid(0x000000, 0.35))});
    auto& active = m.clip("cowTarget");
    // With radius 34 at offset 26, 12 the target is centred on 60, 46, the same point as the
    // bullet hole.
    active.add(m.shape(target(34, t.accent, 0xd81a1a)), "", 26, 12);
    std::string over = m.shape({outlined(rrect(-3, -3, 126, 102, 16, Fill{}), 4, 0xffe27a)});
    auto& button = m.clip("cowButton");
    button.add(base);
    // The hole is there from the start, hidden by the target: its star reaches 26 from the centre
    // and the target 34. Hiding `itemActive` is enough to show the button as used, but a larger
    // hole would peep out around the target.
    button.add(used);
    button.add(active.id(), "itemActive");
    // The hover frame starts fully transparent and lies above the target; raising its alpha makes
    // it appear.
    button.add(over, "btnOver").alpha = 0;

    // Indicators: a dim medal, and a lit gold star medal.
    auto& indicator = m.clip("cowIndicator");
    auto& off = m.clip("cowMedalOff");
    off.add(m.shape({outlined(circle(26, 26, 24, solid(0x2d331a)), 3, 0x6a7040), star(26, 26, 14, 6, 5, solid(0x4a5030))}));
    auto& on = m.clip("cowMedalOn");
    on.add(m.shape({circle(26, 26, 34, radial(26, 26, 34, 0xfff0a0, 0xffc030, 0)), outlined(circle(26, 26, 24, radial(20, 18, 26, 0xfff2a0, 0xc88a10)), 3, 0x6a4200),
                    star(26, 26, 15, 6.5, 5, solid(0xfffbe8))}));
    // Both medals are placed in the same spot with the lit one on top, where its larger disc and
    // glow cover the dim one. Visibility of the named parts, not a frame number, tells the two
    // states apart.
    indicator.add(off.id(), "itemOff");
    indicator.add(on.id(), "itemOn");

    // The radio message: frame 1 the call to pick, 2 a hit, 3 the mission won, 4 a miss.
    auto& message = m.clip("cowMessage", 4);
    // Lines and colours are both indexed by frame number minus one, so a new message needs an
    // entry in each table and a longer clip.
    const char* lines[4][2] = {{"CHOOSE", "A TARGET!"}, {"TARGET HIT!", "PICK AGAIN"}, {"MISSION", "COMPLETE!"}, {"MISSED!", "MISSION OVER"}};
    const std::uint32_t colours[4] = {0xffe27a, 0x8aff6a, 0xffd040, 0xff6a5a};
    for (int f = 1; f <= 4; ++f) {
        message.add(m.shape(panel(0, 0, 360, 150, 18, 0x121a10, colours[f - 1])), "", 0, 0, f, f);
        message.add(m.text(lines[f - 1][0], 340, 50, style(36, colours[f - 1])), "", 10, 22, f, f);
        message.add(m.text(lines[f - 1][1], 340, 44, style(28, 0xf1f3ea)), "", 10, 82, f, f);
        message.stop(f);
    }

    auto& set = m.clip("cowElements");
    // The map board behind the grid.
    set.add(m.shape({rrect(-14, -14, 420, 340, 20, vgrad(-14, 326, 0x8d9a5b, 0x4a5230)),
                     outlined(rrect(-14, -14, 420, 340, 20, Fill{}), 4, 0x2d331a)}));
    // Fills the grid row by row: b = 5 becomes mcButton6 in column 2, row 1, at 264, 104. The
    // pitch of 132 by 104 leaves gaps of 12 and 8 between the 120 by 96 buttons. b / 3 has to
    // remain an integer division.
    for (int b = 0; b < 9; ++b) set.add(button.id(), "mcButton" + std::to_string(b + 1), (b % 3) * 132.0, (b / 3) * 104.0);
    // Negative x puts the medals and the message to the left of the grid, whose first button is
    // the origin of the set. Moving the set therefore moves all of it together.
    for (int n = 0; n < 5; ++n) set.add(indicator.id(), "mcIndicator" + std::to_string(n + 1), -410 + n * 72.0, 210);
    set.add(message.id(), "mcMessage", -420, 20);
    m.root().add(set.id(), "callWinBonusElementsSet_mc");
}

BonusThemeArt callOfWin() {
    BonusThemeArt a;
    a.slotName = "slotcallofwin";
    // This theme has no row of prize panels, so no panel positions are filled in. Its messages
    // come from the clip made in callOfWinPanel().
    a.hasPanels = false;
    a.drawBackdrop = [](Movie&, const Theme& t, std::vector<ShapeItem>& bg) {
        // Camouflage blots over the field.
        const double blots[][4] = {{60, 300, 180, 90}, {300, 520, 220, 110}, {700, 560, 260, 120}, {820, 220, 160, 80}, {120, 600, 140, 70}};
        for (const auto& b : blots) bg.push_back(ellipse(b[0], b[1], b[2], b[3], solid(mix(t.ground, 0x000000, 0.25), 0.6)));
    };
    a.rootClips = callOfWinPanel;
    return a;
}

// ---- Gladiator: five portcullis gates in the arena wall.

constexpr double kGateX0 = 84, kGateDx = 172, kGateY = 150, kGateW = 150, kGateH = 220;

// Builds one gate, shared by the five items. Frames 1 and 2 are idle and hover, 5 to 29 the win
// and 30 to 55 the loss. The layers go from back to front: contents, dark shade, hover outline,
// then the masked bars.
void gladiatorItems(Movie& m, const Theme& t) {
    // The gate: bars over the dark den; a win lifts them on gold, a loss on a lion.
    std::string den = m.shape({rect(10, 10, kGateW - 20, kGateH - 10, vgrad(10, kGateH, 0x1a0e08, 0x000000))});
    // The function is called on the spot, so the item list can be put together with a loop and
    // still be passed as one argument.
    std::string gold = m.shape([] {
        std::vector<ShapeItem> g{rect(10, 10, kGateW - 20, kGateH - 10, radial(kGateW / 2, 150, 120, 0xfff2a0, 0x6a3a08))};
        for (auto& it : coinPile(13, 150)) g.push_back(it);
        return g;
    }());
    std::string lion = m.shape({rect(10, 10, kGateW - 20, kGateH - 10, vgrad(10, kGateH, 0x2a0a04, 0x000000)),
                                circle(kGateW / 2, 120, 48, solid(0x8a4a10)), circle(kGateW / 2, 126, 30, solid(0xd89a40)),
                                circle(kGateW / 2 - 11, 118, 5, solid(0xffe020)), circle(kGateW / 2 + 11, 118, 5, solid(0xffe020)),
                                poly({kGateW / 2 - 8, 134, kGateW / 2 + 8, 134, kGateW / 2, 142}, solid(0x2a0a04))});
    std::vector<ShapeItem> barItems;
    for (int i = 0; i < 6; ++i) barItems.push_back(outlined(rect(16 + i * 22, 10, 8, kGateH - 14, vgrad(10, kGateH, 0x8a8a96, 0x3a3a44)), 1, 0x101014));
    for (double y : {40.0, 110.0, 180.0}) barItems.push_back(outlined(rect(10, y, kGateW - 20, 8, vgrad(y, y + 8, 0x9a9aa6, 0x44444e)), 1, 0x101014));
    // Spikes under the upright bars: they use the same 22 pitch and the bar's 8 width, with the
    // tip in the middle at 20 + 22i.
    for (int i = 0; i < 6; ++i) barItems.push_back(poly({16.0 + i * 22, kGateH - 4, 24.0 + i * 22, kGateH - 4, 20.0 + i * 22, kGateH + 8}, solid(0x6a6a76)));
    std::string bars = m.shape(barItems);
    std::string glow = m.shape({outlined(rect(6, 6, kGateW - 12, kGateH - 2, Fill{}), 6, t.accent, 0.9)});

    auto& gate = m.clip("gladiatorGate", 55);
    gate.add(den, "", 0, 0, 1, 4);
    gate.add(gold, "", 0, 0, 5, 29);
    gate.add(lion, "", 0, 0, 30, 55);
    // A second den over the gold or the lion. As it fades, the contents appear gradually rather
    // than at once on frame 5 or 30.
    gate.add(den, "", 0, 0, 1, 55).alpha = 1;  // the den's shade, lifted with the bars
    gate.animate(gate.lastInstance(), 5, 55, [](int f, Placement& p) {
        // Win and loss run the same motion from their own first frame. On frame 30 the start
        // switches to 30, so the shade is back at alpha 1 and fades out by frame 38; in the win it
        // is gone by frame 13.
        const int start = f < 30 ? 5 : 30;
        p.alpha = 1 - std::min(1.0, (f - start) / 8.0);
    });
    gate.add(glow, "", 0, 0, 2, 2);
    // The bars rise behind the arch's opening only.
    gate.add(m.shape({rect(0, 0, kGateW, kGateH + 12, solid(0xffffff))}), "", 0, 0, 1, 55);
    // Has to be read right after the opening is added, since lastInstance() refers to the latest
    // placement; the next add would change its answer.
    const std::uint32_t opening = gate.lastInstance();
    gate.add(bars, "", 0, 0, 1, 55).mask = opening;
    gate.animate(gate.lastInstance(), 5, 55, [opening](int f, Placement& p) {
        // The mask is set again inside the callback so that the moving frames keep the bars
        // clipped to the opening.
        p.mask = opening;
        const int start = f < 30 ? 5 : 30;
        // The lift is 220 - 40 = 180 over 12 frames: -90 on frame 11 and -180 from frame 17 on.
        // The 40 held back leaves the lower ends of the bars showing at the top of the opening.
        p.y = -std::min(1.0, (f - start) / 12.0) * (kGateH - 40);
    });
    // Frame 29 is the end of the win; without its stop the clip would run on into the loss.
    gate.stop(1).stop(2).stop(29).stop(55);

    // The chains at both sides: drawn links that run upward with the gate.
    std::vector<ShapeItem> linkItems;
    for (int i = 0; i < 12; ++i) {
        linkItems.push_back(outlined(ellipse(0, i * 18.0, 10, 16, Fill{}), 3, 0xb8b8c4));
        linkItems.push_back(outlined(ellipse(kGateW + 2, i * 18.0, 10, 16, Fill{}), 3, 0xb8b8c4));
    }
    std::string links = m.shape(linkItems);
    std::string linksLit = m.shape([&] {
        std::vector<ShapeItem> l = linkItems;
        // Recolours the outlines of a copy, so the lit links have exactly the shape and place of
        // the plain ones.
        for (auto& it : l) it.line.color = {0xffe27a, 1};
        return l;
    }());
    auto& chain = m.clip("gladiatorChain", 30);
    chain.add(links, "", -6, -6, 1, 1);
    chain.add(linksLit, "", -6, -6, 2, 4);
    chain.add(links, "", -6, -6, 5, 30);
    // The links are 18 apart, so wrapping the shift at 18 makes the scroll look endless. At 3
    // units a frame it repeats every 6 frames: frame 10 is 15 up, and frame 11 is back at the
    // start, where the next link has taken the place of the last.
    chain.animate(chain.lastInstance(), 5, 30, [](int f, Placement& p) { p.y = -6 - std::fmod((f - 5) * 3.0, 18.0); });
    chain.stop(1).stop(2).stop(30);

    auto& item = m.clip("gladiatorItem");
    // The stone arch round the gate.
    item.add(m.shape({outlined(rrect(-10, -16, kGateW + 20, kGateH + 26, 30, vgrad(-16, kGateH + 10, 0x9a8a70, 0x5a4a34)), 3, 0x2a2016),
                      rect(0, 0, kGateW, kGateH + 4, solid(0x000000))}));
    item.add(gate.id(), "mcGate");
    item.add(chain.id(), "mcChain");
    placeItems(m, item, "gladiatorBonusItem");
}

BonusThemeArt gladiator() {
    BonusThemeArt a;
    a.slotName = "slotgladiator";
    // No hint is set here; the prompt is drawn by beneathItems further down, at y 540.
    a.hint = "";
    for (int k = 0; k < 5; ++k) a.panels[k] = {kGateX0 + kGateDx * k, kGateY + kGateH + 40};
    a.drawBackdrop = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
        // The arena wall's stone courses.
        bg.push_back(rect(0, 120, 1024, 300, vgrad(120, 420, 0x8a7458, 0x5a4632)));
        for (int row = 0; row < 6; ++row)
            for (int i = 0; i < 14; ++i)
                bg.push_back(outlined(rect(i * 80.0 - (row % 2) * 40, 120 + row * 50.0, 80, 50, Fill{}), 2, 0x3a2c1e, 0.6));
        bg.push_back(rect(0, 420, 1024, 180, vgrad(420, 600, 0xd8b878, 0xa08048)));
    };
    a.beneathItems = [](Movie& m, const Theme&, Clip& skin) {
        // A text box 800 wide at x 112 is centred on the 1024 stage, since (1024 - 800) / 2 = 112.
        skin.add(m.text("CHOOSE A GATE - WHAT WAITS BEHIND IT?", 800, 34, style(22, 0xfff4e2)), "", 112, 540);
    };
    a.rootClips = gladiatorItems;
    return a;
}

// ---- NewYear: presents under the tree in an arch, gifts counted at the top.

const double kNyAt[5][2] = {{100, 495}, {260, 461}, {435, 446}, {612, 461}, {779, 504}};

// The box from y 50 down is the same in both states. Open, the lid leans to the left and the bow
// is gone, leaving the space above the box free for a toy.
std::vector<ShapeItem> present(std::uint32_t paper, std::uint32_t ribbon, bool open) {
    std::vector<ShapeItem> p{ellipse(4, 118, 132, 18, solid(0x000000, 0.3)),
                             outlined(rect(14, 50, 112, 76, vgrad(50, 126, paper, mix(paper, 0x000000, 0.35))), 2, 0x1a1a2a),
                             rect(62, 50, 16, 76, solid(ribbon))};
    if (open) {
        p.push_back(outlined(poly({6, 30, 64, 8, 70, 30, 12, 52}, vgrad(8, 52, paper, mix(paper, 0x000000, 0.3))), 2, 0x1a1a2a));
    } else {
        p.push_back(outlined(rect(8, 36, 124, 20, vgrad(36, 56, mix(paper, 0xffffff, 0.2), paper)), 2, 0x1a1a2a));
        p.push_back(rect(62, 36, 16, 20, solid(ribbon)));
        p.push_back(ellipse(42, 16, 28, 22, solid(ribbon)));
        p.push_back(ellipse(70, 16, 28, 22, solid(ribbon)));
        p.push_back(circle(70, 32, 7, solid(mix(ribbon, 0x000000, 0.2))));
    }
    return p;
}

void newYearItems(Movie& m, const Theme& t) {
    const std::uint32_t papers[5] = {0xe8313a, 0x2a8a4a, 0x2a5ad8, 0xd8a020, 0x9a3ad8};
    std::string hover = m.shape(glowRing(70, 70, 86, 76, 0xfff6c0));
    // A toy rising from the opened box in each round: a star, a bell, a bauble, a candy and the golden crown.
    std::vector<std::vector<ShapeItem>> toys{
        {star(70, 20, 26, 11, 5, vgrad(-6, 46, 0xfff6a0, 0xffb020))},
        {poly({52, 38, 56, 8, 70, 0, 84, 8, 88, 38}, vgrad(0, 38, 0xffe27a, 0xc08a10)), circle(70, 40, 6, solid(0xa07010))},
        {circle(70, 20, 24, radial(62, 12, 26, 0xffffff, 0xe8313a)), rect(64, -8, 12, 8, solid(0xd8d8e0))},
        {outlined(poly({60, 44, 60, 8, 66, 0, 78, 0, 84, 10, 76, 14, 70, 8, 68, 44}, solid(0xffffff)), 3, 0xe8313a)},
        {poly({40, 40, 44, 6, 58, 24, 70, 0, 82, 24, 96, 6, 100, 40}, vgrad(0, 40, 0xfff6a0, 0xd89a10)), circle(70, 26, 5, solid(0xe8313a))},
    };
    // A grey box instead of the present's own paper, so a single losing picture serves all five
    // presents.
    std::string lost = m.shape([&] {
        auto p = present(0x6a6a7a, 0x3a3a4a, true);
        p.push_back(ellipse(40, 40, 60, 20, solid(0x1a1a1a)));  // a lump of coal
        return p;
    }());
    // Each present needs its own clip because of its paper colour. Frames: 1 idle, 2 hover, 3 to 7
    // the win in rounds 1 to 5, 8 the loss.
    for (int n = 1; n <= 5; ++n) {
        std::string closed = m.shape(present(papers[n - 1], 0xffe27a, false));
        std::vector<std::string> frames;
        auto& c = m.clip("nyPresent" + std::to_string(n), 8);
        c.add(closed, "", 0, 0, 1, 1);
        c.add(hover, "", 0, 0, 2, 2);
        c.add(closed, "", 0, 0, 2, 2);
        for (int r = 1; r <= 5; ++r) {
            auto items = present(papers[n - 1], 0xffe27a, true);
            // Inserted at the front of the list so that the glow lies behind the box, while the
            // toy is appended and ends up in front.
            for (auto& it : glowRing(70, 30, 60, 40, 0xfff6c0)) items.insert(items.begin(), it);
            for (auto& it : toys[r - 1]) items.push_back(it);
            // Round r is on frame r + 2, so a win in round 3 shows the bauble on frame 5.
            c.add(m.shape(items), "", 0, 0, r + 2, r + 2);
        }
        c.add(lost, "", 0, 0, 8, 8);
        for (int f = 1; f <= 8; ++f) c.stop(f);
        m.root().add(c.id(), "nyBonusItem" + std::to_string(n) + "_mc");
    }
    (void)t;
}

BonusThemeArt newYear() {
    BonusThemeArt a;
    a.slotName = "slotnewyear";
    a.hint = "OPEN A PRESENT - FIVE GIFTS TO COLLECT";
    // The present is 140 wide, so moving the panel 5 to the left centres it on the 150-wide
    // layout.
    for (int k = 0; k < 5; ++k) a.panels[k] = {kNyAt[k][0] - 5, kNyAt[k][1] + 140};
    a.drawBackdrop = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
        // A tree with lights behind the arch of presents, snow falling.
        bg.push_back(poly({512, 250, 660, 470, 590, 470, 700, 600, 324, 600, 434, 470, 364, 470}, vgrad(250, 600, 0x2a8a4a, 0x0a4a22)));
        bg.push_back(star(512, 250, 26, 11, 5, solid(0xffe27a)));
        const std::uint32_t lights[4] = {0xe8313a, 0xffe27a, 0x4ab8ff, 0xffffff};
        // The multiplier and the remainder scatter the lights over x 400 to 630 without a random
        // generator, so the picture comes out the same on each run.
        for (int i = 0; i < 18; ++i) bg.push_back(circle(400 + std::fmod(i * 67.0, 230), 320 + (i % 6) * 45.0, 5, solid(lights[i % 4])));
        // Snowflakes spread evenly (a low-discrepancy sequence).
        for (int i = 1; i <= 70; ++i)
            bg.push_back(circle(std::fmod(i * 0.6180339 * 1024, 1024), std::fmod(i * 0.7548777 * 560, 560) + 20, 1.5 + (i % 3), solid(0xffffff, 0.7)));
        bg.push_back(ellipse(-100, 560, 1224, 140, solid(0xeef4ff)));
    };
    a.beneathItems = [](Movie& m, const Theme&, Clip& skin) {
        auto& gift = m.clip("nyGiftMarker", 2);
        // Scales the width alone; the height is scaled on the outer instance below. The two
        // multiply to an even 0.36 in both directions, so changing one without the other would
        // distort the marker.
        gift.add(m.shape(present(0x4a5a78, 0x8a9ab8, false)), "", 0, 0, 1, 1).scaleX = 0.36;
        gift.add(m.shape(present(0xe8313a, 0xffe27a, false)), "", 0, 0, 2, 2).scaleX = 0.36;
        gift.stop(1).stop(2);
        for (int n = 1; n <= 5; ++n) {
            auto& p = skin.add(gift.id(), "mcGift" + std::to_string(n), 352 + (n - 1) * 64.0, 160);
            // The other half of the scaling. The 140-wide present comes out about 50 wide, which
            // fits the 64 pitch.
            p.scaleY = 0.36;
        }
    };
    a.rootClips = newYearItems;
    return a;
}

// ---- Orcs: treasure chests in the orcs' den, their eyes in the dark.

const double kOrcAt[5][2] = {{126, 423}, {273, 443}, {421, 466}, {583, 443}, {727, 423}};

// Follows the same pattern as piratesItems(): one shared chest clip with four stopped frames, and
// the glow listed first so that it stays behind. What differs is the losing picture and the
// instance names.
void orcsItems(Movie& m, const Theme& t) {
    std::string closed = m.shape(chest(false, 0));
    std::string hover = m.shape(glowRing(75, 70, 90, 70, t.accent));
    std::vector<ShapeItem> gold = chest(true, 0x2a1404);
    for (auto& it : coinPile(13, 8)) gold.push_back(it);
    std::string won = m.shape(gold);
    std::vector<ShapeItem> bones = chest(true, 0x0a0a04);
    bones.push_back(outlined(rect(30, 34, 90, 8, solid(0xe8e0c8)), 1, 0x6a6040));
    bones.push_back(circle(28, 38, 7, solid(0xe8e0c8)));
    bones.push_back(circle(122, 38, 7, solid(0xe8e0c8)));
    // Added after the bone, so the claw lies across it.
    bones.push_back(poly({40, 26, 70, 20, 62, 36}, solid(0x5a8a2a)));  // a slimy green claw
    std::string lost = m.shape(bones);
    auto& c = stillItem(m, "orcChest", {{closed}, {hover, closed}, {hover, won}, {lost}});
    placeItems(m, c, "orcsBonusSymbol");
}

BonusThemeArt orcs() {
    BonusThemeArt a;
    a.slotName = "slotorcs";
    a.hint = "GRAB A CHEST BEFORE THE ORCS WAKE UP";
    for (int k = 0; k < 5; ++k) a.panels[k] = {kOrcAt[k][0], kOrcAt[k][1] + 140};
    a.drawBackdrop = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
        // The den's rough stone walls around a dark opening.
        for (int i = 0; i < 24; ++i)
            bg.push_back(outlined(ellipse(std::fmod(i * 131.0, 1024) - 40, 250 + std::fmod(i * 57.0, 300), 150, 90, solid(0x2e2e1e, 0.8)), 2, 0x141a0e));
        bg.push_back(ellipse(330, 250, 364, 230, radial(512, 380, 190, 0x000000, 0x141a0e)));
        // Torches.
        for (double x : {70.0, 930.0}) {
            bg.push_back(rect(x - 5, 300, 10, 70, solid(0x4a2a10)));
            bg.push_back(circle(x, 290, 40, radial(x, 290, 40, 0xffd040, 0xff6a10, 0)));
        }
    };
    a.beneathItems = [](Movie& m, const Theme&, Clip& skin) {
        auto& eyes = m.clip("orcEyes");
        // A wide red glow behind the eyes; its centre is set to 0.35 in the next statement and it
        // fades to nothing at the rim.
        std::vector<ShapeItem> e{ellipse(-80, -40, 300, 120, radial(70, 20, 150, 0xff2a10, 0xff2a10, 0))};
        e.back().fill.stops[0].color.alpha = 0.35;
        for (double x : {20.0, 110.0}) {
            e.push_back(poly({x, 20, x + 20, 6, x + 44, 14, x + 24, 30}, solid(0xff3a10)));
            e.push_back(circle(x + 24, 18, 5, solid(0xfff060)));
        }
        eyes.add(m.shape(e));
        skin.add(eyes.id(), "mcOrcEyes", 440, 320);
    };
    a.rootClips = orcsItems;
    return a;
}

// ---- Jungle: lianas hanging from the canopy, a monkey that jumps to the pick.

constexpr double kLianaX[5] = {156, 312, 469, 625, 782};
constexpr double kLianaY = 104, kLianaW = 80, kLianaH = 300;

// Fourteen segments 18 apart and 22 tall, so neighbours overlap by 4 and leave no gaps. The sway
// grows with i from 0 at the top to its full value at the last segment, which keeps the hanging
// point fixed.
std::vector<ShapeItem> vine(double sway, std::uint32_t colour) {
    std::vector<ShapeItem> v;
    for (int i = 0; i < 14; ++i) {
        const double y = i * 18.0, x = kLianaW / 2 + std::sin(i * 0.7) * 6 + sway * i / 13.0;
        v.push_back(ellipse(x - 6, y, 12, 22, solid(colour)));
        // Leaves on segments 1, 4, 7, 10 and 13, to the right on odd segments and to the left on
        // even ones.
        if (i % 3 == 1) v.push_back(ellipse(x + (i % 2 ? 4 : -26), y + 4, 22, 10, solid(0x3a9a2a)));
    }
    return v;
}

// A basket 70 wide. The callers' x of 5 centres it on the 80-wide liana, and y 300 - 58 = 242 lets
// it cover the end of the vine, which reaches 256.
std::vector<ShapeItem> basket(double x, double y, bool open) {
    std::vector<ShapeItem> b{outlined(ellipse(x, y, 70, 54, vgrad(y, y + 54, 0xc8903a, 0x6a4210)), 2, 0x3a2008)};
    for (int i = 0; i < 4; ++i) b.push_back(rect(x + 6, y + 10 + i * 11.0, 58, 2, solid(0x6a4210, 0.7)));
    // The dark mouth is the last item, so coins appended by the caller appear inside it rather
    // than behind.
    if (open) b.push_back(ellipse(x + 6, y - 6, 58, 16, solid(0x2a1404)));
    return b;
}

void jungleClips(Movie& m, const Theme& t) {
    std::string idle = m.shape([] {
        auto v = vine(0, 0x2a6a1a);
        for (auto& it : basket(5, kLianaH - 58, false)) v.push_back(it);
        return v;
    }());
    std::string hover = m.shape(glowRing(kLianaW / 2, kLianaH - 30, 60, 50, t.accent));
    // The vine without its basket. From frame 3 on the two are separate placements, so that each
    // can move by its own rule.
    std::string swayed = m.shape(vine(0, 0x2a6a1a));
    std::string full = m.shape([] {
        auto b = basket(5, kLianaH - 58, true);
        for (auto& it : coinPile(-22, kLianaH - 100)) b.push_back(it);
        return b;
    }());
    std::string empty = m.shape(basket(5, kLianaH - 58, true));
    // Four resting points: idle on 1, hover on 2, the end of the loss on 30 and the end of the win
    // on 60. To play an outcome the clip has to enter at 3 or 31.
    auto& liana = m.clip("jungleLiana", 60);
    liana.add(idle, "", 0, 0, 1, 2);
    liana.add(hover, "", 0, 0, 2, 2);
    // Loss (3-30): the vine shakes and the basket falls empty.
    liana.add(swayed, "", 0, 0, 3, 30);
    liana.animate(liana.lastInstance(), 3, 30, [](int f, Placement& p) { p.rotation = 4 * std::sin((f - 3) * 0.9); });
    liana.add(empty, "", 0, 0, 3, 30);
    // The basket drops 60 within 12 frames and stays down from frame 15, while the vine goes on
    // shaking.
    liana.animate(liana.lastInstance(), 3, 30, [](int f, Placement& p) { p.y = std::min(1.0, (f - 3) / 12.0) * 60; });
    // Win (31-60): the basket opens on gold.
    liana.add(swayed, "", 0, 0, 31, 60);
    liana.add(full, "", 0, 0, 31, 60);
    liana.animate(liana.lastInstance(), 31, 60, [](int f, Placement& p) {
        // A short bounce upward: 10 units at its height on frame 36, back in place from frame 41.
        const double k = std::min(1.0, (f - 31) / 10.0);
        p.y = -10 * std::sin(k * M_PI);
    });
    liana.stop(1).stop(2).stop(30).stop(60);
    for (int n = 1; n <= 5; ++n) m.root().add(liana.id(), "jungleBonusLiana" + std::to_string(n) + "_mc");

    // The monkey: frame 1 sits; 3-30 it drops its arms and shakes its head; 31-60 it jumps for joy.
    auto body = [&](double armUp) {
        return m.shape({ellipse(10, 40, 70, 66, solid(0x6a3a18)), ellipse(24, 56, 42, 42, solid(0xd8a070)),
                        circle(45, 26, 26, solid(0x6a3a18)), ellipse(30, 18, 30, 26, solid(0xd8a070)),
                        circle(38, 26, 4, solid(0x1a0a02)), circle(52, 26, 4, solid(0x1a0a02)),
                        ellipse(36, 34, 18, 8, solid(0x8a4a20)),
                        circle(16, 22, 9, solid(0xd8a070)), circle(74, 22, 9, solid(0xd8a070)),
                        outlined(poly({14, 60, 0, 60 - armUp, 6, 56 - armUp, 20, 54}, solid(0x6a3a18)), 1, 0x3a1a08),
                        outlined(poly({76, 60, 90, 60 - armUp, 84, 56 - armUp, 70, 54}, solid(0x6a3a18)), 1, 0x3a1a08),
                        outlined(poly({70, 96, 100, 86, 104, 70, 96, 74, 92, 84, 72, 90}, Fill{}), 4, 0x6a3a18)});
    };
    std::string sitting = body(0), cheering = body(40), sad = body(-20);
    // The loss and win ranges are the same as in the liana clip, so both clips can be sent to the
    // same frame and stay in step. Change the ranges in both places.
    auto& monkey = m.clip("jungleMonkey", 60);
    monkey.add(sitting, "", 0, 0, 1, 2);
    monkey.add(sad, "", 0, 0, 3, 30);
    monkey.animate(monkey.lastInstance(), 3, 30, [](int f, Placement& p) { p.rotation = 6 * std::sin((f - 3) * 1.2); });
    monkey.add(cheering, "", 0, 0, 31, 60);
    // The absolute value turns the sine into repeated hops of up to 30 units, one in about ten and
    // a half frames.
    monkey.animate(monkey.lastInstance(), 31, 60, [](int f, Placement& p) { p.y = -30 * std::fabs(std::sin((f - 31) * 0.3)); });
    // The coins appear on frame 36, close to the top of the first hop, and do not move with the
    // monkey because they are a separate placement.
    monkey.add(m.shape(coinPile(0, -30)), "", 0, 0, 36, 60);
    monkey.stop(1).stop(30).stop(60);
    m.root().add(monkey.id(), "jungleBonusMonkey_mc");
}

BonusThemeArt jungle() {
    BonusThemeArt a;
    a.slotName = "slotjungle";
    a.hint = "";
    // Centres the panel under the liana: 156 + 40 - 75 = 121 for the first one.
    for (int k = 0; k < 5; ++k) a.panels[k] = {kLianaX[k] + kLianaW / 2 - kPanelW / 2, 560};
    a.drawBackdrop = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
        // The skin lies over the lianas: only a frame of leaves, the canopy they
        // hang from and the ground; the jungle shows through from behind.
        bg.clear();
        for (int i = 0; i < 26; ++i)
            bg.push_back(ellipse(i * 42.0 - 30, 86 + (i % 3) * 10.0, 90, 44, solid(i % 2 ? 0x1f6a1a : 0x0f4d1f)));
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < 10; ++i)
                bg.push_back(ellipse(side ? 960 - (i % 2) * 20 : -30 + (i % 2) * 20, 120 + i * 50.0, 100, 60, solid(i % 2 ? 0x2a7a22 : 0x145a14)));
    };
    a.beneathItems = [](Movie& m, const Theme&, Clip& skin) {
        skin.add(m.text("PICK A LIANA - THE MONKEY WILL CHECK IT", 800, 34, style(22, 0xf3ffe8)), "", 112, 520);
    };
    a.rootClips = jungleClips;
    return a;
}

}  // namespace

// The rows are built on the first call and live until the program ends, so callers may keep the
// reference. Building them stores settings and drawing functions but draws nothing; that happens
// when the stored functions are run with a movie.
const std::vector<BonusThemeArt>& bonusThemesB() {
    static const std::vector<BonusThemeArt> rows = {pirates(), wildWest(), callOfWin(), gladiator(), newYear(), orcs(), jungle()};
    return rows;
}

}  // namespace artgen
