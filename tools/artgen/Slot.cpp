// The three movies of one slot machine: assets (reels, symbols, lines, pay table,
// control panel), sounds (one clip per effect) and background.
#include <cmath>

#include "Art.h"
#include "Flatten.h"
#include "Symbols.h"
#include "Synth.h"
#include "Widgets.h"

namespace artgen {

namespace {

// The art of one symbol is 154 x 159, and the reel windows, the shade strips and the pulse offsets
// are derived from these two numbers, so a change here moves them all.
constexpr int kCellW = 154, kCellH = 159;
// Left edges of the five reels, counted from kReelsX. The window itself starts 7 further in, so
// the second one begins at 80 + 175 + 7 = 262.
constexpr double kReelX[5] = {0, 175, 349, 523, 697};
constexpr double kReelsX = 80, kReelsY = 152;
const char* const kPlain[] = {"grapes", "lime", "plum", "watermelon", "orange", "cherry", "bar", "smallbar"};
const std::uint32_t kLineColours[5] = {0xff2a2a, 0x2a8aff, 0x2ae04a, 0xc04aff, 0xffe02a};

TextStyle style(double size, std::uint32_t color = 0xffffff) {
    TextStyle s;
    s.size = size;
    s.color = color;
    return s;
}

// Draws the symbol at cell size and registers it under "bmp_" plus the kind. The pay table builds
// the same id by hand to place the picture again, so the prefix has to stay the same in both
// places.
std::string symbolBitmap(Movie& m, const std::string& kind, const Theme& t) {
    return m.bitmap("bmp_" + kind, kCellW, kCellH, [&](cairo_t* cr) { drawThemedSymbol(cr, kind, kCellW, kCellH, t); });
}

void reels(Movie& m, const Theme& t) {
    // The cabinet: header with the machine's title, reel windows, a gold rim and
    // lights. Static, so drawn once into a bitmap.
    constexpr double kX = 48, kY = 56;
    // The bitmap covers x 48 to 978 and y 56 to 656 of the stage. Shifting the context by -kX, -kY
    // lets all drawing below use stage coordinates, and placing the result at (kX, kY) puts it
    // back where it was drawn.
    std::string cabinet = m.bitmap("cabinet", 930, 600, [&](cairo_t* cr) {
        cairo_translate(cr, -kX, -kY);
        roundedPath(cr, 52, 60, 920, 590, 30);
        linearV(cr, 60, 650, {{0, t.frame}, {0.5, t.frameDark}, {1, t.frame}});
        // The path is kept after the fill so that the dark edge can be stroked along the same
        // outline.
        cairo_fill_preserve(cr);
        setRgb(cr, 0x000000, 0.6);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        roundedPath(cr, 64, 140, 896, 500, 20);
        // This gradient is built by hand because it needs an opacity per stop, while the stops
        // passed to linearV here hold a position and a colour. The source holds its own reference,
        // so the pattern is destroyed once the fill is done.
        cairo_pattern_t* inner = cairo_pattern_create_linear(0, 140, 0, 640);
        cairo_pattern_add_color_stop_rgba(inner, 0, 0, 0, 0, 0.8);
        // Splits a 0xRRGGBB colour into channels from 0 to 1, as cairo expects: 0xff8000 gives 1,
        // 0.502 and 0.
        cairo_pattern_add_color_stop_rgba(inner, 1, ((t.frameDark >> 16) & 255) / 255.0, ((t.frameDark >> 8) & 255) / 255.0,
                                          (t.frameDark & 255) / 255.0, 0.8);
        cairo_set_source(cr, inner);
        cairo_fill(cr);
        cairo_pattern_destroy(inner);
        for (double x : kReelX) {
            double wx = kReelsX + x + 7, wy = kReelsY + 7;
            // The frame reaches 3 beyond the window on each side. Its 2 wide accent line is
            // centred on that edge, so a dark rim 2 wide remains between the line and the reel
            // face painted next.
            cairo_rectangle(cr, wx - 3, wy - 3, kCellW + 6, 472 + 6);
            setRgb(cr, t.frameDark);
            cairo_fill_preserve(cr);
            setRgb(cr, t.accent, 0.8);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            cairo_rectangle(cr, wx, wy, kCellW, 472);
            // Grey at the top and bottom and the theme's reel colour in the middle make the flat
            // strip look like a turning drum.
            linearV(cr, wy, wy + 472, {{0, 0xd8d8d8}, {0.5, t.reel}, {1, 0xd8d8d8}});
            cairo_fill(cr);
        }
        // Fourteen lamps run from x 80 to 80 + 13 * 66.5 = 944.5, white at even places and in the
        // accent colour at odd ones.
        for (int i = 0; i < 14; ++i) {
            cairo_arc(cr, 80 + i * 66.5, 74, 5, 0, 2 * M_PI);
            setRgb(cr, i % 2 ? t.accent : 0xffffff, 0.9);
            cairo_fill(cr);
        }
        drawText(cr, t.title, 512, 112, 40, 0xffffff, 0x000000, 0);
    });
    auto& sbg = m.clip("spinnerBG");
    sbg.add(cabinet, "", kX, kY);
    m.root().add("spinnerBG", "spinnerBG_mc");

    // The shade is a clip of its own and not part of the cabinet bitmap, so it can be layered
    // separately from the reel faces.
    std::vector<ShapeItem> shade;
    for (double x : kReelX) {
        double wx = kReelsX + x + 7, wy = kReelsY + 7;
        // Both stops are black and differ in opacity alone: the strip fades from 0.55 at the
        // window's edge to nothing 70 further in. The bottom strip mirrors it over the last 70 of
        // the 472 high window, from wy + 402.
        Fill top = vgrad(wy, wy + 70, 0x000000, 0x000000);
        top.stops[0].color.alpha = 0.55, top.stops[1].color.alpha = 0;
        Fill bottom = vgrad(wy + 402, wy + 472, 0x000000, 0x000000);
        bottom.stops[0].color.alpha = 0, bottom.stops[1].color.alpha = 0.55;
        shade.push_back(rect(wx, wy, kCellW, 70, top));
        shade.push_back(rect(wx, wy + 402, kCellW, 70, bottom));
    }
    m.clip("spinnerShadow").add(m.shape(shade));
    m.root().add("spinnerShadow", "spinnerShadow_mc");
}

void symbols(Movie& m, const Theme& t) {
    // One kind gives three names: "lime" becomes the bitmap bmp_lime, the clip limeSymbol and the
    // instance lime_mc.
    for (const char* kind : kPlain) {
        std::string clip = std::string(kind) + "Symbol";
        m.clip(clip).add(symbolBitmap(m, kind, t));
        m.root().add(clip, std::string(kind) + "_mc");
    }
    // One light serves the seven, the scatter and the bonus; each clip animates the opacity of its
    // own placement of it.
    std::string glow = m.shape({circle(kCellW / 2.0, kCellH / 2.0, 80, radial(kCellW / 2.0, kCellH / 2.0, 80, 0xfff6b0, 0xfff6b0, 0))});
    // Wild: frame 1 still; 2-20 a pulse under a breathing light, looping.
    auto& seven = m.clip("sevenClip", 20);
    seven.add(symbolBitmap(m, "seven", t));
    // lastInstance() names the placement added just before, so this call has to come before the
    // next add.
    seven.animate(seven.lastInstance(), 2, 20, [](int f, Placement& p) {
        // Frames 2 to 20 are 19 steps, and the sine has a period of 19 frames, so going from frame
        // 20 back to 2 shows no jump. The scale swings between about 0.92 and 1.08.
        double s = 1 + 0.08 * std::sin((f - 2) * M_PI / 9.5);
        p.scaleX = p.scaleY = s;
        // Scaling works from the top left corner, so the symbol is moved back by half of the
        // growth to stay centred. At s = 1.08 that is x = 154 * -0.08 / 2 = -6.16.
        p.x = kCellW * (1 - s) / 2, p.y = kCellH * (1 - s) / 2;
    });
    seven.add(glow, "", 0, 0, 2, 20);
    seven.animate(seven.lastInstance(), 2, 20, [](int f, Placement& p) { p.alpha = 0.5 + 0.5 * std::sin((f - 2) * M_PI / 9.5); });
    // Scatter: frame 1 still; 2-7 cycled by code (turning rays); 8 never shown.
    auto& scatter = m.clip("scatterClip", 8);
    std::vector<ShapeItem> rays;
    // Eight wedges, 45 degrees apart, are drawn around (0, 0) so that a rotation turns them in
    // place; the placement then moves that point to the middle of the cell.
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        rays.push_back(poly({0, 0, 90 * std::cos(a - 0.15), 90 * std::sin(a - 0.15), 90 * std::cos(a + 0.15), 90 * std::sin(a + 0.15)},
                            solid(0xffffff, 0.35)));
    }
    std::string ray = m.shape(rays);
    scatter.add(ray, "", kCellW / 2.0, kCellH / 2.0 - 6, 2, 7);
    // Six frames of 7.5 degrees make 45, the distance between two wedges. Frame 7 stands at 37.5,
    // so returning to frame 2 looks like one more step of the same turn.
    scatter.animate(scatter.lastInstance(), 2, 7, [](int f, Placement& p) { p.rotation = (f - 2) * 7.5; });
    // The symbol is added after the rays so that it covers their middle, and it ends at frame 7,
    // which leaves frame 8 empty.
    scatter.add(symbolBitmap(m, "scatter", t), "", 0, 0, 1, 7);
    scatter.add(glow, "", 0, 0, 2, 7);
    // The light grows from 0.3 on frame 2 to 0.9 on frame 7 and drops back when the cycle
    // restarts.
    scatter.animate(scatter.lastInstance(), 2, 7, [](int f, Placement& p) { p.alpha = 0.3 + 0.12 * (f - 2); });
    // Bonus: frame 1 still; 2-30 a swelling bounce, then it rests.
    auto& bonus = m.clip("bonusClip", 30);
    bonus.add(glow, "", 0, 0, 2, 30);
    // The absolute sine touches zero every 7 frames, at 2, 9, 16, 23 and 30, so the light swells
    // four times and is out when the clip stops.
    bonus.animate(bonus.lastInstance(), 2, 30, [](int f, Placement& p) { p.alpha = std::fabs(std::sin((f - 2) * M_PI / 7)); });
    bonus.add(symbolBitmap(m, "bonus", t));
    bonus.animate(bonus.lastInstance(), 2, 30, [](int f, Placement& p) {
        // The factor (30 - f) / 28 falls from 1 to 0, so each bounce is lower than the one before
        // and frame 30 has a scale of exactly 1. Around frame 5 the scale is near its peak of
        // about 1.10.
        double s = 1 + 0.12 * std::fabs(std::sin((f - 2) * M_PI / 7)) * (30 - f) / 28.0;
        p.scaleX = p.scaleY = s;
        p.x = kCellW * (1 - s) / 2, p.y = kCellH * (1 - s) / 2;
    });
    bonus.stop(30);
    // Five instances of each special clip share one definition and differ in the number that ends
    // their name, from seven_mc_1 to seven_mc_5.
    for (int n = 1; n <= 5; ++n) {
        m.root().add("sevenClip", "seven_mc_" + std::to_string(n));
        m.root().add("scatterClip", "scatter_mc_" + std::to_string(n));
        m.root().add("bonusClip", "bonus_mc_" + std::to_string(n));
    }
}

void lineIndicators(Movie& m) {
    std::vector<std::string> plates;
    for (std::uint32_t c : kLineColours)
        plates.push_back(m.shape({outlined(rrect(0, 0, 56, 40, 12, radial(20, 12, 44, 0xffffff, c)), 2, 0x000000, 0.6)}));
    auto& active = m.clip("lineActiveMark");
    // An empty fill leaves just the outline. The ring lies 3 outside the 56 x 40 plate, so it
    // frames the number without covering it.
    ShapeItem ring = rrect(-3, -3, 62, 46, 14, Fill{});
    outline(ring, 4, 0xffffff);
    active.add(m.shape({ring}), "btnActive");
    auto& item = m.clip("lineIndicatorItem", 30);
    // Frame k shows the badge of line k, because its plate and number are placed on that frame
    // alone. Frame 7 takes plate 6 % 5 = 1, the blue one, and the text "7".
    for (int k = 1; k <= 30; ++k) {
        item.add(plates[std::size_t((k - 1) % 5)], "", 0, 0, k, k);
        TextStyle st = style(22, 0x2a0a3a);  // dark on the plate's light centre
        item.add(m.text(std::to_string(k), 56, 30, st), "", 0, 7, k, k);
    }
    item.add("lineActiveMark", "lineItem");
    // Without this stop the badge would run through all thirty numbers; it waits on frame 1 until
    // it is sent to the frame of its line.
    item.stop(1);
    // Top to bottom: the left bar reads 1-9; the right bar's items stand so that on
    // an 18-line machine it reads 10-18. The first item stands below the quest
    // badge at the top left of the reels.
    const int order[2][9] = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {6, 7, 2, 3, 4, 5, 8, 9, 1}};
    for (int bar = 0; bar < 2; ++bar) {
        auto& c = m.clip(bar == 0 ? "linesBarLeft" : "linesBarRight");
        // The name, not the position, tells which item is which: the top item of the right bar is
        // line6 and the bottom one, at y 86 + 8 * 44 = 438, is line1. The step of 44 leaves a gap
        // of 4 between plates 40 high.
        for (int i = 0; i < 9; ++i) c.add("lineIndicatorItem", "line" + std::to_string(order[bar][i]), 0, 86 + i * 44.0);
        m.root().add(c.id(), bar == 0 ? "linesIndicatorBar_mc" : "linesIndicatorBar_mc2", bar == 0 ? 0 : 950, 0);
    }
}

