// The bonus looks of the Dolphin, Aztec, Gangsta, Fruit, Egypt, MiamiBar and
// Farm themes: each theme's items (root clips or drawn in the skin), its skin
// decorations and where its result panels stand.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Art.h"
#include "Symbols.h"
#include "Widgets.h"

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Builds the instance name of item n, so ("dolphinBonusItem", 3) gives "dolphinBonusItem3_mc". The
// callers count from 1, and the names are the only link between a placed item and the code that
// looks it up, so stem and suffix must stay as they are.
std::string itemName(const std::string& stem, int n) { return stem + std::to_string(n) + "_mc"; }

// A glow ring around a box, for hover frames.
ShapeItem glowRing(double x, double y, double w, double h, std::uint32_t rgb) {
    // Takes the box by its top-left corner, unlike halo(), which takes a centre. Only the outline
    // is given a colour; the fill is left default-constructed so that the item inside the ring is
    // not painted over.
    ShapeItem e = ellipse(x, y, w, h, Fill{});
    outline(e, 6, rgb, 0.85);
    return e;
}

// Both gradient stops get the same colour, so the glow changes only in opacity from one to the
// other. The alpha argument is written into the first stop after the gradient is built, which
// relies on radial() returning at least one stop.
ShapeItem halo(double cx, double cy, double r, std::uint32_t rgb, double alpha) {
    ShapeItem c = circle(cx, cy, r, radial(cx, cy, r, rgb, rgb, 0));
    c.fill.stops[0].color.alpha = alpha;
    return c;
}

// ---- Dolphin: scallop shells on a reef, starfish round markers ----

constexpr double kShellW = 150, kShellH = 130;
// Top-left corners of the five shells. shells() places its root instances without coordinates, so
// changing a pair here moves the floor shadow and the result panel but not the shell; the table
// has to agree with where the items really stand.
constexpr std::array<std::array<double, 2>, 5> kDolphinItems{{{85, 283}, {216, 427}, {422, 404}, {618, 416}, {738, 213}}};

// A scallop's fan, hinge at (cx, cy), opening upwards, with a wavy rim.
std::vector<double> fan(double cx, double cy, double r, double squash = 1) {
    // The outline starts just left of the hinge, runs along the rim from left to right and ends
    // just right of it. That makes 21 points, or 42 numbers, with x and y alternating.
    std::vector<double> pts{cx - 10, cy};
    const int ribs = 9;
    for (int i = 0; i <= ribs * 2; ++i) {
        // With y growing downwards, angles from 1.08 pi to 1.92 pi have a negative sine, so the
        // fan opens upwards. Step 0 is the left end, step 18 the right end, and step 9 gives
        // exactly 1.5 pi, straight up.
        double a = kPi * (1.08 + 0.84 * i / (ribs * 2.0));
        // Even steps lie on the full radius and odd ones 7 closer in, which makes the wave. The
        // middle step 9 is odd, so for r = 66 the top of the shell is a dip at 59 above the hinge.
        double rr = (i % 2 == 0) ? r : r - 7;
        pts.push_back(cx + std::cos(a) * rr);
        // Squash flattens only the height of the rim; the hinge points and the width are
        // unaffected, so a squashed lid still sits on the same hinge width.
        pts.push_back(cy + std::sin(a) * rr * squash);
    }
    pts.push_back(cx + 10);
    pts.push_back(cy);
    return pts;
}

std::vector<ShapeItem> shellTop(double cx, double cy, double r, double squash, std::uint32_t light, std::uint32_t dark) {
    std::vector<ShapeItem> s{outlined(poly(fan(cx, cy, r, squash), vgrad(cy - r * squash, cy, light, dark)), 2.5, mixColour(dark, 0x000000, 0.5))};
    // Dividing by 9 here matches every second step of fan(), which divides by 18, so the eight
    // ribs point at the crests of the rim and not at its dips. They end 10 short of the radius to
    // stay inside the outline. If the rib count in fan() changes, this loop has to follow.
    for (int i = 1; i < 9; ++i) {
        double a = kPi * (1.08 + 0.84 * i / 9.0);
        double ex = cx + std::cos(a) * (r - 10), ey = cy + std::sin(a) * (r - 10) * squash;
        s.push_back(poly({cx - 2, cy - 4, ex - 2.5, ey, ex + 2.5, ey, cx + 2, cy - 4}, solid(mixColour(dark, 0x000000, 0.2), 0.55)));
    }
    // The hinge block comes last so that it covers the feet of the ribs, which start at cy - 4,
    // and the flat gap of 20 between the two hinge points of the fan.
    s.push_back(outlined(rrect(cx - 16, cy - 6, 32, 14, 5, vgrad(cy - 6, cy + 8, light, dark)), 1.5, mixColour(dark, 0x000000, 0.5)));
    return s;
}

// Frame 1 shows the dim star and frame 2 the lit one. Only frame 1 has a stop, so the code that
// lights a marker has to hold it on frame 2 itself.
void starfishMarkers(Movie& m) {
    auto& c = m.clip("bonusStarfishMarker", 2);
    ShapeItem dim = star(23, 23, 22, 9, 5, solid(0x06283a, 0.9));
    outline(dim, 2.5, 0x4aa6c8, 0.9);
    c.add(m.shape({dim}), "", 0, 0, 1, 1);
    c.add(m.shape({halo(23, 23, 34, 0xffe07a, 0.6), outlined(star(23, 23, 22, 9, 5, vgrad(0, 46, 0xffd86a, 0xff7a2a)), 2, 0x8a3a00),
                   circle(18, 16, 3, solid(0xffffff, 0.7))}),
          "", 0, 0, 2, 2);
    c.stop(1);
}

// Builds one four-frame clip and places it five times. Frame 1 is the closed shell, 2 the closed
// shell raised with a glow, 3 the open shell with its pearl, and 4 the open shell with only
// bubbles. The drawings are positioned from the shared hinge height of 112, so lip, inside, lid
// and pearl stay aligned when it is changed.
void shells(Movie& m) {
    const std::uint32_t light = 0xffd2c0, dark = 0xd86a6a;
    const double cx = kShellW / 2, hinge = 112;
    std::string shadow = m.shape({ellipse(14, kShellH - 22, kShellW - 28, 22, solid(0x001020, 0.45))});
    std::string lip = m.shape({outlined(ellipse(14, hinge - 26, kShellW - 28, 44, vgrad(hinge - 26, hinge + 18, 0xf8b8a8, 0xa04850)), 2.5, 0x5a1a20)});
    std::string closed = m.shape(shellTop(cx, hinge, 66, 1, light, dark));
    std::string inside = m.shape({outlined(ellipse(18, hinge - 22, kShellW - 36, 36, radial(cx, hinge - 4, 60, 0xffe8ef, 0xc87a8a)), 2, 0x7a2a30)});
    // The open lid is the same fan with its hinge 36 higher, at 76, and its height cut to 0.62,
    // which makes it look tipped back. The radius drops from 66 to 62 for the same reason.
    std::string lid = m.shape(shellTop(cx, hinge - 36, 62, 0.62, light, dark));
    std::string pearl = m.shape({halo(cx, hinge - 10, 46, 0xfff6c0, 0.8), circle(cx, hinge - 10, 20, radial(cx - 6, hinge - 16, 22, 0xffffff, 0xc8c0e0)),
                                 circle(cx - 7, hinge - 18, 5, solid(0xffffff, 0.9)), star(cx + 24, hinge - 36, 9, 3, 4, solid(0xffffff, 0.9)),
                                 star(cx - 28, hinge - 30, 6, 2, 4, solid(0xffffff, 0.8))});
    std::string bubbles = m.shape({outlined(circle(cx - 12, hinge - 20, 6, solid(0xffffff, 0.1)), 1.5, 0xd8f6ff, 0.8),
                                   outlined(circle(cx + 8, hinge - 36, 4, solid(0xffffff, 0.1)), 1.5, 0xd8f6ff, 0.8),
                                   outlined(circle(cx - 2, hinge - 52, 3, solid(0xffffff, 0.1)), 1.5, 0xd8f6ff, 0.7)});
    std::string grey = m.shape({rect(0, 0, kShellW, kShellH, solid(0x001a2a, 0.0))});
    std::string hover = m.shape({halo(cx, hinge - 34, 80, 0x7ff6ff, 0.45), glowRing(4, hinge - 74, kShellW - 8, 96, 0x7ff6ff)});

    auto& c = m.clip("dolphinShell", 4);
    c.add(shadow);
    // The order of the add calls is the stacking order. The glow goes in before the shell parts so
    // that it stays behind them, and the lid goes in after the pearl.
    c.add(hover, "", 0, 0, 2, 2);
    c.add(lip, "", 0, 0, 1, 2);
    c.add(closed, "", 0, 0, 1, 2);
    // lastInstance() means the clip added just before, so an animate call has to follow its own
    // add directly. Another add slipped in between would make this lift apply to the wrong part.
    // The range 2 to 2 leaves the shell at rest on frame 1.
    c.animate(c.lastInstance(), 2, 2, [](int, Placement& p) { p.y = -4; });
    c.add(inside, "", 0, 0, 3, 4);
    c.add(pearl, "", 0, 0, 3, 3);
    c.add(bubbles, "", 0, 0, 4, 4);
    c.add(lid, "", 0, 0, 3, 4);
    c.add(grey, "", 0, 0, 4, 4);
    c.animate(c.lastInstance(), 4, 4, [](int, Placement& p) { p.alpha = 0; });
    // Each frame is a state to be held, so each one stops. Without the stops the clip would run
    // through closed, open and empty on its own.
    c.stop(1).stop(2).stop(3).stop(4);
    for (int n = 1; n <= 5; ++n) m.root().add(c.id(), itemName("dolphinBonusItem", n));
}

