// The bonus game's clips in a slot's assets movie: the common skin
// "bonusGame_mc" (header, five result panels, the items' layer) drawn in the
// theme's palette with what the theme's row adds, and the Vampires theme's
// coffins and heart markers.
#include <cmath>
#include <string>
#include <vector>

#include "Art.h"
#include "Widgets.h"

namespace artgen {

namespace {

constexpr double kItemX[5] = {84, 249, 415, 580, 746};
constexpr double kItemY = 438;
constexpr double kCoffinW = 150, kCoffinH = 210;
// Panels stand over the middle of each item.
constexpr double kPanelW = 150, kPanelH = 70, kPanelDy = 96;

TextStyle style(double size, std::uint32_t color, bool bold = true) { return bonusTextStyle(size, color, bold); }

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) { return mixColour(a, b, t); }

std::vector<double> coffinOutline(double inset) {
    const double w = kCoffinW, h = kCoffinH, i = inset;
    return {44 + i * 0.5, i, w - 44 - i * 0.5, i, w - i, 52, w - 30 - i * 0.6, h - i, 30 + i * 0.6, h - i, i, 52};
}

std::vector<ShapeItem> heartShape(double s, Fill fill) {
    // Two lobes and a point, in a box of about s x s.
    std::vector<ShapeItem> h;
    h.push_back(circle(s * 0.3, s * 0.32, s * 0.28, fill));
    h.push_back(circle(s * 0.7, s * 0.32, s * 0.28, fill));
    h.push_back(poly({s * 0.05, s * 0.42, s * 0.95, s * 0.42, s * 0.5, s * 0.98}, fill));
    return h;
}

// The heart markers: frame 1 a round not won (a dim outline), frame 2 won (a
// bright, shining heart).
void hearts(Movie& m) {
    auto& c = m.clip("bonusHeartMarker", 2);
    std::vector<ShapeItem> dim = heartShape(46, solid(0x2a0810, 0.9));
    std::vector<ShapeItem> rim = heartShape(46, Fill{});
    for (auto& it : rim) outline(it, 3, 0x8a3a48);
    dim.insert(dim.end(), rim.begin(), rim.end());
    c.add(m.shape(dim), "", 0, 0, 1, 1);
    std::vector<ShapeItem> lit{circle(23, 26, 34, radial(23, 26, 34, 0xff4a6a, 0xff2a4a, 0))};
    lit.back().fill.stops[0].color.alpha = 0.55;
    for (auto& it : heartShape(46, vgrad(0, 46, 0xff5a78, 0xa00020))) lit.push_back(it);
    lit.push_back(ellipse(8, 8, 14, 9, solid(0xffffff, 0.55)));
    c.add(m.shape(lit), "", 0, 0, 2, 2);
    c.stop(1);
}

// A coffin: frame 1 idle, 2 hover, a win run from 5 (the lid slides away over a
// golden glow) and a loss run from 50 (the lid opens on smoke and a bat).
void coffins(Movie& m, const Theme& t) {
    const std::uint32_t wood = 0x4a1e12, woodDark = 0x1e0a06;
    std::string body = m.shape({outlined(poly(coffinOutline(0), vgrad(0, kCoffinH, mix(wood, 0x000000, 0.2), woodDark)), 3, 0x0a0302),
                                poly(coffinOutline(10), vgrad(0, kCoffinH, 0x6a0a18, 0x2a0206))});
    std::string gold = m.shape({circle(kCoffinW / 2, 110, 90, radial(kCoffinW / 2, 110, 90, 0xfff2a0, 0xffb020, 0))});
    std::string coins = m.shape([] {
        std::vector<ShapeItem> c;
        for (auto& it : coin(50, 150, 16)) c.push_back(it);
        for (auto& it : coin(96, 160, 14)) c.push_back(it);
        for (auto& it : coin(74, 132, 18)) c.push_back(it);
        return c;
    }());
    std::vector<ShapeItem> lidItems{outlined(poly(coffinOutline(0), vgrad(0, kCoffinH, mix(wood, 0xffffff, 0.12), wood)), 3, 0x0a0302),
                                    outlined(poly(coffinOutline(12), Fill{}), 2, mix(wood, 0xffffff, 0.25), 0.6),
                                    rect(kCoffinW / 2 - 7, 40, 14, 96, vgrad(40, 136, 0xffe27a, 0xb07a12)),
                                    rect(kCoffinW / 2 - 32, 66, 64, 14, vgrad(66, 80, 0xffe27a, 0xb07a12))};
    std::string lid = m.shape(lidItems);
    std::vector<ShapeItem> glowRim{poly(coffinOutline(-6), Fill{})};
    outline(glowRim[0], 6, t.accent, 0.9);
    std::string hoverRim = m.shape(glowRim);
    std::string smoke = m.shape({ellipse(10, 60, 130, 90, radial(75, 105, 70, 0x5a3a6a, 0x1a0a22, 0))});
    std::string bat = m.shape({outlined(poly({0, 10, 22, 0, 30, 12, 38, 4, 46, 12, 54, 0, 76, 10, 58, 22, 46, 18, 38, 26, 30, 18, 18, 22}, solid(0x1a0a20)), 2, 0xc080ff, 0.8),
                               circle(35, 12, 2, solid(0xff2a2a)), circle(41, 12, 2, solid(0xff2a2a))});

    auto& c = m.clip("vampireCoffin", 80);
    c.add(m.shape({ellipse(6, kCoffinH - 16, kCoffinW - 12, 30, solid(0x000000, 0.45))}));
    c.add(hoverRim, "", 0, 0, 2, 2);
    c.add(body);
    // Win: the glow and coins rise while the lid slides off to the right.
    c.add(gold, "", 0, 0, 5, 49);
    c.animate(c.lastInstance(), 5, 49, [](int f, Placement& p) {
        double k = std::min(1.0, (f - 5) / 14.0);
        p.alpha = k;
        p.scaleX = p.scaleY = 0.6 + 0.4 * k;
        p.x = kCoffinW / 2 * (1 - p.scaleX), p.y = 110 * (1 - p.scaleY);
    });
    c.add(coins, "", 0, 0, 8, 49);
    c.animate(c.lastInstance(), 8, 49, [](int f, Placement& p) { p.y = -std::min(1.0, (f - 8) / 12.0) * 24; });
    // Loss: smoke swells and a bat flies up out of the coffin.
    c.add(smoke, "", 0, 0, 50, 80);
    c.animate(c.lastInstance(), 50, 80, [](int f, Placement& p) { p.alpha = std::min(0.9, (f - 50) / 12.0); });
    // The lid is one instance over every frame: closed at rest, moved by the runs.
    c.add(lid, "", 0, 0, 1, 80);
    c.animate(c.lastInstance(), 2, 2, [](int, Placement& p) { p.y = -3; });
    c.animate(c.lastInstance(), 5, 49, [](int f, Placement& p) {
        double k = std::min(1.0, (f - 5) / 12.0);
        p.x = 18 * k, p.y = -78 * k, p.rotation = 8 * k;
        p.alpha = 1 - 0.8 * k;
    });
    c.animate(c.lastInstance(), 50, 80, [](int f, Placement& p) {
        double k = std::min(1.0, (f - 50) / 10.0);
        p.x = -14 * k, p.y = 26 * k, p.rotation = -10 * k;
        p.alpha = 1 - 0.55 * k;
    });
    // The bat flies out over the lid.
    c.add(bat, "", 37, 90, 54, 80);
    c.animate(c.lastInstance(), 54, 80, [](int f, Placement& p) {
        double k = std::min(1.0, (f - 54) / 16.0);
        p.y = 90 - 150 * k;
        p.x = 37 + 30 * std::sin(k * 6);
        p.scaleX = p.scaleY = 0.8 + 0.9 * k;
    });
    c.stop(1).stop(2).stop(3).stop(4).stop(49).stop(80);
    for (int n = 1; n <= 5; ++n) m.root().add(c.id(), "vampireBonusItem" + std::to_string(n) + "_mc");
}

void resultPanel(Movie& m, const Theme& t) {
    auto& over = m.clip("bonusNoPrize");
    over.add(m.shape({outlined(rrect(10, 8, kPanelW - 20, kPanelH - 16, 12, vgrad(8, kPanelH - 8, 0x5a0a14, 0x24040a)), 2, 0xff4a4a, 0.9)}));
    over.add(m.text("NO PRIZE", kPanelW - 20, 30, style(20, 0xffb0b0)), "", 10, 20);

    auto& p = m.clip("bonusResultPanel");
    p.add(m.shape(panel(0, 0, kPanelW, kPanelH, 16, mix(t.frameDark, 0x000000, 0.4), 0xe8c25a)));
    p.add(m.text("", kPanelW - 10, 44, style(32, 0xffe27a)), "tfResult", 5, 13);
    p.add(over.id(), "mcGameOver");
}


// The Vampires theme: coffins in a row under a full moon, heart markers.
const BonusThemeArt& vampiresArt() {
    static const BonusThemeArt art = [] {
        BonusThemeArt a;
        a.slotName = "slotvampires";
        a.hint = "OPEN A COFFIN TO FIND ITS TREASURE";
        for (int k = 0; k < 5; ++k) a.panels[k] = {kItemX[k], kItemY + kPanelDy};
        a.drawBackdrop = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
            // A full moon over a castle's silhouette.
            bg.push_back(circle(820, 150, 70, radial(805, 135, 70, 0xfff6e6, 0xd8c8b0)));
            bg.push_back(circle(820, 150, 110, radial(820, 150, 110, 0xfff0e0, 0xfff0e0, 0)));
            bg.back().fill.stops[0].color.alpha = 0.25;
            bg.push_back(poly({0, 420, 60, 420, 60, 330, 90, 300, 120, 330, 120, 380, 180, 380, 180, 310, 200, 270, 220, 310, 220, 400,
                               300, 400, 300, 360, 340, 360, 340, 420, 1024, 420, 1024, 768, 0, 768},
                              solid(0x0a0206, 0.85)));
        };
        a.drawFloor = [](Movie&, const Theme&, std::vector<ShapeItem>& bg) {
            for (double x : kItemX) bg.push_back(ellipse(x - 10, kItemY + kCoffinH - 24, kCoffinW + 20, 40, solid(0x000000, 0.35)));
        };
        a.beneathItems = [](Movie& m, const Theme&, Clip& skin) {
            hearts(m);
            for (int n = 1; n <= 5; ++n) skin.add("bonusHeartMarker", "heart" + std::to_string(n) + "_mc", 382 + (n - 1) * 56.0, 160);
        };
        a.rootClips = [](Movie& m, const Theme& t) { coffins(m, t); };
        return a;
    }();
    return art;
}