void paytable(Movie& m, const Theme& t) {
    // The two frames share the plate, the symbols and the prizes and differ in the footer, which
    // names either 30 lines or 9 / 18 lines.
    auto& pt = m.clip("paytable", 2);
    pt.add(m.shape({outlined(rrect(40, 60, 944, 570, 26, vgrad(60, 630, t.sky, t.ground)), 4, t.frame), rect(60, 136, 904, 3, solid(t.accent))}));
    pt.add(m.text("PAYTABLE", 900, 56, style(42, 0xffffff)), "", 62, 74);
    // kinds and pays are read with the same index, so an entry added, removed or moved in one
    // needs the same change in the other, and the loop's bound of 11 must follow.
    const char* kinds[] = {"seven", "scatter", "bonus", "bar", "smallbar", "cherry", "watermelon", "grapes", "plum", "orange", "lime"};
    const char* pays[] = {"5x  1000\n4x  250\n3x  50", "5x  500\n4x  100\n3x  20", "3 or more\nstart the\nBONUS", "5x  200\n4x  50\n3x  15",
                          "5x  150\n4x  40\n3x  10", "5x  120\n4x  30\n3x  8", "5x  100\n4x  25\n3x  8", "5x  80\n4x  20\n3x  5",
                          "5x  60\n4x  15\n3x  5", "5x  50\n4x  12\n3x  4", "5x  40\n4x  10\n3x  4"};
    for (int i = 0; i < 11; ++i) {
        // Three columns, filled row by row. The division i / 3 is done in integers before the
        // product: entry 10 falls in column 1 of row 3, at x 370 and y 495.
        double x = 70 + (i % 3) * 300.0, y = 150 + (i / 3) * 115.0;
        // Places the bitmap that symbols() registered under this id instead of drawing it again.
        // At 0.62 a cell is about 95 x 99, which fits the row step of 115 and leaves the text, 104
        // to the right, clear.
        auto& p = pt.add("bmp_" + std::string(kinds[i]), "", x, y);
        p.scaleX = p.scaleY = 0.62;
        TextStyle st = style(17, 0xffffff);
        st.align = TextDef::Align::Left;
        pt.add(m.text(pays[i], 190, 72, st), "", x + 104, y + 14);
    }
    TextStyle foot = style(20, t.accent);
    pt.add(m.text("WILD substitutes for all symbols except SCATTER and BONUS \u2022 30 LINES", 900, 30, foot), "", 62, 590, 1, 1);
    pt.add(m.text("WILD substitutes for all symbols except SCATTER and BONUS \u2022 9 / 18 LINES", 900, 30, foot), "", 62, 590, 2, 2);
    pt.stop(1);
    m.root().add("paytable", "paytableScreen_mc");
}