// The silhouette is one body polygon and three fins, listed in a local grid about 178 wide whose
// origin ends up at (x, y). Nothing is mirrored, so the dolphin faces the way the list is written.
std::vector<ShapeItem> dolphinShape(double x, double y, double s, std::uint32_t rgb, double alpha) {
    auto P = [&](std::initializer_list<double> l) {
        std::vector<double> v;
        int i = 0;
        // Even positions in the list are x offsets and odd ones y offsets, so each list needs an
        // even count. With x = 600, y = 250 and s = 0.9, the first pair (0, 40) becomes (600,
        // 286).
        for (double d : l) v.push_back((i++ % 2 == 0 ? x : y) + d * s);
        return v;
    };
    return {poly(P({0, 40, 30, 18, 70, 8, 110, 14, 140, 30, 160, 24, 150, 40, 128, 44, 100, 52, 60, 54, 30, 50, 12, 48}), solid(rgb, alpha)),
            poly(P({70, 10, 84, -14, 92, 12}), solid(rgb, alpha)), poly(P({56, 50, 70, 70, 80, 52}), solid(rgb, alpha)),
            poly(P({150, 40, 176, 22, 170, 40, 178, 60}), solid(rgb, alpha))};
}

// ---- Aztec: stone idols in a temple, no markers ----

constexpr double kIdolW = 140, kIdolH = 150;
// The first three idols stand in the lower row and the last two higher up, at y = 316. aztecArt()
// relies on this order when it picks the panel offset, so reordering the rows would shift the
// wrong panels.
constexpr std::array<std::array<double, 2>, 5> kAztecItems{{{112, 396}, {380, 365}, {652, 396}, {269, 316}, {579, 316}}};

// The gem colour is used only for the pupils, which sit at the centres of the eye sockets: 30 + 30
// / 2 = 45 from either side. The geometry does not depend on the colours, and that is what lets
// idols() fade the stone face into the golden one without any edge moving.
std::vector<ShapeItem> idolFace(std::uint32_t stone, std::uint32_t dark, std::uint32_t gem) {
    const double w = kIdolW, h = kIdolH;
    return {outlined(poly({14, 16, w - 14, 16, w - 4, h - 10, 4, h - 10}, vgrad(16, h, stone, dark)), 3, 0x1a1408),
            rect(8, 6, w - 16, 16, vgrad(6, 22, mixColour(stone, 0xffffff, 0.2), stone)),
            outlined(rect(30, 44, 30, 16, solid(0x1a1408)), 2, mixColour(stone, 0xffffff, 0.3)),
            outlined(rect(w - 60, 44, 30, 16, solid(0x1a1408)), 2, mixColour(stone, 0xffffff, 0.3)),
            circle(45, 52, 5, solid(gem)),
            circle(w - 45, 52, 5, solid(gem)),
            poly({w / 2 - 8, 62, w / 2 + 8, 62, w / 2 + 12, 90, w / 2 - 12, 90}, solid(mixColour(dark, 0x000000, 0.3))),
            outlined(rect(36, 102, w - 72, 18, solid(0x1a1408)), 2, mixColour(stone, 0xffffff, 0.3)),
            rect(44, 106, 10, 10, solid(0xe8e0c8)), rect(62, 106, 10, 10, solid(0xe8e0c8)), rect(80, 106, 10, 10, solid(0xe8e0c8)),
            rect(4, 30, 10, 60, vgrad(30, 90, mixColour(stone, 0xffffff, 0.1), dark)),
            rect(w - 14, 30, 10, 60, vgrad(30, 90, mixColour(stone, 0xffffff, 0.1), dark))};
}

// One clip of 80 frames holds several runs: 1 is at rest, 2 is the hover, 5 to 49 is the win and
// 50 to 80 the loss. The code that uses the clip chooses an outcome by jumping to frame 5 or 50;
// the stops at 49 and 80 keep a run from spilling into what comes next.
void idols(Movie& m, const Theme& t) {
    const double w = kIdolW, h = kIdolH;
    std::string shadow = m.shape({ellipse(0, h - 22, w, 26, solid(0x000000, 0.45))});
    std::string face = m.shape(idolFace(0x8a8a6a, 0x3a3a28, t.accent));
    std::string hover = m.shape({halo(w / 2, h / 2, 100, t.accent, 0.45), glowRing(-10, -8, w + 20, h + 10, t.accent)});
    std::vector<ShapeItem> rays;
    // Twelve wedges start pi / 6 apart, 30 degrees, and each is pi / 14 wide, about 13 degrees,
    // which leaves gaps between the rays. All start at the centre of the idol, (70, 75), which the
    // sun's animation also scales about.
    for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6, b = a + kPi / 14;
        rays.push_back(poly({w / 2, h / 2, w / 2 + std::cos(a) * 110, h / 2 + std::sin(a) * 110, w / 2 + std::cos(b) * 110,
                             h / 2 + std::sin(b) * 110},
                            solid(0xffe27a, 0.55)));
    }
    std::string sun = m.shape(rays);
    std::string gold = m.shape(idolFace(0xffd86a, 0xa8700a, 0x2fd18b));
    // coin() yields several shapes per coin, so the lambda joins three coins into one list. They
    // then form a single shape and rise together under one animation.
    std::string coins = m.shape([] {
        std::vector<ShapeItem> c;
        for (auto& it : coin(40, 20, 14)) c.push_back(it);
        for (auto& it : coin(100, 14, 12)) c.push_back(it);
        for (auto& it : coin(70, 0, 16)) c.push_back(it);
        return c;
    }());
    std::string dust = m.shape({ellipse(-10, h - 60, w + 20, 70, radial(w / 2, h - 25, 80, 0xb8a888, 0x6a5a40, 0))});
    std::string crack = m.shape({poly({w / 2 - 4, 16, w / 2 + 8, 40, w / 2 - 6, 66, w / 2 + 10, 96, w / 2 - 2, h - 10, w / 2 - 10, h - 10,
                                       w / 2 + 2, 96, w / 2 - 14, 66, w / 2, 40, w / 2 - 12, 16},
                                      solid(0x0a0804)),
                                 rect(0, 0, w, h, solid(0x000000, 0))});
    std::string snake = m.shape({outlined(poly({0, 20, 20, 0, 40, 18, 60, 4, 80, 20, 100, 6, 112, 12, 100, 24, 80, 34, 60, 20, 40, 34, 20, 18},
                                               vgrad(0, 34, 0x6ad84a, 0x1a6a12)),
                                          2, 0x0a2a06),
                                 circle(104, 12, 2.5, solid(0xff2a2a))});

    auto& c = m.clip("aztecIdol", 80);
    c.add(shadow);
    c.add(hover, "", 0, 0, 2, 2);
    c.add(sun, "", 0, 0, 5, 49);
    // Frames count from 5, so k is 0 at frame 5 and 1 from frame 21 on. The sizes are captured by
    // value, which keeps the callback independent of this function's locals.
    c.animate(c.lastInstance(), 5, 49, [w, h](int f, Placement& p) {
        double k = std::min(1.0, (f - 5) / 16.0);
        p.scaleX = p.scaleY = 0.3 + 0.7 * k;
        // Scaling works from the clip's origin, so the position is shifted to keep the centre
        // still. At frame 5 the scale is 0.3 and x is 70 * 0.7 = 49, which puts the centre at 49 +
        // 70 * 0.3 = 70, the same as at full size.
        p.x = w / 2 * (1 - p.scaleX), p.y = h / 2 * (1 - p.scaleY);
        p.alpha = k;
    });
    c.add(face, "", 0, 0, 1, 80);
    c.animate(c.lastInstance(), 2, 2, [](int, Placement& p) { p.y = -4; });
    // The stone fades out over the same 12 frames in which the gold fades in, so the change is
    // complete at frame 17. Both formulas must keep the same start and length, or the idol would
    // look too faint or linger in grey.
    c.animate(c.lastInstance(), 5, 49, [](int f, Placement& p) { p.alpha = 1 - std::min(1.0, (f - 5) / 12.0); });
    // The loss darkens the stone and leaves its opacity alone: the three multipliers fall together
    // from 1 to 0.55 by frame 64, which keeps the hue. The three animated ranges of this instance,
    // 2, 5 to 49 and 50 to 80, do not overlap, so no frame is set twice.
    c.animate(c.lastInstance(), 50, 80, [](int f, Placement& p) {
        double k = std::min(1.0, (f - 50) / 14.0);
        vp::movie::ColorTransform ct;
        ct.rMul = ct.gMul = ct.bMul = 1 - 0.45 * k;
        p.colorTransform = ct;
    });
    c.add(gold, "", 0, 0, 5, 49);
    c.animate(c.lastInstance(), 5, 49, [](int f, Placement& p) { p.alpha = std::min(1.0, (f - 5) / 12.0); });
    c.add(coins, "", 0, -10, 10, 49);
    // Starts from the same -10 that the add call gives and rises to -40 by frame 24. The coins
    // come in at frame 10, when the gold is already partly visible.
    c.animate(c.lastInstance(), 10, 49, [](int f, Placement& p) { p.y = -10 - std::min(1.0, (f - 10) / 14.0) * 30; });
    c.add(crack, "", 0, 0, 52, 80);
    c.add(dust, "", 0, 0, 50, 80);
    // The dust starts fully clear at frame 50 and grows by a tenth per frame until the cap of 0.85
    // holds from frame 59, so the cracked idol still shows through it.
    c.animate(c.lastInstance(), 50, 80, [](int f, Placement& p) { p.alpha = std::min(0.85, (f - 50) / 10.0); });
    c.add(snake, "", 14, 0, 56, 80);
    // This overrides the y of 0 from the add call: the snake starts at 40 and climbs to -10 by
    // frame 70, ending over the top of the idol. It is added last, so it moves in front of the
    // stone, the crack and the dust.
    c.animate(c.lastInstance(), 56, 80, [](int f, Placement& p) { p.y = 40 - std::min(1.0, (f - 56) / 14.0) * 50; });
    c.stop(1).stop(2).stop(3).stop(4).stop(49).stop(80);
    for (int n = 1; n <= 5; ++n) m.root().add(c.id(), itemName("aztecBonusItem", n));
}