// A theme without art of its own yet: the pattern's places and a plain hint.
const BonusThemeArt& plainArt() {
    static const BonusThemeArt art = [] {
        BonusThemeArt a;
        a.hint = "PICK AN ITEM TO FIND ITS PRIZE";
        for (int k = 0; k < 5; ++k) a.panels[k] = {kItemX[k], kItemY + kPanelDy};
        return a;
    }();
    return art;
}

const BonusThemeArt& artOf(const std::string& slotName) {
    if (slotName == vampiresArt().slotName) return vampiresArt();
    for (const auto* rows : {&bonusThemesA(), &bonusThemesB()})
        for (const auto& row : *rows)
            if (row.slotName == slotName) return row;
    return plainArt();
}

}  // namespace

TextStyle bonusTextStyle(double size, std::uint32_t color, bool bold) {
    TextStyle s;
    s.size = size;
    s.color = color;
    s.bold = bold;
    return s;
}

std::uint32_t mixColour(std::uint32_t a, std::uint32_t b, double t) {
    auto ch = [&](int shift) {
        double x = ((a >> shift) & 0xff) * (1 - t) + ((b >> shift) & 0xff) * t;
        return std::uint32_t(std::lround(x)) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

void buildBonusArt(Movie& m, const Theme& t) {
    const BonusThemeArt& art = artOf(t.slotName);
    resultPanel(m, t);

    auto& header = m.clip("bonusHeader");
    header.add(m.text("BONUS ROUND 1", 620, 56, style(38, 0xffe27a)), "tfWin", 0, 8);

    std::vector<ShapeItem> bg{rect(0, 0, 1024, 768, vgrad(0, 768, mix(t.sky, 0x000000, 0.3), mix(t.ground, 0x000000, 0.45)))};
    bg.push_back(circle(512, 300, 460, radial(512, 300, 460, t.accent, t.accent, 0)));
    bg.back().fill.stops[0].color.alpha = 0.22;
    if (art.drawBackdrop) art.drawBackdrop(m, t, bg);
    // The floor the items stand on.
    bg.push_back(rect(0, 600, 1024, 168, vgrad(600, 768, mix(t.frameDark, 0x000000, 0.5), 0x000000)));
    if (art.drawFloor) art.drawFloor(m, t, bg);
    // The cabinet's rim; the header stands below the lobby's top bar, which
    // stays over the slot screen.
    bg.push_back(outlined(rrect(14, 14, 996, 740, 28, Fill{}), 5, t.frame, 0.9));
    for (auto& it : panel(190, 66, 644, 82, 22, mix(t.frameDark, 0x000000, 0.5), 0xe8c25a)) bg.push_back(it);

    auto& skin = m.clip("bonusSkin");
    skin.add(m.shape(bg));
    if (!art.hint.empty()) skin.add(m.text(art.hint, 800, 34, style(22, 0xf4e6d0)), "", 112, art.hintY);
    if (art.beneathItems) art.beneathItems(m, t, skin);
    // The items go beneath this empty layer; the panels lie above it.
    skin.add(m.clip("bonusItemsLayer").id(), "mcItemsLayer");
    if (art.hasPanels) {
        for (int n = 1; n <= 5; ++n) {
            auto& p = skin.add("bonusResultPanel", "mcResult" + std::to_string(n), art.panels[n - 1][0], art.panels[n - 1][1]);
            p.scaleX = p.scaleY = art.panelScale;
        }
    }
    skin.add(header.id(), "mcWinText", 202, 74);
    if (art.aboveAll) art.aboveAll(m, t, skin);
    m.root().add(skin.id(), "bonusGame_mc");

    if (art.rootClips) art.rootClips(m, t);
}

}  // namespace artgen