void controlPanel(Movie& m, const Theme& t) {
    auto& bar = m.clip("downButtonBar");
    // The outline reaches past the plate's own rectangle, so the bitmap has a margin of 2 on all
    // sides: the shape is drawn at (2, 2) and the bitmap placed at (-2, -2), which brings the
    // plate back to (0, 0).
    bar.add(flatten(m, "downButtonBarPlate", 1006, 122,
                    {{m.shape({outlined(rrect(0, 0, 1002, 118, 22, vgrad3(0, 118, t.frame, t.frameDark, 0x000000)), 3, 0x000000, 0.6),
                                rect(16, 2, 970, 3, solid(0xffffff, 0.25))}),
                      2, 2}}),
            "", -2, -2);
    bar.add(button(m, "payTableBtn", 100, 50, "PAYTABLE", kPurple, 14, true), "mcPayTableBtn", 12, 36);
    // A counter and the button below it share their x and width. The starting values agree with
    // each other: 9 lines at a bet of 1 make a total bet of 9.
    bar.add(counter(m, "linesCounterSkin", 100, "LINES", "9"), "linesCounter", 122, 8);
    bar.add(button(m, "linesBtn", 100, 40, "LINES +", kBlue, 15, true), "mcLinesBtn", 122, 66);
    bar.add(counter(m, "betCounterSkin", 100, "BET", "1"), "betCounter", 232, 8);
    bar.add(button(m, "betBtn", 100, 40, "BET +", kBlue, 15, true), "mcBetBtn", 232, 66);
    bar.add(counter(m, "totalBetCounterSkin", 130, "TOTAL BET", "9"), "totalBetCounter", 342, 8);
    bar.add(button(m, "maxBetBtn", 130, 40, "MAX BET", kOrange, 15, true), "mcMaxBetBtn", 342, 66);
    bar.add(counter(m, "winCounterSkin", 300, "WIN", "0"), "winCounter", 482, 8);
    // The two buttons share the width of the win counter above: 145 + 10 + 145 = 300.
    bar.add(button(m, "doubleGameBtn", 145, 40, "DOUBLE UP", kRed, 15, true), "mcDoubleGameBtn", 482, 66);
    bar.add(button(m, "collectBtn", 145, 40, "COLLECT", kGreen, 15, true), "mcCollectButton", 637, 66);
    auto& spin = m.clip("spinBtn", 2);
    // All plates of the spin button go through this helper with the same bitmap size and inner
    // offset, so their layers line up when each is placed at (-3, -2).
    auto oval = [&](const std::string& stem, std::vector<ShapeItem> items) { return flatten(m, stem, 196, 106, {{m.shape(items), 3, 2}}); };
    spin.add(oval("spinShadow", {ellipse(0, 6, 190, 96, solid(0x0a3a04))}), "", -3, -2);
    // The grey and the green plate lie on the same spot. The grey one starts transparent, and its
    // instance name lets code swap the two by opacity.
    spin.add(oval("spinInactive", {outlined(ellipse(0, 0, 190, 96, vgrad(0, 96, 0xb0b0b8, 0x50505a)), 3, 0x2a2a30)}), "btnInactive", -3, -2)
        .alpha = 0;
    spin.add(oval("spinActive", {outlined(ellipse(0, 0, 190, 96, vgrad(0, 96, 0x9aff6a, 0x12780a)), 3, 0x0a3a04)}), "btnActive", -3, -2);
    // Collect: a gold ring round the plate.
    spin.add(oval("spinRing", {outlined(ellipse(5, 5, 180, 86, Fill{}), 5, 0xffd84a)}), "", -3, -2, 2, 2);
    // The gloss and the word are merged into one bitmap for frame 1; the next label does the same
    // for frame 2, so changing the frame turns SPIN into COLLECT.
    spin.add(flatten(m, "spinLabel", 196, 106,
                     {{m.shape({ellipse(24, 6, 142, 40, solid(0xffffff, 0.3))}), 3, 2}, {m.text("SPIN", 190, 44, style(34)), 3, 26}}),
             "", -3, -2, 1, 1);
    spin.add(flatten(m, "collectLabel", 196, 106,
                     {{m.shape({ellipse(24, 6, 142, 40, solid(0xffffff, 0.3))}), 3, 2}, {m.text("COLLECT", 190, 40, style(26)), 3, 30}}),
             "", -3, -2, 2, 2);
    // The hover light is added last, to lie over the plates and the label, and starts transparent.
    spin.add(oval("spinOver", {ellipse(4, 4, 182, 88, radial(95, 40, 95, 0xffffff, 0xffffff, 0))}), "btnOver", -3, -2).alpha = 0;
    spin.stop(1);
    bar.add("spinBtn", "mcSpinBtn", 800, 10);
    m.root().add("downButtonBar", "downButtonBarSlot_mc", 11, 640);
}

}  // namespace