// ---- Gangsta: briefcases on a night street, a police siren on a loss ----

constexpr double kCaseW = 126, kCaseH = 110;
constexpr std::array<std::array<double, 2>, 5> kGangstaItems{{{125, 495}, {282, 470}, {420, 458}, {554, 481}, {693, 496}}};

// Builds a four-frame clip in the same scheme as the shells: closed, hover, open with cash, open
// with the police badge. Shadow and glow are added first to stay behind, and the open case is
// added once for frames 3 and 4, so only its contents differ between a win and a loss.
void briefcases(Movie& m, const Theme& t) {
    const double w = kCaseW, h = kCaseH;
    const std::uint32_t leather = 0x6a3a1a, dark = 0x2a1206;
    std::string shadow = m.shape({ellipse(0, h - 14, w, 20, solid(0x000000, 0.5))});
    // The handle reaches down to y = 36 while the body starts at 30. The body is added after it
    // and hides the lower edge, so the two look joined.
    std::string handle = m.shape({outlined(rrect(w / 2 - 22, 14, 44, 22, 8, Fill{}), 6, 0x1a0a04)});
    std::string body = m.shape({outlined(rrect(4, 30, w - 8, h - 36, 10, vgrad(30, h, leather, dark)), 3, 0x140804),
                                rect(4, 58, w - 8, 4, solid(0x140804, 0.8)),
                                outlined(rrect(22, 50, 16, 16, 3, vgrad(50, 66, 0xfff0a0, 0xb08a1a)), 1, 0x5a4000),
                                outlined(rrect(w - 38, 50, 16, 16, 3, vgrad(50, 66, 0xfff0a0, 0xb08a1a)), 1, 0x5a4000),
                                rect(8, 34, w - 16, 4, solid(0xffffff, 0.15))});
    std::string hover = m.shape({halo(w / 2, h / 2 + 10, 90, t.accent, 0.4), glowRing(-8, 16, w + 16, h - 10, 0xffd86a)});
    std::string open = m.shape({outlined(rrect(4, 4, w - 8, 40, 8, vgrad(4, 44, mixColour(leather, 0xffffff, 0.1), dark)), 3, 0x140804),
                                outlined(rrect(4, 44, w - 8, h - 50, 10, vgrad(44, h, 0x2a1a10, 0x0a0604)), 3, 0x140804)});
    std::string cash = m.shape([&] {
        std::vector<ShapeItem> c{halo(w / 2, 60, 70, 0xb8ff8a, 0.5)};
        // The three bundles stand at x = 12, 48 and 84, the middle one 6 lower. The last one ends
        // at 116, inside the case width of 126; a fourth at this spacing would stick out.
        for (int i = 0; i < 3; ++i) {
            double x = 12 + i * 36, y = 50 + (i % 2) * 6;
            c.push_back(outlined(rect(x, y, 32, 40, vgrad(y, y + 40, 0x8ad86a, 0x2a7a1a)), 1.5, 0x0a3a06));
            c.push_back(rect(x, y + 16, 32, 8, solid(0xf4efe6, 0.9)));
            c.push_back(circle(x + 16, y + 20, 5, solid(0x2a7a1a)));
        }
        return c;
    }());
    std::string badge = m.shape({outlined(star(w / 2, 72, 26, 13, 6, vgrad(46, 98, 0xe8eef4, 0x7a8a9a)), 2, 0x2a3a4a),
                                 circle(w / 2, 72, 9, solid(0x2a3a4a)), circle(w / 2, 72, 5, solid(0xd62b2b))});

    auto& c = m.clip("gangstaCase", 4);
    c.add(shadow);
    c.add(hover, "", 0, 0, 2, 2);
    c.add(handle, "", 0, 0, 1, 2);
    c.add(body, "", 0, 0, 1, 2);
    c.animate(c.lastInstance(), 2, 2, [](int, Placement& p) { p.y = -3; });
    c.add(open, "", 0, 0, 3, 4);
    c.add(cash, "", 0, 0, 3, 3);
    c.add(badge, "", 0, 0, 4, 4);
    c.stop(1).stop(2).stop(3).stop(4);
    for (int n = 1; n <= 5; ++n) m.root().add(c.id(), itemName("gangstaBonusItem", n));
}

// A single-frame clip placed in the skin under a fixed name. The light bar runs from 40 to 380, so
// its middle is at 210, and the placement at x = 302 puts that at 512, half of the 1024-wide
// scene. Nothing here hides it, so showing it only at the right moment is up to the code that
// finds it by name.
void siren(Movie& m, Clip& skin) {
    auto& c = m.clip("gangstaSiren");
    c.add(m.shape({halo(90, 60, 150, 0xff2a2a, 0.55), halo(330, 60, 150, 0x2a6aff, 0.55),
                   outlined(rrect(40, 36, 340, 52, 20, vgrad(36, 88, 0x4a4a56, 0x14141a)), 3, 0x000000),
                   outlined(rrect(56, 28, 130, 50, 18, vgrad(28, 78, 0xff8a8a, 0xb00a0a)), 2, 0x3a0000),
                   outlined(rrect(234, 28, 130, 50, 18, vgrad(28, 78, 0x8ab8ff, 0x0a2ab0)), 2, 0x00083a),
                   ellipse(76, 34, 60, 14, solid(0xffffff, 0.5)), ellipse(254, 34, 60, 14, solid(0xffffff, 0.5))}));
    // The text field is 420 wide, twice the light bar's middle of 210, so both share one centre
    // line. It stands at y = 100, below the bar's lower edge at 88.
    c.add(m.text("POLICE!", 420, 60, bonusTextStyle(46, 0xffffff)), "", 0, 100);
    skin.add(c.id(), "mcSirenaItem", 302, 250);
}


// ---- Fruit: cards that turn over to fruit, a party title ----

constexpr int kCardW = 160, kCardH = 210;
// Top-left corners of the cards, in a zigzag of two heights. Here they serve only to place the
// panels: fruitCards() gives its root instances no position.
constexpr std::array<std::array<double, 2>, 5> kFruitCards{{{56, 280}, {240, 360}, {426, 280}, {610, 360}, {796, 280}}};

void cardPlate(cairo_t* cr, std::uint32_t top, std::uint32_t bottom, std::uint32_t rim) {
    roundedPath(cr, 3, 3, kCardW - 6, kCardH - 6, 16);
    linearV(cr, 3, kCardH - 3, {{0, top}, {1, bottom}});
    // A plain fill would discard the path. Preserving it lets the stroke below follow exactly the
    // same edge.
    cairo_fill_preserve(cr);
    setRgb(cr, rim);
    // The stroke is centred on the path, which is inset by 3, so half the width of 5 puts its
    // outer edge at 0.5, just inside the bitmap. A wider line or a smaller inset would be cut off
    // at the border.
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedPath(cr, 12, 12, kCardW - 24, kCardH - 24, 10);
    setRgb(cr, rim, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The card pictures, drawn as bitmaps from their top-left corner (the flip's axis).
void fruitCards(Movie& m, const Theme& t) {
    // Registers one clip holding one bitmap and places it in the root under an instance name equal
    // to the clip's own. The drawing callbacks capture by reference, including the loop variable
    // of the faces below, so they have to be run before the bitmap call returns and must not be
    // stored.
    auto picture = [&](const std::string& name, const std::function<void(cairo_t*)>& draw) {
        m.clip(name).add(m.bitmap("bmp_" + name, kCardW, kCardH, draw));
        m.root().add(name, name);
    };
    picture("bonusCardFront_mc", [&](cairo_t* cr) {
        cardPlate(cr, 0xe83f8e, 0x5a0f59, 0xffd400);
        // Integer division gives the row and the remainder the column, for a grid of three by
        // four: x = 30, 80, 130 and y = 34, 80, 126, 172. The dark pill drawn next covers the two
        // middle stars at (80, 80) and (80, 126).
        for (int i = 0; i < 12; ++i) {
            double x = 30 + (i % 3) * 50, y = 34 + (i / 3) * 46;
            drawMotif(cr, "star", x, y, 9, 0xffd400);
        }
        roundedPath(cr, 38, 66, kCardW - 76, 78, 38);
        setRgb(cr, 0x2a0630, 0.85);
        cairo_fill(cr);
        drawText(cr, "?", kCardW / 2.0, 106, 64, 0xffd400, 0x5a0f59, 3);
    });
    struct Face {
        const char* name;
        const char* fruit;
        const char* label;
    };
    // The three strings serve different readers: the clip name is looked up from outside, the
    // second picks the symbol to draw, and the third is printed on the card. They may differ, as
    // with the watermelon, which is printed as MELON to suit the narrow card.
    const Face faces[] = {{"bonusCardCherry_mc", "cherry", "CHERRY"},   {"bonusCardPlum_mc", "plum", "PLUM"},
                          {"bonusCardWatermelon_mc", "watermelon", "MELON"}, {"bonusCardGrape_mc", "grapes", "GRAPES"},
                          {"bonusCardOrange_mc", "orange", "ORANGE"}};
    for (const Face& f : faces) {
        picture(f.name, [&](cairo_t* cr) {
            cardPlate(cr, 0xfff8fc, 0xffd6ec, 0xe83f8e);
            // The shift for the symbol is undone before the label is drawn, so the label's
            // position is counted from the card's corner. The symbol's area ends at 18 + 150 =
            // 168, above the label at 182.
            cairo_save(cr);
            cairo_translate(cr, 8, 18);
            drawSymbol(cr, f.fruit, kCardW - 16, 150, t);
            cairo_restore(cr);
            drawText(cr, f.label, kCardW / 2.0, 182, 20, 0xe83f8e, 0xffffff, 0);
        });
    }
    picture("bonusCardCollect_mc", [&](cairo_t* cr) {
        cardPlate(cr, 0x6d1544, 0x2a0630, 0xffd400);
        // Three coins climb to the right, with centres at (54, 96), (80, 84) and (106, 72). The
        // radius of 26 makes them overlap, and each later one lies on top.
        for (int i = 0; i < 3; ++i) {
            double cx = 54 + i * 26, cy = 96 - i * 12;
            // cairo_arc joins on with a straight line if the path already has a current point. The
            // stroke that ends each pass, like the one that ends cardPlate(), clears the path, so
            // each circle starts clean.
            cairo_arc(cr, cx, cy, 26, 0, 2 * kPi);
            linearV(cr, cy - 26, cy + 26, {{0, 0xfff2a0}, {1, 0xd8900a}});
            cairo_fill_preserve(cr);
            setRgb(cr, 0x8a5a00);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        drawText(cr, "COLLECT", kCardW / 2.0, 168, 24, 0xffd400, 0x2a0630, 2);
    });
    auto& title = m.clip("bonusGameName_mc");
    // The text is centred on 283.5, half the bitmap's width of 567. The pill keeps a margin of 4
    // at both sides, which leaves room for its stroke.
    title.add(m.bitmap("bmp_bonusGameName", 567, 96, [](cairo_t* cr) {
        roundedPath(cr, 4, 8, 559, 80, 40);
        linearV(cr, 8, 88, {{0, 0xff6ab8}, {1, 0x8a1a6a}});
        cairo_fill_preserve(cr);
        setRgb(cr, 0xffd400);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        drawText(cr, "PICK A CARD, WIN THE FRUIT!", 283.5, 48, 30, 0xffffff, 0x5a0f59, 4);
    }));
    m.root().add(title.id(), "bonusGameName_mc");
}

// ---- Egypt: sarcophagi opened by their buttons, a row of scarabs for progress ----

constexpr double kTombW = 180, kTombH = 292;
// The columns are 195.5 apart, and a tomb is 180 wide, so 15.5 stays free between neighbours. The
// table positions the panels; the tombs themselves are added to the root without coordinates.
constexpr double kTombX[5] = {18.5, 214, 409.5, 605, 800.5};
constexpr double kTombY = 267;

// Every measure is a multiple of r, so the same beetle serves at 30 in the results and at 16 in
// the progress row. The wing cases reach from 0.6 r to 1.3 r on each side and come first, so the
// body, 0.7 r to either side, covers where they join.
std::vector<ShapeItem> scarab(double cx, double cy, double r, std::uint32_t body, std::uint32_t rim) {
    return {ellipse(cx - r * 1.3, cy - r * 0.5, r * 0.7, r * 0.5, solid(rim)), ellipse(cx + r * 0.6, cy - r * 0.5, r * 0.7, r * 0.5, solid(rim)),
            outlined(ellipse(cx - r * 0.7, cy - r * 0.9, r * 1.4, r * 1.9, vgrad(cy - r, cy + r, mixColour(body, 0xffffff, 0.4), body)), 2, rim),
            outlined(circle(cx, cy - r * 0.95, r * 0.38, solid(body)), 2, rim),
            rect(cx - 1, cy - r * 0.5, 2, r * 1.3, solid(rim, 0.8))};
}

void sarcophagi(Movie& m, const Theme& t) {
    // This h is the coffin alone. The button stands 2 below it and is 40 high, and 250 + 2 + 40
    // gives the 292 of kTombH.
    const double w = kTombW, h = 250;
    // What a round's win shows (frames 1 to 5), growing in worth, and a loss (frame 6).
    auto& result = m.clip("egyptResult", 6);
    const std::uint32_t gems[5] = {0x39c6e8, 0x2fd18b, 0xb05aff, 0xff4a6a, 0xffd23f};
    for (int r = 1; r <= 5; ++r) {
        std::vector<ShapeItem> s{halo(w / 2, 110, 80, 0xffe27a, 0.7)};
        for (auto& it : scarab(w / 2, 100, 30, gems[r - 1], 0x6e4a12)) s.push_back(it);
        // One star for each step in worth, centred as a group: the first is moved left by 13 for
        // each star beyond the first, and they stand 26 apart. For r = 3 they come to 64, 90 and
        // 116, with the middle one on the centre line of 90.
        for (int k = 0; k < r; ++k) s.push_back(star(w / 2 - (r - 1) * 13 + k * 26, 160, 10, 4, 5, solid(0xffe27a)));
        result.add(m.shape(s), "", 0, 0, r, r);
    }
    result.add(m.shape({halo(w / 2, 110, 70, 0x2a4a1a, 0.6),
                        outlined(poly({60, 170, 70, 120, 62, 90, 80, 62, 100, 62, 118, 90, 110, 120, 120, 170}, vgrad(62, 170, 0x6ad84a, 0x1a5a12)), 2,
                                 0x0a2a06),
                        circle(82, 80, 4, solid(0xff2a2a)), circle(98, 80, 4, solid(0xff2a2a))}),
               "", 0, 0, 6, 6);
    for (int f = 1; f <= 6; ++f) result.stop(f);

    // Defines the button under the name by which the tomb clip places it below. The width of 120
    // appears again there to centre it, giving x = 30, so the two have to change together.
    button(m, "egyptOpenButton", 120, 40, "OPEN", kGold);
    std::string case_ = m.shape({outlined(poly({30, 0, w - 30, 0, w, 60, w - 14, h, 14, h, 0, 60}, vgrad(0, h, 0x3a2a10, 0x140c04)), 3, 0x0a0602),
                                 poly({40, 14, w - 40, 14, w - 14, 62, w - 26, h - 12, 26, h - 12, 14, 62}, vgrad(0, h, 0x2a1a40, 0x0a0614))});
    std::vector<ShapeItem> lidItems{outlined(poly({30, 0, w - 30, 0, w, 60, w - 14, h, 14, h, 0, 60}, vgrad(0, h, 0xffd86a, 0xa8700a)), 3, 0x5a3a06),
                                    ellipse(52, 22, w - 104, 80, vgrad(22, 102, 0xf4d0a0, 0xc89060)),
                                    rect(52, 22, w - 104, 26, vgrad(22, 48, 0x1a3a8a, 0x0a1a4a)),
                                    rect(64, 56, 18, 8, solid(0x0a0602)), rect(w - 82, 56, 18, 8, solid(0x0a0602)),
                                    poly({w / 2 - 30, 110, w / 2 + 30, 110, w / 2 + 40, 200, w / 2 - 40, 200}, vgrad(110, 200, 0x39c6e8, 0x1a5a8a))};
    // Four bands at y = 120, 142, 164 and 186, all within the blue chest piece, which runs from
    // 110 to 200. They are added after it so that they lie on top.
    for (int i = 0; i < 4; ++i) lidItems.push_back(rect(40, 120 + i * 22, w - 80, 4, solid(0x6e4a12, 0.8)));
    std::string lid = m.shape(lidItems);

    auto& c = m.clip("egyptTomb", 30);
    c.add(m.shape({ellipse(0, h - 18, w, 30, solid(0x000000, 0.45))}));
    c.add(case_);
    // The result lies between the case and the lid, so it is in place from frame 1 but covered
    // until the lid moves. Its frame should therefore be chosen before the tomb starts to open;
    // otherwise the sliding lid would uncover the wrong prize.
    c.add(result.id(), "bonusResult_mc", 0, 0, 1, 30);
    c.add(lid, "", 0, 0, 1, 30);
    // At frame 2, k is 0, so the lid starts exactly from its resting place. By frame 18 it has
    // moved up 70 and right 20, turned by 6 and faded out, and the rest of the run up to frame 30
    // shows the open case.
    c.animate(c.lastInstance(), 2, 30, [](int f, Placement& p) {
        double k = std::min(1.0, (f - 2) / 16.0);
        p.y = -70 * k;
        p.x = 20 * k;
        p.rotation = 6 * k;
        p.alpha = 1 - k;
    });
    c.add("egyptOpenButton", "mcOpenBtn", (w - 120) / 2, h + 2, 1, 30);
    // The tomb rests closed on frame 1 until it is told to play, then runs once and stays open on
    // frame 30.
    c.stop(1).stop(30);
    (void)t;
    for (int n = 1; n <= 5; ++n) m.root().add(c.id(), itemName("egyptBonusItem", n));
    (void)kTombH;
}

// Five scarabs that light up one by one: segment w (rounds won) starts at frame 30 w.
void egyptProgress(Movie& m, Clip& skin) {
    auto& c = m.clip("egyptProgress", 180);
    std::string dim = m.shape(scarab(0, 0, 16, 0x3a2a10, 0x1a1206));
    std::string lit = m.shape([] {
        std::vector<ShapeItem> s{halo(0, 0, 34, 0xffe27a, 0.8)};
        for (auto& it : scarab(0, 0, 16, 0x39c6e8, 0xffd86a)) s.push_back(it);
        return s;
    }());
    c.add(m.shape({outlined(rrect(0, 0, 360, 56, 28, solid(0x140c04, 0.8)), 3, 0xe2b34a)}));
    for (int k = 1; k <= 5; ++k) {
        const double x = 40 + (k - 1) * 70, y = 30;
        c.add(dim, "", x, y);
        // A lit scarab stays from its own start frame to the end, so later segments keep the
        // earlier ones lit. The dim one beneath is there throughout and shows while the lit one
        // fades in.
        c.add(lit, "", x, y, 30 * k, 180);
        // For k = 3 the fade starts at frame 90 and is complete at 104. k is captured by value
        // because it is the loop's variable. The scarab is drawn around (0, 0), so scaling keeps
        // it centred without the shift that the idol's sun needs.
        c.animate(c.lastInstance(), 30 * k, 180, [k](int f, Placement& p) {
            double a = std::min(1.0, (f - 30 * k) / 14.0);
            p.alpha = a;
            p.scaleX = p.scaleY = 0.6 + 0.4 * a;
        });
    }
    // Only the last frame stops. Whoever plays a segment has to halt the clip before the next
    // multiple of 30, or the next scarab lights up as well.
    c.stop(180);
    skin.add(c.id(), "bonusProgress_mc", 332, 160);
}

// ---- MiamiBar: five cocktails on a neon bar, a happy-hour meter ----

constexpr double kGlassW = 150, kGlassH = 220;
constexpr double kBarX[5] = {84, 249, 415, 580, 746};
constexpr double kBarY = 290;

// Expects a look from 1 to 5: it indexes the colour table with look - 1 before the switch, so the
// default branch is the fifth look and not a catch-all for other values. In the first four the
// liquid comes first and the translucent glass over it.
std::vector<ShapeItem> cocktail(int look) {
    const double cx = kGlassW / 2;
    std::vector<ShapeItem> g;
    const std::uint32_t liquor[5] = {0x32f0ff, 0x9cff3a, 0xff4fb3, 0xffa02a, 0xff3a3a};
    const std::uint32_t drink = liquor[look - 1];
    // Takes the shape by value and returns the outlined copy, so it can wrap a shape built on the
    // spot. It gives the glasses the same rim in every drawing.
    auto glass = [&](ShapeItem it) {
        outline(it, 3, 0xe8f8ff, 0.9);
        return it;
    };
    switch (look) {
    case 1:  // martini
        g.push_back(poly({cx - 60, 40, cx + 60, 40, cx + 4, 120, cx - 4, 120}, vgrad(40, 120, drink, mixColour(drink, 0x000000, 0.5))));
        g.push_back(glass(poly({cx - 66, 32, cx + 66, 32, cx + 5, 124, cx - 5, 124}, solid(0xffffff, 0.18))));
        g.push_back(rect(cx - 3, 124, 6, 60, solid(0xe8f8ff, 0.8)));
        g.push_back(ellipse(cx - 34, 182, 68, 14, solid(0xe8f8ff, 0.8)));
        g.push_back(outlined(circle(cx + 20, 56, 10, solid(0x6aa82a)), 2, 0x2a4a0a));
        g.push_back(rect(cx + 18, 10, 3, 50, solid(0xd8a04a)));
        break;
    case 2:  // margarita
        g.push_back(ellipse(cx - 58, 50, 116, 60, vgrad(50, 110, drink, mixColour(drink, 0x000000, 0.4))));
        g.push_back(glass(ellipse(cx - 64, 40, 128, 76, solid(0xffffff, 0.18))));
        g.push_back(rect(cx - 60, 40, 120, 6, solid(0xffffff, 0.85)));
        g.push_back(rect(cx - 3, 112, 6, 70, solid(0xe8f8ff, 0.8)));
        g.push_back(ellipse(cx - 34, 182, 68, 14, solid(0xe8f8ff, 0.8)));
        g.push_back(outlined(circle(cx - 52, 40, 18, vgrad(22, 58, 0xd6ff7a, 0x3d8a12)), 2, 0x1a4a06));
        break;
    case 3:  // highball
        g.push_back(rect(cx - 34, 60, 68, 126, vgrad(60, 186, drink, mixColour(drink, 0x000000, 0.45))));
        g.push_back(glass(rrect(cx - 38, 30, 76, 160, 8, solid(0xffffff, 0.18))));
        // The straw is added after the glass, so it lies in front and rises above the rim at y =
        // 30 to the top of the drawing. The next line recolours its first 10.
        g.push_back(rect(cx + 6, 0, 6, 110, solid(0xffffff)));
        g.push_back(rect(cx + 6, 0, 6, 10, solid(0xff4fb3)));
        // The ice cubes step right by 14 and down by 20, to (49, 70), (63, 90) and (77, 110), and
        // their low opacity lets the drink show through.
        for (int i = 0; i < 3; ++i) g.push_back(outlined(rrect(cx - 26 + i * 14, 70 + i * 20, 22, 22, 4, solid(0xffffff, 0.35)), 1.5, 0xffffff, 0.8));
        break;
    case 4:  // coupe
        g.push_back(ellipse(cx - 56, 50, 112, 70, vgrad(50, 120, drink, mixColour(drink, 0x000000, 0.45))));
        g.push_back(glass(poly({cx - 66, 44, cx + 66, 44, cx + 46, 108, cx + 6, 126, cx - 6, 126, cx - 46, 108}, solid(0xffffff, 0.18))));
        g.push_back(rect(cx - 3, 126, 6, 58, solid(0xe8f8ff, 0.8)));
        g.push_back(ellipse(cx - 34, 182, 68, 14, solid(0xe8f8ff, 0.8)));
        g.push_back(outlined(circle(cx + 40, 42, 16, vgrad(26, 58, 0xffd27a, 0xd45a00)), 2, 0x7a2a00));
        break;
    default:  // tiki
        // The mug is opaque, so the drink can be seen only as a band of 14 along its top. The two
        // leaves come last and stick out over the rim.
        g.push_back(outlined(rrect(cx - 40, 40, 80, 150, 14, vgrad(40, 190, 0xc8793b, 0x5a2a0a)), 3, 0x2a1206));
        g.push_back(rect(cx - 40, 40, 80, 14, solid(drink)));
        g.push_back(rect(cx - 26, 80, 18, 10, solid(0x1a0a04)));
        g.push_back(rect(cx + 8, 80, 18, 10, solid(0x1a0a04)));
        g.push_back(rrect(cx - 22, 120, 44, 30, 8, solid(0x1a0a04)));
        for (int i = 0; i < 4; ++i) g.push_back(rect(cx - 16 + i * 9, 120, 5, 10, solid(0xf4efe6)));
        g.push_back(poly({cx - 10, 44, cx - 40, 0, cx - 20, 8, cx - 4, 40}, solid(0x3ad88a)));
        g.push_back(poly({cx + 6, 44, cx + 30, 4, cx + 36, 18, cx + 14, 44}, solid(0x2ab86a)));
        break;
    }
    return g;
}

// The five cocktails, drawn in place in the skin: look v idle at frame v, hover at 10 + v, picked at 20 + v.
void cocktails(Movie& m, const Theme& t, Clip& skin) {
    std::vector<std::string> idle, hover, picked;
    for (int v = 1; v <= 5; ++v) {
        idle.push_back(m.shape(cocktail(v)));
        hover.push_back(m.shape({halo(kGlassW / 2, 100, 110, t.accent, 0.55), glowRing(-6, 0, kGlassW + 12, kGlassH - 10, t.accent)}));
        picked.push_back(m.shape({halo(kGlassW / 2, 100, 120, 0xff4fb3, 0.7), glowRing(-8, -4, kGlassW + 16, kGlassH - 4, 0xffe0f4),
                                  star(20, 30, 12, 4, 4, solid(0xffffff)), star(kGlassW - 16, 60, 9, 3, 4, solid(0xffffff)),
                                  star(kGlassW - 30, 170, 7, 2, 4, solid(0xffffff))}));
    }
    std::string shadow = m.shape({ellipse(10, kGlassH - 40, kGlassW - 20, 22, solid(0x000000, 0.45))});
    // Each of the five glasses has all five looks in its own clip, so the drink at a spot is
    // chosen by frame and can differ from the spot's number. With look 3 the glass uses frame 3 at
    // rest, 13 under the pointer and 23 when picked.
    for (int n = 1; n <= 5; ++n) {
        auto& c = m.clip("miamiGlass" + std::to_string(n), 25);
        c.add(shadow, "", 0, 0, 1, 25);
        for (int v = 1; v <= 5; ++v) {
            // Each look takes a single frame in each group, and frames 6 to 10 and 16 to 20 belong
            // to no look: they show the shadow alone. The steps of 10 keep the state in the tens
            // and the look in the units.
            c.add(idle[v - 1], "", 0, 0, v, v);
            c.add(hover[v - 1], "", 0, 0, 10 + v, 10 + v);
            // The same idle drawing is placed again after the glow, so that it stands in front of
            // it. It is raised by 4 for hover and by 8 once picked, while the shadow stays put,
            // which makes the glass seem to lift.
            c.add(idle[v - 1], "", 0, -4, 10 + v, 10 + v);
            c.add(picked[v - 1], "", 0, 0, 20 + v, 20 + v);
            c.add(idle[v - 1], "", 0, -8, 20 + v, 20 + v);
        }
        for (int f = 1; f <= 25; ++f) c.stop(f);
        // Unlike the root clips of other themes, these are placed with coordinates, so the table
        // fixes both the glass and, through miamiBarArt(), its panel.
        skin.add(c.id(), "mcBonusItem" + std::to_string(n), kBarX[n - 1], kBarY);
    }
}

void happyMeter(Movie& m, Clip& skin) {
    auto& c = m.clip("miamiMeter", 6);
    c.add(m.shape({outlined(rrect(0, 0, 360, 56, 28, solid(0x14062a, 0.85)), 3, 0xff4fb3)}));
    c.add(m.text("HAPPY HOUR", 120, 20, bonusTextStyle(14, 0x32f0ff)), "", 12, 18);
    std::string off = m.shape({outlined(rrect(0, 0, 36, 28, 8, solid(0x2a0b4f)), 2, 0x6a1a5e)});
    std::string on = m.shape({halo(18, 14, 30, 0x32f0ff, 0.7), outlined(rrect(0, 0, 36, 28, 8, vgrad(0, 28, 0xb8ffff, 0x1ab8d8)), 2, 0xffffff)});
    // Box k lights up at frame k + 1 and stays on to frame 6, so frame 1 shows none lit and frame
    // 4 shows three. The count to display is always one less than the frame. The last box ends at
    // 310 + 36 = 346, inside the 360-wide plate.
    for (int k = 1; k <= 5; ++k) {
        const double x = 134 + (k - 1) * 44;
        c.add(off, "", x, 14);
        c.add(on, "", x, 14, k + 1, 6);
    }
    for (int f = 1; f <= 6; ++f) c.stop(f);
    skin.add(c.id(), "meter", 332, 160);
}

// ---- Farm: animals that pop up over the fence, one kind per round ----

constexpr double kPenW = 150, kPenH = 190;
constexpr double kPenX[5] = {84, 249, 415, 580, 746};
constexpr double kPenY = 330;

// An animal's head, centred at (cx, cy), of the kind shown in round `round`.
std::vector<ShapeItem> animalHead(int round, double cx, double cy, bool happy, bool sad) {
    // The ear colour also paints the comb of the two birds, and the snout colour their beak, so
    // each row needs all three values even though a bird has no ears.
    struct Kind {
        std::uint32_t face, ear, snout;
    };
    const Kind kinds[5] = {{0xfffbea, 0xd62b2b, 0xffb020}, {0xffb0c0, 0xe87a90, 0xff8aa0}, {0xf4f4f4, 0x4a4a4a, 0x5a5a5a},
                           {0xfafafa, 0x2a2a2a, 0xffc0b0}, {0xffd86a, 0xe8a020, 0xff8a1a}};
    // Clamping keeps the table index valid: 0 takes the first row and 9 the last. It applies to
    // the colours only; the tests below compare the round as it was passed.
    const Kind k = kinds[std::clamp(round, 1, 5) - 1];
    std::vector<ShapeItem> h;
    // Eight tufts, 45 degrees apart, stand on an ellipse centred 6 above the head's centre. They
    // are pushed before the head, which covers their inner halves and leaves a woolly edge.
    if (round == 3) {  // the sheep's fleece
        for (int i = 0; i < 8; ++i) h.push_back(circle(cx + 40 * std::cos(i * kPi / 4), cy - 6 + 34 * std::sin(i * kPi / 4), 18, solid(0xffffff)));
    }
    if (round == 1 || round == 5) {  // a comb
        h.push_back(circle(cx - 10, cy - 44, 10, solid(k.ear)));
        h.push_back(circle(cx + 4, cy - 48, 11, solid(k.ear)));
        h.push_back(circle(cx + 16, cy - 42, 9, solid(k.ear)));
    } else {
        h.push_back(outlined(ellipse(cx - 50, cy - 40, 30, 22, solid(k.ear)), 2, 0x3a2a1a));
        h.push_back(outlined(ellipse(cx + 20, cy - 40, 30, 22, solid(k.ear)), 2, 0x3a2a1a));
    }
    // The face comes after the comb or ears and before the snout and eyes. That order hides the
    // roots of the former and keeps the features on top.
    h.push_back(outlined(circle(cx, cy, 40, radial(cx - 10, cy - 12, 44, 0xffffff, k.face)), 2.5, 0x3a2a1a));
    if (round == 4) h.push_back(ellipse(cx + 6, cy - 34, 26, 20, solid(0x2a2a2a)));
    if (round == 1 || round == 5) {
        h.push_back(poly({cx - 10, cy + 6, cx + 10, cy + 6, cx, cy + 22}, solid(k.snout)));
    } else {
        h.push_back(outlined(ellipse(cx - 18, cy + 6, 36, 22, solid(k.snout)), 2, 0x3a2a1a));
        h.push_back(circle(cx - 7, cy + 17, 3, solid(0x3a2a1a)));
        h.push_back(circle(cx + 7, cy + 17, 3, solid(0x3a2a1a)));
    }
    // The happy flag replaces the round eyes with a small arch, while the sad flag further down
    // only adds a tear and two brows. With both false the face is neutral, as used for the start,
    // idle and over states.
    for (double ex : {cx - 15, cx + 15}) {
        if (happy) {
            h.push_back(poly({ex - 7, cy - 6, ex, cy - 13, ex + 7, cy - 6, ex, cy - 9}, solid(0x1a1a1a)));
        } else {
            h.push_back(circle(ex, cy - 8, 6, solid(0x1a1a1a)));
            h.push_back(circle(ex + 2, cy - 10, 2, solid(0xffffff)));
        }
    }
    if (sad) {
        h.push_back(ellipse(cx + 18, cy + 2, 6, 10, solid(0x6ac8ff)));
        h.push_back(rect(cx - 26, cy - 20, 16, 3, solid(0x1a1a1a)));
        h.push_back(rect(cx + 10, cy - 20, 16, 3, solid(0x1a1a1a)));
    }
    return h;
}

// The five pens, drawn in place in the skin: frame r holds round r's animal as a
// round clip whose labels are its states, each label's first child its animation.
void farmAnimals(Movie& m, Clip& skin) {
    const double hx = kPenW / 2, hy = 70;
    std::string fence = m.shape([] {
        std::vector<ShapeItem> f;
        // The pickets are 36 wide and 36 apart, so they touch. The 8.0 and its like make the sums
        // double: a sum of non-constant int inside a braced list of doubles would be a narrowing
        // conversion and would not compile.
        for (int i = 0; i < 4; ++i)
            f.push_back(outlined(poly({8.0 + i * 36, 104, 26.0 + i * 36, 92, 44.0 + i * 36, 104, 44.0 + i * 36, 170, 8.0 + i * 36, 170},
                                      vgrad(92, 170, 0xe8b070, 0x8a5020)),
                                 2, 0x4a2a0a));
        f.push_back(outlined(rect(0, 118, kPenW, 12, vgrad(118, 130, 0xd89a5a, 0x8a5020)), 2, 0x4a2a0a));
        f.push_back(outlined(rect(0, 146, kPenW, 12, vgrad(146, 158, 0xd89a5a, 0x8a5020)), 2, 0x4a2a0a));
        f.push_back(ellipse(-4, 160, kPenW + 8, 24, solid(0x2a5a12, 0.6)));
        return f;
    }());
    auto& item = m.clip("farmPen", 5);
    for (int r = 1; r <= 5; ++r) {
        const std::string base = "farmRound" + std::to_string(r);
        std::string plain = m.shape(animalHead(r, hx, hy, false, false));
        // The blink is a whole second head with dark bars across the eyes, not just the bars, so
        // it can be laid over the plain one as a unit. The bars run from hy - 10 to hy - 6, across
        // the eye centres at hy - 8.
        std::string blink = m.shape([&] {
            auto h = animalHead(r, hx, hy, false, false);
            for (double ex : {hx - 15, hx + 15}) h.push_back(rect(ex - 8, hy - 10, 16, 4, solid(0x1a1a1a)));
            return h;
        }());
        auto& start = m.clip(base + "Start", 14);  // rises from behind the fence, then rests
        start.add(plain, "", 0, 60, 1, 14);
        // Starts 60 low and is up by frame 13; at frame 7 it is halfway, at 30. Lowered by 60, the
        // round face spans 90 to 170, about the height of the fence, so only the comb or ears show
        // above it at first.
        start.animate(start.lastInstance(), 1, 14, [](int f, Placement& p) { p.y = 60 * (1 - std::min(1.0, (f - 1) / 12.0)); });
        start.stop(14);
        auto& idle = m.clip(base + "Idle", 90);  // a slow bob and a blink, looping
        idle.add(plain, "", 0, 0, 1, 90);
        // The sine makes exactly one turn in 90 frames, so frame 90 is back at 0 and leads
        // smoothly into frame 1. There is no stop, since this state should go on looping. A new
        // length has to be changed in the clip, the range and the formula alike.
        idle.animate(idle.lastInstance(), 1, 90, [](int f, Placement& p) { p.y = 3 * std::sin(f * 2 * kPi / 90); });
        // The blinking head does not bob; it lies at y = 0. Between frames 40 and 44 the bob is
        // near its zero crossing, about 1 down to 0.2, so the switch is hardly visible. Moving the
        // blink to a frame near 22, where the bob is almost 3, would make the head jump.
        idle.add(blink, "", 0, 0, 40, 44);
        auto& over = m.clip(base + "Over", 10);  // a little bounce, looping
        over.add(m.shape({halo(hx, hy, 70, 0xffd23f, 0.55)}));
        over.add(plain, "", 0, 0, 1, 10);
        // The size swings between 1.05 and 1.11 once every 10 frames, which matches the clip's
        // length and so loops smoothly. The position keeps the head's centre fixed and lifts it by
        // 6: at 1.08, x is 75 * -0.08 = -6 and y is 70 * -0.08 - 6 = -11.6.
        over.animate(over.lastInstance(), 1, 10, [hx, hy](int f, Placement& p) {
            p.scaleX = p.scaleY = 1.08 + 0.03 * std::sin(f * 2 * kPi / 10);
            p.x = hx * (1 - p.scaleX), p.y = hy * (1 - p.scaleY) - 6;
        });
        auto& win = m.clip(base + "Win", 20);  // happy, with coins rising
        win.add(m.shape({halo(hx, hy, 80, 0xfff2a0, 0.7)}));
        win.add(m.shape(animalHead(r, hx, hy, true, false)));
        win.add(m.shape([&] {
                    std::vector<ShapeItem> c;
                    for (auto& it : coin(hx - 40, 20, 12)) c.push_back(it);
                    for (auto& it : coin(hx + 42, 14, 12)) c.push_back(it);
                    return c;
                }()),
                "", 0, 0, 1, 20);
        // This moves only the coins, the last thing added; the halo and the happy head stand
        // still. The coins rise by 20 until frame 15 and hang there until the stop at 20.
        win.animate(win.lastInstance(), 1, 20, [](int f, Placement& p) { p.y = -std::min(1.0, (f - 1) / 14.0) * 20; });
        win.stop(20);
        auto& loose = m.clip(base + "Loose", 15);  // sad and greyed
        loose.add(m.shape(animalHead(r, hx, hy, false, true)), "", 0, 0, 1, 15);
        // Brightness falls to 0.6 and the head sinks by 6 over the same ten frames, so both end at
        // frame 11. An equal factor on the three channels darkens the animal without tinting it.
        loose.animate(loose.lastInstance(), 1, 15, [](int f, Placement& p) {
            vp::movie::ColorTransform ct;
            ct.rMul = ct.gMul = ct.bMul = 1 - 0.4 * std::min(1.0, (f - 1) / 10.0);
            p.colorTransform = ct;
            p.y = 6 * std::min(1.0, (f - 1) / 10.0);
        });
        loose.stop(15);
        auto& round = m.clip(base, 5);
        // Labels and states are parallel lists: entry f of one names the clip in entry f of the
        // other, so they must be reordered together. The label texts, "loose" included, are looked
        // up from outside and have to keep their spelling.
        const char* labels[5] = {"start", "idle", "over", "win", "loose"};
        const std::string states[5] = {start.id(), idle.id(), over.id(), win.id(), loose.id()};
        for (int f = 1; f <= 5; ++f) {
            // Each state takes a single frame, so just one of the five clips is present at a time.
            // The stop holds that frame while the state clip inside it goes on playing its own
            // timeline.
            round.add(states[f - 1], "", 0, 0, f, f);
            round.label(labels[f - 1], f).stop(f);
        }
        item.add(round.id(), "", 0, 0, r, r);
        item.stop(r);
    }
    // Added after the rounds and for all five frames, so the fence stands in front of whichever
    // animal is showing. That is what lets the start state hide the head by lowering it.
    item.add(fence, "", 0, 0, 1, 5);
    for (int n = 1; n <= 5; ++n) skin.add(item.id(), "bonusItem" + std::to_string(n), kPenX[n - 1], kPenY);
}

void farmProgress(Movie& m, Clip& skin) {
    auto& c = m.clip("farmProgress", 6);
    c.add(m.shape({outlined(rrect(0, 0, 360, 56, 28, vgrad(0, 56, 0xc8793b, 0x6b3c16)), 3, 0xfffbea)}));
    std::string dim = m.shape({outlined(ellipse(0, 0, 30, 38, solid(0x8a6a4a, 0.8)), 2, 0x4a2a0a)});
    std::string lit = m.shape({halo(15, 19, 30, 0xfff2a0, 0.8), outlined(ellipse(0, 0, 30, 38, vgrad(0, 38, 0xfffbea, 0xffd23f)), 2, 0xb07a12)});
    // Uses the same counting as the cocktail bar's meter: frame 1 shows no lit egg, and frame k +
    // 1 lights the first k. At y = 9 the eggs, 38 high, are centred in the plate's 56.
    for (int k = 1; k <= 5; ++k) {
        const double x = 40 + (k - 1) * 62;
        c.add(dim, "", x, 9);
        c.add(lit, "", x, 9, k + 1, 6);
    }
    for (int f = 1; f <= 6; ++f) c.stop(f);
    skin.add(c.id(), "bonusProgress", 332, 160);
}

// Each of these builders fills one BonusThemeArt. The backdrop and floor callbacks append shapes
// to a shared list, beneathItems places clips in the skin, and rootClips creates items in the
// root. A theme leaves out the callbacks it has no use for: Fruit sets neither floor nor
// beneathItems, and MiamiBar and Farm have no rootClips, so a caller must check before calling.
BonusThemeArt dolphinArt(const char* slotName) {
    BonusThemeArt look;
    look.slotName = slotName;
    look.hint = "OPEN A SHELL TO FIND ITS PEARL";
    look.hintY = 206;
    for (int n = 0; n < 5; ++n) look.panels[n] = {kDolphinItems[n][0], kDolphinItems[n][1] + 120};
    look.drawBackdrop = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
        // Light falling through the water, a dolphin far off, bubbles rising.
        for (int i = 0; i < 6; ++i) {
            double x = 90 + i * 170;
            ShapeItem ray = poly({x, 0, x + 60, 0, x + 160, 768, x - 40, 768}, vgrad(0, 768, 0xbff8ff, 0x0a4a8c));
            // The two stops get their own opacity after the gradient is built, so the ray fades
            // out towards the bottom. Each ray also widens from 60 at the top to 200 at the
            // bottom.
            ray.fill.stops[0].color.alpha = 0.16;
            ray.fill.stops[1].color.alpha = 0;
            bg.push_back(ray);
        }
        for (auto& it : dolphinShape(600, 250, 0.9, 0x0a3a6a, 0.55)) bg.push_back(it);
        for (int i = 0; i < 14; ++i) {
            // The remainders scatter the bubbles without a random generator, so each run draws the
            // same picture. Bubble 7 gets x = 40 + 19 = 59, y = 120 + 377 = 497 and radius 9.
            double x = 40 + std::fmod(i * 137.0, 940), y = 120 + std::fmod(i * 251.0, 460), r = 3 + (i % 4) * 2;
            bg.push_back(outlined(circle(x, y, r, solid(0xffffff, 0.08)), 1.5, 0xd8f6ff, 0.45));
        }
    };
    look.drawFloor = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
        // Sand, coral and weed along the bottom.
        bg.push_back(poly({0, 640, 200, 610, 420, 630, 640, 605, 860, 625, 1024, 600, 1024, 768, 0, 768}, vgrad(600, 768, 0xd8b878, 0x6a5028)));
        for (int i = 0; i < 9; ++i) {
            // Nine weeds, 118 apart, whose two tips vary in height with i modulo 3 and modulo 2,
            // so the pattern repeats only after six. The 560.0 and 540.0 keep the braced values
            // double, as in the farm's fence.
            double x = 30 + i * 118;
            bg.push_back(poly({x, 650, x + 8, 560.0 - (i % 3) * 30, x + 20, 600, x + 26, 540.0 - (i % 2) * 40, x + 34, 650},
                              vgrad(520, 650, 0x3ad88a, 0x0a5a3a, 0.85)));
        }
        bg.push_back(outlined(circle(960, 640, 34, vgrad(606, 674, 0xff8a7a, 0xb02a4a)), 2, 0x5a0a1a));
        bg.push_back(outlined(circle(60, 660, 26, vgrad(634, 686, 0xffb05a, 0xb05a1a)), 2, 0x5a2a0a));
        // These soft shadows belong to the background and use the item table, so they stay on the
        // sand while a shell lifts on hover.
        for (const auto& at : kDolphinItems) bg.push_back(ellipse(at[0] + 6, at[1] + kShellH - 22, kShellW - 12, 26, solid(0x001020, 0.3)));
    };
    look.beneathItems = [](Movie& m, const Theme&, Clip& skin) {
        starfishMarkers(m);
        // The markers are placed by the name that starfishMarkers() has just registered. They are
        // 56 apart, from x = 382 to 606, and each is about 46 wide, which leaves a gap of 10.
        for (int n = 1; n <= 5; ++n) skin.add("bonusStarfishMarker", "star" + std::to_string(n) + "_mc", 382 + (n - 1) * 56.0, 156);
    };
    look.rootClips = [](Movie& m, const Theme&) { shells(m); };
    return look;
}

BonusThemeArt aztecArt(const char* slotName) {
    BonusThemeArt look;
    look.slotName = slotName;
    look.hint = "WAKE AN IDOL TO CLAIM ITS GOLD";
    look.hintY = 176;
    for (int n = 0; n < 5; ++n) {
        // The last two idols stand in the upper row, and their panels sit 66 below the item's top
        // instead of 80. Item 4 gets 316 + 66 = 382 and item 1 gets 396 + 80 = 476.
        const bool high = n >= 3;
        look.panels[n] = {kAztecItems[n][0] - 5, kAztecItems[n][1] + (high ? 66 : 80)};
    }
    look.drawBackdrop = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
        // A stepped temple behind, torches at its sides.
        for (int i = 0; i < 6; ++i) {
            // Each step is 110 narrower and 62 higher than the one below, and 62 is also its
            // height, so the steps meet without gaps. The sixth is 210 wide with its top at y =
            // 250, exactly where the dark doorway ends.
            double w = 760 - i * 110, y = 560 - i * 62;
            bg.push_back(outlined(rect(512 - w / 2, y, w, 62, vgrad(y, y + 62, 0x5a5a3a, 0x2a2a18, 0.9)), 2, 0x14140a, 0.8));
        }
        bg.push_back(rect(472, 190, 80, 60, solid(0x0a0a04, 0.9)));
        for (double x : {150.0, 874.0}) {
            bg.push_back(rect(x - 6, 250, 12, 120, vgrad(250, 370, 0x6a4a1a, 0x2a1a08)));
            bg.push_back(halo(x, 236, 60, 0xffa02a, 0.6));
            bg.push_back(poly({x - 14, 250, x, 206, x + 14, 250}, vgrad(206, 250, 0xfff07a, 0xff6a0a)));
        }
        for (int i = 0; i < 7; ++i) {
            double x = 30 + i * 160;
            ShapeItem vine = poly({x, 0, x + 10, 0, x + 18, 120.0 + (i % 3) * 40, x + 6, 130.0 + (i % 3) * 40}, solid(0x1a5a2a, 0.8));
            bg.push_back(vine);
        }
    };
    look.drawFloor = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
        for (const auto& at : kAztecItems) bg.push_back(ellipse(at[0] - 6, at[1] + kIdolH - 26, kIdolW + 12, 30, solid(0x000000, 0.3)));
    };
    look.rootClips = [](Movie& m, const Theme& t) { idols(m, t); };
    return look;
}