// symbols() comes before paytable(), which refers to the symbol bitmaps by id and doesn't create
// them.
void buildSlotAssets(Movie& m, const Theme& t) {
    reels(m, t);
    symbols(m, t);
    lineIndicators(m);
    paytable(m, t);
    controlPanel(m, t);
    buildBonusArt(m, t);
    buildDoubleUpArt(m, t);
}

void buildSlotSounds(Movie& m, const Theme& t) {
    // name is the instance that code looks up and also forms the clip's id; kind selects the
    // effect to synthesise and forms the sound's id.
    struct S {
        const char* name;
        const char* kind;
        bool loop;
    };
    const S list[] = {
        {"rotateSound_mc", "reelSpin", true},    {"bonusWaitSound_mc", "bonusWait", true}, {"stopSound_mc", "reelStop", false},
        {"bonusStopSound_mc", "bonusStop", false}, {"betSound_mc", "bet", false},         {"line1Sound_mc", "line1", false},
        {"line3Sound_mc", "line3", false},       {"line5Sound_mc", "line5", false},       {"line7Sound_mc", "line7", false},
        {"line9Sound_mc", "line9", false},       {"win1Sound_mc", "win1", false},         {"win2Sound_mc", "win2", false},
        {"win3Sound_mc", "win3", false},         {"win4Sound_mc", "win4", false},         {"win5Sound_mc", "win5", false},
        {"bonusSound_mc", "bonus", false},       {"wildItemSound_mc", "wild", false},     {"bonusWinSound_mc", "bonusWin", false},
        {"bonusLooseSound_mc", "bonusLoose", false}, {"openCardSound_mc", "openCard", false},
        {"doubleCardWaitingSound_mc", "cardWaiting", false}, {"doubleWinSound2_mc", "doubleWin", false},
    };
    for (const auto& s : list) {
        // The theme's pitch goes into the synthesis, so machines with different pitches get their
        // own variants from the same list.
        auto samples = synthEffect(s.kind, t.pitch);
        std::string snd = m.sound(std::string("snd_") + s.kind, samples, kSampleRate);
        // Frame 1 silent, frame 2 starts the sound. A looping clip spans the sample,
        // so its own timeline restarts it exactly when it ends.
        int frames = s.loop ? std::max(2, int(std::lround(double(samples.size()) / kSampleRate * 30))) : 2;
        // The length of a loop is counted at 30 frames a second, so 2 seconds of samples make 60
        // frames. It is never below 2, because the sound sits on frame 2.
        auto& c = m.clip(std::string("clip_") + s.name, frames);
        c.sound(2, snd);
        // A single effect rests on frame 2 after starting its sound. A loop gets no stop, so its
        // timeline wraps round and passes frame 2 again.
        if (!s.loop) c.stop(2);
        m.root().add(c.id(), s.name);
    }
}