BonusThemeArt gangstaArt(const char* slotName) {
    BonusThemeArt look;
    look.slotName = slotName;
    look.hint = "CRACK A CASE, BUT WATCH OUT FOR THE COPS";
    look.hintY = 190;
    look.panelScale = 0.84;
    for (int n = 0; n < 5; ++n) look.panels[n] = {kGangstaItems[n][0], kGangstaItems[n][1] + 102};
    look.drawBackdrop = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
        // A night skyline with lit windows, a street lamp.
        const double tops[] = {330, 260, 300, 220, 280, 240, 320, 270, 300};
        // Nine buildings, one for each entry in the list of tops, so the two counts have to agree.
        // Each reaches down to y = 600, whatever its top, and the last one runs past the right
        // edge of the scene.
        for (int i = 0; i < 9; ++i) {
            double x = i * 118 - 20, top = tops[i];
            bg.push_back(rect(x, top, 110, 600 - top, vgrad(top, 600, 0x24242e, 0x0a0a10)));
            // Four windows per row, 26 apart, with rows every 34. The sum is a whole number here,
            // so remainders 0, 1 and 2 are lit and 3 and 4 dark, about three in five. In the first
            // building, wx = -6 and wy = 348 give 1002, remainder 2, lit; the next, at wx = 20,
            // gives 1184, remainder 4, dark.
            for (double wy = top + 18; wy < 580; wy += 34)
                for (double wx = x + 14; wx < x + 96; wx += 26)
                    if (std::fmod(wx * 7 + wy * 3, 5) < 2.2) bg.push_back(rect(wx, wy, 12, 16, solid(0xffd86a, 0.55)));
        }
        bg.push_back(rect(950, 250, 8, 360, solid(0x101014)));
        bg.push_back(halo(940, 250, 90, 0xffe8a0, 0.5));
        bg.push_back(rrect(914, 240, 44, 16, 6, solid(0x2a2a30)));
    };
    look.drawFloor = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
        bg.push_back(rect(0, 596, 1024, 10, solid(0x5a5a60)));
        for (int i = 0; i < 8; ++i) bg.push_back(rect(40 + i * 130, 680, 70, 8, solid(0xe8d85a, 0.35)));
    };
    look.beneathItems = [](Movie& m, const Theme&, Clip& skin) { siren(m, skin); };
    look.rootClips = [](Movie& m, const Theme& t) { briefcases(m, t); };
    return look;
}

BonusThemeArt fruitArt(const char* slotName) {
    BonusThemeArt look;
    look.slotName = slotName;
    look.hint = "";
    // The panel starts 6 below the card's lower edge and 5 in from its left, so the first stands
    // at (61, 496). The cards' zigzag carries over to the panels.
    for (int n = 0; n < 5; ++n) look.panels[n] = {kFruitCards[n][0] + 5, kFruitCards[n][1] + kCardH + 6};
    look.drawBackdrop = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
        // Spotlights and confetti.
        for (double x : {200.0, 824.0}) {
            ShapeItem beam = poly({x - 30, 0, x + 30, 0, x + 220, 768, x - 220, 768}, vgrad(0, 768, 0xfff3fb, 0xe83f8e));
            beam.fill.stops[0].color.alpha = 0.18;
            beam.fill.stops[1].color.alpha = 0;
            bg.push_back(beam);
        }
        const std::uint32_t colours[] = {0xffd400, 0x39e0ff, 0xff6ab8, 0x7aff5a};
        // Forty slips of 10 by 4, each turned by 0.7 more than the last. The corners come from the
        // unit vector (cos a, sin a) along the long side and (-sin a, cos a) along the short one.
        // The remainders spread them evenly and the same way in every run.
        for (int i = 0; i < 40; ++i) {
            double x = std::fmod(i * 263.0, 1000) + 12, y = std::fmod(i * 131.0, 560) + 160, a = i * 0.7;
            bg.push_back(poly({x, y, x + 10 * std::cos(a), y + 10 * std::sin(a), x + 10 * std::cos(a) - 4 * std::sin(a),
                               y + 10 * std::sin(a) + 4 * std::cos(a), x - 4 * std::sin(a), y + 4 * std::cos(a)},
                              solid(colours[i % 4], 0.7)));
        }
    };
    look.rootClips = [](Movie& m, const Theme& t) { fruitCards(m, t); };
    return look;
}