void buildSlotBackground(Movie& m, const Theme& t) {
    // Larger than any stage so the lobby never shows around it; drawn from (0, 0)
    // once, as a bitmap.
    const int W = 2048, H = 1536;
    std::string bg = m.bitmap("backgroundPicture", W, H, [&](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, W, H);
        linearV(cr, 0, H, {{0, t.sky}, {1, t.ground}});
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, W / 2.0, H / 2.0);
        // Squeezes the circle of radius 800 into an ellipse 800 wide and 500 high from its centre.
        // The save and restore around it keep the scale away from the rays and stars.
        cairo_scale(cr, 1, 1000.0 / 1600.0);
        cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 800);
        const double r = ((t.accent >> 16) & 255) / 255.0, g = ((t.accent >> 8) & 255) / 255.0, b = (t.accent & 255) / 255.0;
        cairo_pattern_add_color_stop_rgba(glow, 0, r, g, b, 0.25);
        // The outer stop keeps the accent colour and drops only the opacity, so the light fades
        // out at radius 800, where the filled circle ends, without a visible edge.
        cairo_pattern_add_color_stop_rgba(glow, 1, r, g, b, 0);
        cairo_set_source(cr, glow);
        cairo_arc(cr, 0, 0, 800, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        cairo_restore(cr);
        // Sixteen faint rays, 22.5 degrees apart. Their length of 1500 exceeds the 1280 from the
        // centre to a corner, so their ends fall outside the picture.
        for (int i = 0; i < 16; ++i) {
            double a = i * M_PI / 8;
            cairo_move_to(cr, W / 2.0, H / 2.0);
            cairo_line_to(cr, W / 2.0 + 1500 * std::cos(a - 0.06), H / 2.0 + 1500 * std::sin(a - 0.06));
            cairo_line_to(cr, W / 2.0 + 1500 * std::cos(a + 0.06), H / 2.0 + 1500 * std::sin(a + 0.06));
            cairo_close_path(cr);
            setRgb(cr, 0xffffff, 0.04);
            cairo_fill(cr);
        }
        for (int i = 0; i < 40; ++i) {
            // The remainders scatter the stars without a random generator, so each build gives the
            // same sky. Star 6 gets x = 2382 - 2048 = 334 and y = 1356.
            double x = std::fmod(i * 397.0, W), y = std::fmod(i * 211.0 + 90, H);
            double outer = 6 + (i % 4) * 3, inner = 2 + (i % 4);
            // Eight corners alternate between the outer and the inner radius, starting straight
            // up, which makes a star with four points.
            for (int k = 0; k < 8; ++k) {
                double a = -M_PI / 2 + k * M_PI / 4, rr = k % 2 ? inner : outer;
                if (k == 0) cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
                else cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
            }
            cairo_close_path(cr);
            setRgb(cr, 0xffffff, 0.25);
            cairo_fill(cr);
        }
    });
    m.clip("background").add(bg);
    m.root().add("background", "background_mc");
}

}  // namespace artgen