BonusThemeArt egyptArt(const char* slotName) {
    BonusThemeArt look;
    look.slotName = slotName;
    look.hint = "OPEN A TOMB TO FIND THE PHARAOH'S TREASURE";
    look.hintY = 228;
    // The panel starts at 267 + 160 = 427, which is on the tomb itself and not below it, since the
    // coffin reaches down to 517.
    for (int n = 0; n < 5; ++n) look.panels[n] = {kTombX[n] + 15, kTombY + 160};
    look.drawBackdrop = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
        // Pyramids under a night sky, columns at the sides.
        bg.push_back(poly({60, 600, 300, 300, 540, 600}, vgrad(300, 600, 0xc28a3a, 0x5a3a12, 0.8)));
        bg.push_back(poly({420, 600, 720, 250, 1020, 600}, vgrad(250, 600, 0xd8a04a, 0x6e4a12, 0.8)));
        for (int i = 0; i < 30; ++i) bg.push_back(circle(std::fmod(i * 311.0, 1000) + 12, std::fmod(i * 97.0, 240) + 20, 1.5 + (i % 3), solid(0xfff7e3, 0.6)));
        for (double x : {24.0, 960.0}) {
            bg.push_back(rect(x, 150, 40, 450, vgrad(150, 600, 0xe2b34a, 0x6e4a12)));
            for (int k = 0; k < 8; ++k) bg.push_back(rect(x, 170 + k * 54, 40, 4, solid(0x3a2410, 0.7)));
        }
    };
    look.beneathItems = [](Movie& m, const Theme&, Clip& skin) { egyptProgress(m, skin); };
    look.rootClips = [](Movie& m, const Theme& t) { sarcophagi(m, t); };
    return look;
}


BonusThemeArt miamiBarArt(const char* slotName) {
    BonusThemeArt look;
    look.slotName = slotName;
    look.hint = "PICK A COCKTAIL, TASTE A PRIZE";
    look.hintY = 228;
    // The panels start just under the glasses, at 290 + 220 + 6 = 516, and share their x, so a
    // shift in the bar tables moves both.
    for (int n = 0; n < 5; ++n) look.panels[n] = {kBarX[n], kBarY + kGlassH + 6};
    look.drawBackdrop = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
        // A neon-lit bar: palms and a sunset stripe behind the counter.
        for (int i = 0; i < 6; ++i) bg.push_back(rect(0, 300 + i * 30, 1024, 14, solid(i % 2 ? 0xff4fb3 : 0xffa02a, 0.18)));
        for (double x : {70.0, 954.0}) {
            bg.push_back(rect(x - 6, 200, 12, 400, vgrad(200, 600, 0x6a3a1a, 0x2a1206)));
            for (int k = 0; k < 5; ++k) {
                // The five fronds fan out from 1.1 pi to 1.9 pi, the upper half as y grows
                // downwards. The tips are measured from 240, 40 below the crown, so the outer ones
                // droop to about 221 while the middle one rises to 180.
                double a = kPi * (1.1 + k * 0.2);
                bg.push_back(poly({x, 200, x + 90 * std::cos(a), 240 + 60 * std::sin(a), x + 70 * std::cos(a + 0.2), 250 + 50 * std::sin(a + 0.2)},
                                  solid(0x1ab86a, 0.8)));
            }
        }
        bg.push_back(outlined(rrect(60, 500, 904, 30, 10, vgrad(500, 530, 0x6a1a5e, 0x2a0b4f)), 3, 0x32f0ff, 0.9));
    };
    look.beneathItems = [](Movie& m, const Theme& t, Clip& skin) {
        happyMeter(m, skin);
        cocktails(m, t, skin);
    };
    return look;
}

BonusThemeArt farmArt(const char* slotName) {
    BonusThemeArt look;
    look.slotName = slotName;
    look.hint = "WHO IS HIDING BEHIND THE FENCE?";
    look.hintY = 226;
    for (int n = 0; n < 5; ++n) look.panels[n] = {kPenX[n], kPenY + kPenH + 6};
    look.drawBackdrop = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
        // A sunny sky, a red barn and green hills.
        bg.push_back(rect(0, 0, 1024, 768, vgrad(0, 500, 0x58b7ea, 0xc8ecff)));
        bg.push_back(circle(930, 120, 50, radial(920, 110, 50, 0xfff6c0, 0xffd23f)));
        bg.push_back(ellipse(-200, 420, 800, 400, solid(0x6ac23a)));
        bg.push_back(ellipse(400, 440, 900, 400, solid(0x4f9a2b)));
        // The dark strip spans y = 222 to 262 and is centred on x = 512. The hint's height of 226
        // falls inside it, so it gives the text a backing against the bright sky; moving hintY
        // means moving this too.
        bg.push_back(rrect(262, 222, 500, 40, 20, solid(0x1f4a10, 0.55)));
        for (int i = 0; i < 4; ++i) bg.push_back(ellipse(60 + i * 230, 60 + (i % 2) * 40, 140, 50, solid(0xffffff, 0.85)));
    };
    look.drawFloor = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
        bg.push_back(rect(0, 600, 1024, 168, vgrad(600, 768, 0x3f8a22, 0x1f4a10)));
    };
    look.beneathItems = [](Movie& m, const Theme&, Clip& skin) {
        farmProgress(m, skin);
        farmAnimals(m, skin);
    };
    return look;
}

}  // namespace

const std::vector<BonusThemeArt>& bonusThemesA() {
    // Built once, on the first call, and kept for the rest of the program, so the returned
    // reference stays valid. The callbacks capture nothing, so they can be called long after the
    // builders have returned.
    static const std::vector<BonusThemeArt> rows = {
        dolphinArt("slotdolphin"), aztecArt("slotaztecs"), gangstaArt("slotgangsta"), fruitArt("slotfruit"), egyptArt("slotegypt"),
        miamiBarArt("slotmiamibar"), farmArt("slotfarm"),
    };
    return rows;
}

}  // namespace artgen
