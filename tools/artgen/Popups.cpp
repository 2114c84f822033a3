// The popup frames of the application's library: the small message popup with its
// headers and contents, and the dialog frame with its backgrounds and titles.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Art.h"
#include "Widgets.h"

namespace artgen {

namespace {

// Sets size, colour and weight only; alignment and auto-size keep TextStyle's own defaults. A
// caller that needs another alignment changes the returned copy before it hands it to m.text.
TextStyle textStyle(double size, std::uint32_t color, bool bold = true) {
    TextStyle s;
    s.size = size;
    s.color = color;
    s.bold = bold;
    return s;
}

// Both the frame and the placements derive from these, so a new size moves the OK and close
// buttons, while literal x positions such as the coin's 150 stay where they are.
constexpr double kSmallW = 520, kSmallH = 360;
// The title plate ends at y 72 and the OK button starts at kSmallH - 78 = 282. The band from 96 to
// 266 therefore leaves 24 px above the contents and 16 px below; taller contents run into the
// button.
constexpr double kContentY = 96;  // the 170-high message band starts here

// A content clip of the small popup: a sentence and, when named, a value field.
void smallContent(Movie& m, const std::string& id, const std::string& sentence, const std::string& valueField = "",
                  const std::string& valueField2 = "") {
    // Coordinates are local to the content clip, whose origin smallPopup puts at (0, kContentY).
    // The id is both the symbol's name and the key by which smallPopup finds the clip again.
    auto& c = m.clip(id);
    c.add(m.text(sentence, kSmallW - 60, 60, textStyle(20, 0xfff4d0)), "", 30, 10);
    if (!valueField.empty()) {
        // The coin's centre at y 112 is the middle of the value's box (92 + 40 / 2), so coin and
        // number stay level. Move both together.
        c.add(m.shape(coin(150, 112, 18)));
        c.add(m.text("0", 260, 40, textStyle(32, 0xffd23a)), valueField, 180, 92);
    }
    // The right-aligned label box ends at 30 + 230 = 260, half of kSmallW, and the left-aligned
    // count starts at 272. Digits added to the count grow to the right and never push against the
    // label.
    if (!valueField2.empty()) {  // "Free spins played:  10", right and left of the middle
        TextStyle label = textStyle(20, 0xd8c8f0);
        label.align = TextDef::Align::Right;
        c.add(m.text("Free spins played:", 230, 34, label), "", 30, 58);
        TextStyle count = textStyle(26, 0xffffff);
        count.align = TextDef::Align::Left;
        c.add(m.text("0", 200, 34, count), valueField2, 272, 54);
    }
}

// Built apart from smallContent because it has a drawn glyph and a two-line text lower down. The
// 90 px glyph is placed at kSmallW / 2 - 45 = 215, which centres it in the popup.
void noConnection(Movie& m) {
    auto& c = m.clip("mcNoInternetConnection");
    // A broken signal: three arcs with a red cross.
    c.add(m.bitmap("noConnectionGlyph", 90, 80, [](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The arcs share the centre (45, 72) and have radii 18, 36 and 54, with opacity 1, 0.75
        // and 0.5. Cairo's y axis points down, so the angles from 1.25 to 1.75 pi give the quarter
        // that opens upwards.
        for (int i = 0; i < 3; ++i) {
            setRgb(cr, 0xd0d8ff, 1.0 - i * 0.25);
            cairo_set_line_width(cr, 7);
            cairo_arc(cr, 45, 72, 18 + i * 18, M_PI * 1.25, M_PI * 1.75);
            // Stroking also clears the path. Without that, the next cairo_arc would be joined to
            // the end of this one by a straight line.
            cairo_stroke(cr);
        }
        setRgb(cr, 0xff3a3a);
        cairo_set_line_width(cr, 8);
        // Both bars of the cross go into one path and are stroked once. With the 8 px line and its
        // round caps they reach x 88, just inside the 90 px bitmap.
        cairo_move_to(cr, 62, 40);
        cairo_line_to(cr, 84, 62);
        cairo_move_to(cr, 84, 40);
        cairo_line_to(cr, 62, 62);
        cairo_stroke(cr);
    }), "", kSmallW / 2 - 45, 0);
    c.add(m.text("Could not reach the game server.\nPlease check your connection.", kSmallW - 60, 70,
                 textStyle(19, 0xfff4d0)),
          "", 30, 92);
}

void messageContent(Movie& m, const std::string& id) {
    auto& c = m.clip(id);
    // Centred lines across the popup; the game wraps the text at this width and
    // lets the block grow about its middle.
    TextStyle st = textStyle(20, 0xfff4d0, false);
    // A 30 px box at y 70 has its middle at 85, half of the 170 px message band. As the block
    // grows about that middle, changing the height alone would put longer messages off centre.
    c.add(m.text("", kSmallW - 60, 30, st), "message_txt", 30, 70);
}

// Registers the parts first (frame, header, contents, buttons) and then puts them together in
// mcSmallPopup by symbol id. The contents share one band and none is hidden here, so whatever
// shows the popup has to choose the one to leave visible.
void smallPopup(Movie& m) {
    std::vector<ShapeItem> frame = panel(0, 0, kSmallW, kSmallH, 22, 0x2a1248, 0xf0c060);
    frame.push_back(rrect(16, 14, kSmallW - 32, 58, 14, vgrad(14, 72, 0x8a3ad8, 0x3a0a78)));
    frame.push_back(rrect(16, 14, kSmallW - 32, 24, 12, solid(0xffffff, 0.12)));
    std::string bg = m.shape("smallPopupFrame", frame);

    // One title per frame, with frame i + 1 showing titles[i]. The frames carry no labels, so
    // their order is what a caller relies on: a new title belongs at the end, with the frame count
    // and the array size raised to match.
    auto& header = m.clip("smallPopupHeader", 6);
    const char* titles[6] = {"CONGRATULATIONS!", "NO CONNECTION", "RATE US", "UPDATE", "QUESTION", "MESSAGE"};
    for (int i = 0; i < 6; ++i)
        header.add(m.text(titles[i], kSmallW - 120, 40, textStyle(28, 0xffe27a)), "", 0, 0, i + 1, i + 1);
    // Frame 1 holds a stop mark so that the clip rests on the first title and does not run through
    // all six.
    header.stop(1);

    // One row of the table below. The last two members are instance names for text fields; an
    // empty one makes smallContent leave that field and its decoration out.
    struct Content {
        const char* id;
        const char* sentence;
        const char* value;
        const char* value2;
    };
    // This table is read twice: once to build the clips and again below to place them in the
    // popup, so one new row does both. Contents with another layout are built and placed by hand.
    const Content contents[] = {
        {"mcNewLevelContent", "You reached a new level!", "tfCoinsCount", ""},
        {"mcPurchaseContent", "Thank you! Your coins are here.", "tfCoinsCount", ""},
        {"mcRateAppContent", "Enjoying Velmar Slots?\nPlease rate the game!", "", ""},
        {"mcFreespinContent", "Free spins are over!", "tfCoinsCount", "tfFreespinCount"},
        {"mcBonusContent", "Bonus game finished! You won", "tfCoinsCount", ""},
        {"mcUpdateApp", "A new version of the game is ready.\nPlease update.", "", ""},
        {"mcFreeCoinsReady", "Your free coins have arrived!", "tfCoinsCount", ""},
        {"mcFailedToConnect", "Failed to connect.\nPlease try again later.", "", ""},
        {"mcQuestCompleteContent", "Quest completed! Your reward", "tfCoinsCount", ""},
    };
    for (const auto& c : contents) smallContent(m, c.id, c.sentence, c.value, c.value2);
    noConnection(m);
    auto& ach = m.clip("mcAchievmentContent");  // the badge goes at its origin
    // The texts start at x 110 because the badge art is 90 px wide and sits at the clip's origin,
    // which leaves a gap of 20 px.
    ach.add(m.text("New achievement!", 330, 40, textStyle(24, 0xfff4d0)), "", 110, 4);
    ach.add(m.shape(coin(150, 74, 18)));
    TextStyle reward = textStyle(32, 0xffd23a);
    reward.align = TextDef::Align::Left;
    ach.add(m.text("0", 250, 40, reward), "tfCoinsCount", 180, 54);
    messageContent(m, "mcCustomMessage");
    messageContent(m, "mcQuestion");

    // The returned ids are dropped on purpose of the later lookup: the two buttons are registered
    // under these names and placed by them at the end of the function.
    button(m, "smallPopupOk", 150, 52, "OK", kGreen, 24);
    roundButton(m, "smallPopupClose", 44, "\u2715", kRed);

    auto& p = m.clip("mcSmallPopup");
    p.add(bg);
    p.add("smallPopupHeader", "mcHeader", 60, 22);
    // The symbol id serves as instance name too, so a content has the same name in the library and
    // inside the popup.
    for (const auto& c : contents) p.add(c.id, c.id, 0, kContentY);
    p.add("mcAchievmentContent", "mcAchievmentContent", 40, kContentY + 6);
    p.add("mcNoInternetConnection", "mcNoInternetConnection", 0, kContentY);
    p.add("mcCustomMessage", "mcCustomMessage", 0, kContentY);
    p.add("mcQuestion", "mcQuestion", 0, kContentY);
    p.add("smallPopupOk", "mcOKButton", (kSmallW - 150) / 2, kSmallH - 78);
    // The 44 px button starts at x 480 and y -6, so it sticks out of the frame by 4 px on the
    // right and 6 px at the top. The popup's bounds are thus a little larger than kSmallW by
    // kSmallH.
    p.add("smallPopupClose", "mcCloseBtn", kSmallW - 40, -6);
}

// The frame shared by the dialogs: background and title are clips whose frame selects the look and
// the wording. The scroll bar comes from shell() in the library, which buildLibrary runs before
// the popups.
void basicPopup(Movie& m) {
    constexpr double W = 760, H = 600;
    auto& bgClip = m.clip("basicPopupBackground", 2);
    std::vector<ShapeItem> standard = panel(0, 0, W, H, 26, 0x2a1248, 0xf0c060);
    standard.push_back(rrect(18, 16, W - 36, 50, 14, vgrad(16, 66, 0x8a3ad8, 0x3a0a78)));
    std::vector<ShapeItem> alternative = panel(0, 0, W, H, 26, 0x0e2a4a, 0xf0c060);
    alternative.push_back(rrect(18, 16, W - 36, 50, 14, vgrad(16, 66, 0x1a7ad8, 0x0a2a78)));
    // Only the alternative background has this darker inner field. It runs from y 96 to 96 + 484 =
    // 580, which leaves 20 px to the lower edge.
    alternative.push_back(rrect(16, 96, W - 32, H - 116, 16, solid(0x000000, 0.25)));
    bgClip.add(m.shape(standard), "", 0, 0, 1, 1);
    bgClip.add(m.shape(alternative), "", 0, 0, 2, 2);
    bgClip.stop(1);

    auto& title = m.clip("basicPopupTitle", 11);
    const char* titles[11] = {"LEADERBOARD", "BUY COINS",  "COLLECT GIFTS", "ACHIEVEMENTS",   "SEND GIFTS", "SCRATCH CARD",
                              "LOGIN",       "NEW LEVEL",  "CHIPS SALE",    "SPECIAL OFFER", "FREE COINS"};
    // As in the small popup's header, the frame number is the array index plus one and callers
    // depend on that order. The box is W - 160 = 600 wide and goes at x 80, so titles are centred
    // in the dialog.
    for (int i = 0; i < 11; ++i) title.add(m.text(titles[i], W - 160, 40, textStyle(28, 0xffe27a)), "", 0, 0, i + 1, i + 1);
    title.stop(1);

    roundButton(m, "basicPopupClose", 48, "\u2715", kRed);

    auto& p = m.clip("mcBasicPopup");
    p.add("basicPopupBackground", "mcPopupBG");
    p.add("basicPopupTitle", "popupName", 80, 21);
    p.add("basicPopupClose", "closeBtn", W - 44, -8);
    // The 396 px track starts here and ends at y 521; its down button, 400 below the origin, ends
    // at 549. Both stay inside the 600 px frame. The position has to agree with the one noted at
    // the scroll bar's own drawing.
    p.add("mcScrollWithButtons", "mcScrollWithButtons", 667, 125);
}

void personalOffer(Movie& m) {
    auto& c = m.clip("mcPersonalOfferPopupContent");
    c.add(m.text("", 680, 34, textStyle(24, 0xffffff)), "tfName", 20, 0);
    c.add(m.shape(coin(18, 18, 18)), "mcCoin", 200, 200);
    TextStyle offer = textStyle(26, 0xffd23a);
    // Auto-size to the left keeps the field's left edge fixed beside the coin while its width
    // follows the amount.
    offer.autoSize = TextDef::AutoSize::Left;
    c.add(m.text("", 300, 36, offer), "tfCoins", 220, 200);
    c.add(button(m, "personalOfferBuy", 200, 60, "BUY NOW", kGreen, 24), "mcBuyCoinsBtn", 270, 270);
}


// ---- The drawn timeline popups: origin at the centre, authored for 1024 x 768.

// 0 at `from`, 1 at `to`, overshooting a little on the way (a pop).
double popEase(int f, int from, int to) {
    // The two tests clamp the result outside the range and also cover from == to, so the division
    // below never gets a zero divisor.
    if (f <= from) return 0;
    if (f >= to) return 1;
    double t = double(f - from) / (to - from);
    // With this c the curve passes 1 and peaks at about 1.10 near t = 0.58. For from 1 and to 16,
    // frame 10 gives t = 0.6, u = -0.4 and a result of about 1.099, and frame 16 is back at
    // exactly 1.
    const double c = 1.70158;
    double u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}
// Unlike popEase this never leaves 0 to 1 and starts and ends with no speed, which makes it the
// curve for opacity and slides. Halfway through the range it gives 0.5.
double smooth(int f, int from, int to) {
    if (f <= from) return 0;
    if (f >= to) return 1;
    double t = double(f - from) / (to - from);
    return t * t * (3 - 2 * t);
}

// A burst of golden rays around the centre, as a vector shape.
std::string rays(Movie& m, const std::string& id, double r, int count, std::uint32_t colour) {
    std::vector<ShapeItem> items;
    // A soft glow over the inner 55 % of the radius covers the point where all wedges meet.
    items.push_back(circle(0, 0, r * 0.55, radial(0, 0, r * 0.55, 0xfff6c0, colour, 0)));
    for (int i = 0; i < count; ++i) {
        // w is half a wedge. With 18 rays the pitch is 20 degrees and a wedge is 11 degrees wide,
        // so 55 % of the circle is lit whatever the count.
        double a = i * 2 * M_PI / count, w = M_PI / count * 0.55;
        // Each ray is a triangle whose outer side is a straight chord. The gradient falls to zero
        // opacity at r, so that side does not show as a hard edge.
        items.push_back(poly({0, 0, r * std::cos(a - w), r * std::sin(a - w), r * std::cos(a + w), r * std::sin(a + w)},
                             radial(0, 0, r, colour, colour, 0)));
    }
    return m.shape(id, items);
}

// A big outlined title, drawn once as a bitmap centred on the clip's origin.
std::string titleArt(Movie& m, const std::string& id, const std::string& text, double size, std::uint32_t fill,
                     std::uint32_t stroke, int w = 760, int h = 120) {
    // Layers go from back to front: the shadow, the outlined text, then the shine on the letters.
    // Text wider than w is cut off by the bitmap, so a longer title needs a larger w, and the
    // caller's offset must change with it.
    return m.bitmap(id, w, h, [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, 3, 5);
        // The shadow's outline (size / 6) is wider than the title's own (size / 7), so the shadow
        // shows as a rim as well as by its offset.
        drawText(cr, text, w / 2.0, h / 2.0, size, 0x000000, 0x000000, size / 6);  // drop shadow
        cairo_restore(cr);
        drawText(cr, text, w / 2.0, h / 2.0, size, fill, stroke, size / 7);
        cairo_pattern_t* shine = cairo_pattern_create_linear(0, 0, 0, h);
        // Cairo extends the first and last stop, so above 30 % of the height the white is at 0.45
        // and below 52 % it is gone. In a 120 px bitmap it fades between y 36 and y 62.
        cairo_pattern_add_color_stop_rgba(shine, 0.30, 1, 1, 1, 0.45);
        cairo_pattern_add_color_stop_rgba(shine, 0.52, 1, 1, 1, 0);
        // The shine is filled through a text path made here, not by drawText, so the font has to
        // be set on the context again. Face, size and centring must agree with the text beneath or
        // the shine slips off the letters.
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, text.c_str(), &e);
        // The bearings are the distance from the pen position to the inked box, so subtracting
        // them centres the ink itself. With a height of 46 and a y bearing of -46 in a 120 px
        // bitmap, the baseline lands at 60 - 23 + 46 = 83.
        cairo_move_to(cr, w / 2.0 - e.width / 2 - e.x_bearing, h / 2.0 - e.height / 2 - e.y_bearing);
        cairo_text_path(cr, text.c_str());
        cairo_set_source(cr, shine);
        cairo_fill(cr);
        cairo_pattern_destroy(shine);
    });
}

// Frames 1..n of a clip showing one title bitmap per frame, each centred, labelled.
void titleFrames(Movie& m, const std::string& id, const std::vector<std::pair<std::string, std::string>>& frames,
                 double size, std::uint32_t fill, std::uint32_t stroke) {
    // Each pair holds a label and the words to draw. The label also becomes part of the bitmap's
    // id, so it must be unique within one clip.
    auto& c = m.clip(id, int(frames.size()));
    for (int i = 0; i < int(frames.size()); ++i) {
        // The offset is half of titleArt's default 760 x 120 and centres the bitmap on the origin.
        // Changing those defaults means changing this as well.
        c.add(titleArt(m, id + "_" + frames[i].first, frames[i].second, size, fill, stroke), "", -380, -60, i + 1, i + 1);
        c.label(frames[i].first, i + 1);
        // Every frame stops, so a jump to a label stays on that title.
        c.stop(i + 1);
    }
}

// The star animation of the flash popup: sparkles fly out once, stop at 40 with "shown".
void starBurst(Movie& m) {
    // Each star gets its angle, distance and size from its index, so the burst looks scattered but
    // is the same on each run of the generator.
    auto& c = m.clip("flashStarBurst", 40);
    const int n = 14;
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * M_PI / n + 0.2 * (i % 3);
        double dist = 260 + 70 * (i % 4);
        double r = 12 + 6 * (i % 3);
        c.add(m.shape({outlined(star(0, 0, r, r * 0.45, 5, vgrad(-r, r, 0xffffff, 0xffc81a)), 1.5, 0x8a5a00)}));
        c.animate(c.lastInstance(), 1, 40, [=](int f, Placement& p) {
            // The flights end between frame 34 and frame 39, depending on i % 6, so every star has
            // arrived before the stop at 40.
            double k = smooth(f, 1, 34 + i % 6);
            p.x = std::cos(a) * dist * k;
            // The factor 0.7 flattens the circle into an ellipse, wider than it is high like the
            // plaque beneath.
            p.y = std::sin(a) * dist * k * 0.7;
            p.rotation = f * (i % 2 ? 9 : -9);
            p.scaleX = p.scaleY = 0.2 + 0.8 * popEase(f, 1, 14);
            // The fade starts after frame 30. The floor of 0.35 only takes effect on frame 40,
            // where the formula alone would give about 0.29, so the stars stay faintly visible at
            // rest.
            p.alpha = f < 30 ? 1 : std::max(0.35, 1 - (f - 30) / 14.0);
        });
    }
    c.stop(40).event(40, "shown");
}

// Length of both flash popups. Their animations, last stop and "shown" event all use it, so it
// must stay beyond frame 28, where the latest part settles.
constexpr int kFlashFrames = 47;

// The shared opening of a flash splash: rays, a plaque, the title popping in.
void flashBody(Movie& m, Clip& c, const std::string& raysId, double plaqueW, double plaqueH, std::uint32_t plaqueTop,
               std::uint32_t plaqueBottom) {
    // The rays are placed first and lie beneath the plaque. Each animate call addresses
    // lastInstance(), so it has to follow its own add before anything else is placed in the clip.
    c.add(raysId);
    c.animate(c.lastInstance(), 1, kFlashFrames, [](int f, Placement& p) {
        double k = popEase(f, 1, 16);
        // The floor of 0.01 keeps the scale from becoming zero, which would collapse the
        // instance's matrix. The instance is not seen at that size because its opacity is still 0
        // on frame 1.
        p.scaleX = p.scaleY = std::max(0.01, k);
        p.alpha = smooth(f, 1, 10) * 0.9;
        p.rotation = f * 2.0;
    });
    std::vector<ShapeItem> plaque = panel(-plaqueW / 2, -plaqueH / 2, plaqueW, plaqueH, 36, plaqueBottom, 0xffd86a);
    // The coloured band covers 42 % of the height but its gradient runs down to the middle of the
    // plaque, so the band ends shortly before it has fully reached plaqueBottom.
    plaque.push_back(rrect(-plaqueW / 2 + 14, -plaqueH / 2 + 12, plaqueW - 28, plaqueH * 0.42, 26,
                           vgrad(-plaqueH / 2, 0, plaqueTop, plaqueBottom)));
    plaque.push_back(rrect(-plaqueW / 2 + 24, -plaqueH / 2 + 16, plaqueW - 48, plaqueH * 0.16, 18, solid(0xffffff, 0.18)));
    c.add(m.shape(plaque));
    c.animate(c.lastInstance(), 1, kFlashFrames, [](int f, Placement& p) {
        double k = popEase(f, 2, 14);
        p.scaleX = std::max(0.01, k);
        p.scaleY = std::max(0.01, k);
        p.alpha = smooth(f, 1, 6);
    });
}

// Builds two timelines with the same opening: mcFlashPopup with title, score and sparkles, and
// mcFlashInfoPopup with a title only. Both rest invisible on frame 1 until played, and signal
// "shown" on their last frame.
void flashPopups(Movie& m) {
    starBurst(m);
    const std::string bigRays = rays(m, "flashRays", 470, 18, 0xffc81a);

    titleFrames(m, "flashTitles", {{"big_win", "BIG WIN!"}, {"mega_win", "MEGA WIN!"}, {"5_of_a_kind", "5 OF A KIND!"}}, 84,
                0xffe23a, 0x7a2a00);
    auto& score = m.clip("flashScore");
    // The second shape has a fully transparent fill, so it adds just the golden outline over the
    // gradient.
    score.add(m.shape({rrect(-230, -42, 460, 84, 42, vgrad(-42, 42, 0x3a0a5a, 0x14021e)),
                       outlined(rrect(-230, -42, 460, 84, 42, solid(0, 0)), 4, 0xffd86a)}));
    score.add(m.shape(coin(-180, 0, 30)));
    TextStyle st = textStyle(54, 0xffffff);
    score.add(m.text("0", 360, 70, st), "tfScore", -140, -34);

    auto& c = m.clip("mcFlashPopup", kFlashFrames);
    flashBody(m, c, bigRays, 680, 330, 0xc04aff, 0x4a0a7a);
    c.add("flashTitles", "title_mc", 0, -70);
    // The parts overlap in time: the plaque settles at frame 14, the title pops from 8 to 22 and
    // the score rises from 16 to 28.
    c.animate(c.lastInstance(), 1, kFlashFrames, [](int f, Placement& p) {
        double k = popEase(f, 8, 22);
        p.scaleX = p.scaleY = std::max(0.01, k);
        p.alpha = smooth(f, 7, 12);
    });
    c.add("flashScore", "score_mc", 0, 70);
    c.animate(c.lastInstance(), 1, kFlashFrames, [](int f, Placement& p) {
        double k = smooth(f, 16, 28);
        // The score starts 60 px low, at y 130, and reaches its placed y of 70 at frame 28. The 70
        // repeats the placement above because this function overwrites p.y.
        p.y = 70 + 60 * (1 - k);
        p.alpha = k;
    });
    c.add("flashStarBurst", "stars", 0, 0);
    // Hides the sparkles on frame 1 alone. The other parts get zero opacity there from their
    // easing; this one has no fade, and its stars would otherwise lie in a heap at the centre of a
    // popup at rest.
    c.animate(c.lastInstance(), 1, 1, [](int, Placement& p) { p.alpha = 0; });
    // The stop on frame 1 makes the popup wait until it is played, and the one on the last frame
    // holds the finished picture.
    c.stop(1).stop(kFlashFrames).event(kFlashFrames, "shown");

    titleFrames(m, "flashInfoTitles", {{"free_spins", "FREE SPINS!"}, {"bonus_game", "BONUS GAME!"}}, 80, 0xffffff,
                0x0a2a7a);
    const std::string blueRays = rays(m, "flashInfoRays", 430, 14, 0x6ad8ff);
    auto& info = m.clip("mcFlashInfoPopup", kFlashFrames);
    flashBody(m, info, blueRays, 660, 200, 0x3aa8ff, 0x0a2a78);
    info.add("flashInfoTitles", "title_mc", 0, 0);
    info.animate(info.lastInstance(), 1, kFlashFrames, [](int f, Placement& p) {
        double k = popEase(f, 8, 22);
        p.scaleX = p.scaleY = std::max(0.01, k);
        p.alpha = smooth(f, 7, 12);
    });
    info.stop(1).stop(kFlashFrames).event(kFlashFrames, "shown");
}

// A plaque that pops in over frames [from, to] and stays.
void plaqueIn(Movie& m, Clip& c, double w, double h, std::uint32_t top, std::uint32_t bottom, int from, int to) {
    // Drawn around the origin, so the pop grows from the middle. The band and its gradient both
    // end 108 px below the top edge, whatever the plaque's height.
    std::vector<ShapeItem> plaque = panel(-w / 2, -h / 2, w, h, 34, 0x1a0630, 0xffd86a);
    plaque.push_back(rrect(-w / 2 + 12, -h / 2 + 12, w - 24, 96, 24, vgrad(-h / 2, -h / 2 + 108, top, bottom)));
    plaque.push_back(rrect(-w / 2 + 22, -h / 2 + 16, w - 44, 34, 16, solid(0xffffff, 0.16)));
    c.add(m.shape(plaque));
    c.animate(c.lastInstance(), 1, c.frames(), [=](int f, Placement& p) {
        double k = popEase(f, from, to);
        p.scaleX = p.scaleY = std::max(0.01, k);
        // Opacity starts one frame before the scale. With from = 2 it is 0 on frame 1, which keeps
        // the popup invisible at rest.
        p.alpha = smooth(f, from - 1, from + 4);
    });
}
// Fades a placed instance in over [from, to] (and out over [outFrom, outTo] when given), sliding up by `rise`.
void fadeIn(Clip& c, double y, int from, int to, double rise = 20, int outFrom = 0, int outTo = 0) {
    // The y passed in must be the one the instance was placed at, since p.y is overwritten on
    // every frame. With y -250, range 8 to 16 and rise 30, the instance waits at -220 and settles
    // at -250.
    c.animate(c.lastInstance(), 1, c.frames(), [=](int f, Placement& p) {
        double k = smooth(f, from, to);
        // Only the opacity takes part in the fade-out; the instance stays at y. An outFrom of 0
        // means that there is none.
        if (outFrom > 0) k *= 1 - smooth(f, outFrom, outTo);
        p.alpha = k;
        p.y = y + rise * (1 - smooth(f, from, to));
    });
}
// Must directly follow the add it animates. Scaling is about the symbol's own origin: one drawn
// around (0, 0) grows from its middle, one drawn from its corner grows out of that corner.
void popIn(Clip& c, int from, int to) {
    c.animate(c.lastInstance(), 1, c.frames(), [=](int f, Placement& p) {
        double k = popEase(f, from, to);
        p.scaleX = p.scaleY = std::max(0.01, k);
        p.alpha = smooth(f, from - 1, from + 3);
    });
}

// A gently twinkling row of decorative stars (drawn, not driven by code).
std::string twinkles(Movie& m, const std::string& id, double w, double h) {
    auto& c = m.clip(id, 30);
    for (int i = 0; i < 8; ++i) {
        // Stars with an odd index go along the top edge and even ones along the bottom, shifted by
        // -12, 0 or 12 px. For a width of 660 they are 82.5 px apart.
        double x = -w / 2 + (i + 0.5) * w / 8, y = (i % 2 ? -h / 2 : h / 2) + (i % 3 - 1) * 12;
        c.add(m.shape({star(0, 0, 11, 4, 4, solid(0xffffff, 0.9))}), "", x, y);
        c.animate(c.lastInstance(), 1, 30, [=](int f, Placement& p) {
            // One sine period is exactly the clip's 30 frames, so the loop has no visible seam.
            // The offset of 4 frames per star keeps them out of step.
            double k = 0.5 + 0.5 * std::sin((f + i * 4) * 2 * M_PI / 30);
            p.scaleX = p.scaleY = 0.4 + 0.8 * k;
            p.alpha = 0.3 + 0.7 * k;
        });
    }
    // Returning the id lets a caller build the clip inside its own add call.
    return id;
}

constexpr int kLevelFrames = 77;

// The timeline has two parts. Frames 1 to 45 bring in title, badge, reward lines and button, then
// stop with "shown". Playing on to 77 fades the reward lines out and reveals the unlocked slot in
// their place, so a popup without a new slot can end at 45.
void newLevelPopup(Movie& m) {
    auto& badge = m.clip("newLevelBadge");
    badge.add(m.shape({star(0, 0, 112, 70, 12, radial(0, 0, 112, 0xfff6c0, 0xffb81a)),
                       outlined(star(0, 0, 104, 66, 12, solid(0, 0)), 4, 0x8a4a00),
                       outlined(circle(0, 0, 62, vgrad(-62, 62, 0x8a3ad8, 0x3a0a78)), 4, 0xffe27a)}));
    badge.add(m.text("LEVEL", 120, 22, textStyle(17, 0xffe27a)), "", -60, -44);
    badge.add(m.text("1", 120, 56, textStyle(48, 0xffffff)), "tfLevelNumber", -60, -22);

    auto& block = m.clip("newLevelTextBlock");
    block.add(m.shape({rrect(0, 0, 400, 70, 16, solid(0x000000, 0.35)), circle(34, 35, 22, solid(0, 0))}));
    block.add(m.shape(coin(34, 35, 20)));
    TextStyle title = textStyle(26, 0xffe23a);
    title.align = TextDef::Align::Left;
    TextStyle desc = textStyle(16, 0xe8dcff, false);
    desc.align = TextDef::Align::Left;
    block.add(m.text("0 coins", 320, 34, title), "tfTitle", 68, 6);
    block.add(m.text("", 320, 24, desc), "tfDescription", 68, 40);

    auto& place = m.clip("newLevelSlotIconPlace");
    // A single pixel with zero opacity: the clip shows nothing itself and marks the spot for the
    // slot's icon.
    place.add(m.shape({rect(0, 0, 1, 1, solid(0, 0))}));

    auto& c = m.clip("mcNewLevelPopup", kLevelFrames);
    c.add(rays(m, "newLevelRays", 440, 16, 0x9a6aff));
    c.animate(c.lastInstance(), 1, kLevelFrames, [](int f, Placement& p) {
        p.scaleX = p.scaleY = std::max(0.01, popEase(f, 1, 18));
        p.alpha = smooth(f, 1, 12) * 0.75;
        p.rotation = f * 1.5;
    });
    plaqueIn(m, c, 740, 470, 0xc04aff, 0x4a0a7a, 2, 14);
    // The 600 x 96 bitmap is placed by its corner, so x -300 centres it. Its top at -250 lies 15
    // px above the plaque's edge at -235.
    c.add(titleArt(m, "newLevelTitle", "LEVEL UP!", 64, 0xffe23a, 0x6a1a00, 600, 96), "", -300, -250);
    fadeIn(c, -250, 8, 16, 30);
    c.add(twinkles(m, "newLevelStars", 660, 400), "stars", 0, 0);
    fadeIn(c, 0, 10, 20, 0);
    c.add("newLevelBadge", "level_number_mc", -220, 10);
    popIn(c, 10, 24);
    const char* names[] = {"textBlock_1", "textBlock_2", "textBlock_3"};
    for (int i = 0; i < 3; ++i) {
        // The lines sit at y -120, -38 and 44 and start 6 frames apart: 16, 22 and 28. The last is
        // in at frame 38, before the stop at 45, and the common fade-out begins at 47, after it.
        double y = -120 + i * 82;
        c.add("newLevelTextBlock", names[i], -70, y);
        fadeIn(c, y, 16 + 6 * i, 26 + 6 * i, 24, 47, 56);
    }
    // The reveal: a glowing frame for the unlocked slot's icon and its caption.
    c.add(m.shape({circle(103, 110, 150, radial(103, 110, 150, 0xffe27a, 0xffe27a, 0)),
                   outlined(rrect(-10, -10, 206, 220, 18, solid(0x000000, 0.4)), 4, 0xffe27a)}),
          "", 30, -130);
    fadeIn(c, -130, 50, 60, 0);
    c.add("newLevelSlotIconPlace", "slotIcon", 40, -120);
    c.animate(c.lastInstance(), 1, kLevelFrames, [](int f, Placement& p) {
        // The icon has no fade; until frame 52 it is just held at a hundredth of its size.
        double k = popEase(f, 52, 66);
        p.scaleX = p.scaleY = std::max(0.01, k);
        // The icon is drawn from its corner, so the position moves against the scale to hold the
        // point (133, -20) still. At k = 0.5 the corner is at x 86.5 and the point is 93 x 0.5
        // further on, again 133.
        p.x = 40 + 93 * (1 - k);
        p.y = -120 + 100 * (1 - k);
    });
    c.add(titleArt(m, "newLevelUnlocked", "NEW SLOT UNLOCKED!", 30, 0xffffff, 0x4a0a7a, 360, 50), "", -50, 100);
    fadeIn(c, 100, 60, 70, 16);
    c.add(button(m, "newLevelReady", 200, 58, "COLLECT", kGreen, 24), "readyBtn", -100, 160);
    fadeIn(c, 160, 26, 36, 20);
    // Frame 45 must stay behind the last entrance (the lines end at 38, the button at 36) and
    // before the fade-out at 47. Otherwise the popup would pause on a half-faded picture.
    c.stop(1).stop(45).event(45, "shown").stop(kLevelFrames);
}

constexpr int kStarFrames = 47;
constexpr int kMaxStars = 5;

void newStarPopup(Movie& m) {
    // The star meter: frame 2n - 1 shows n - 1 stars, frame 2n the n-th star gained.
    auto& meter = m.clip("newStarMeter", 2 * kMaxStars);
    // With five stars x0 is -128, so they stand at -128, -64, 0, 64 and 128, centred on the clip's
    // origin.
    const double gap = 64, x0 = -gap * (kMaxStars - 1) / 2;
    for (int i = 0; i < kMaxStars; ++i)
        meter.add(m.shape({outlined(star(0, 0, 28, 12, 5, solid(0x000000, 0.45)), 2, 0x8a6a3a)}), "", x0 + i * gap, 0);
    for (int i = 0; i < kMaxStars; ++i) {
        // Star i + 1 shows gained from frame 2(i + 1) on.
        int from = 2 * (i + 1);
        // Each gold star stays until the last frame, so they add up. Frame 5 shows two of them;
        // frame 6 adds the third together with its glow, and frame 7 keeps the three without the
        // glow.
        meter.add(m.shape({outlined(star(0, 0, 30, 13, 5, vgrad(-30, 30, 0xfff6a0, 0xe08a0a)), 2, 0x6a3a00)}), "",
                  x0 + i * gap, 0, from, 2 * kMaxStars);
    }
    for (int i = 0; i < kMaxStars; ++i)  // the glow of the star just gained
        meter.add(m.shape({circle(0, 0, 44, radial(0, 0, 44, 0xffffff, 0xffe27a, 0))}), "", x0 + i * gap, 0,
                  2 * (i + 1), 2 * (i + 1));
    // Every frame is a resting state, so code can go to 2n - 1 and then 2n to show the gain of
    // star n.
    for (int f = 1; f <= 2 * kMaxStars; ++f) meter.stop(f);

    auto& c = m.clip("mcNewStarPopup", kStarFrames);
    c.add(rays(m, "newStarRays", 420, 16, 0xffc81a));
    c.animate(c.lastInstance(), 1, kStarFrames, [](int f, Placement& p) {
        p.scaleX = p.scaleY = std::max(0.01, popEase(f, 1, 18));
        p.alpha = smooth(f, 1, 12) * 0.75;
        p.rotation = f * 1.5;
    });
    plaqueIn(m, c, 640, 440, 0xffb81a, 0x8a3a00, 2, 14);
    c.add(titleArt(m, "newStarTitle", "NEW STAR!", 64, 0xffffff, 0x8a3a00, 600, 96), "", -300, -236);
    fadeIn(c, -236, 6, 14, 30);
    c.add("newStarMeter", "stars", 0, -100);
    popIn(c, 8, 22);
    c.add(button(m, "newStarReady", 200, 58, "COLLECT", kGreen, 24), "readyBtn", -100, 130);
    c.stop(1).stop(kStarFrames).event(kStarFrames, "shown");

    // A reward tile: its icon and text; it pops in from frame 2 and rests at 12 as on 1.
    auto& icons = m.clip("newStarRewardIcon", 5);
    icons.add(m.shape({outlined(circle(0, 0, 16, solid(0, 0)), 7, 0xffd23a), outlined(rrect(10, -5, 34, 10, 3, solid(0xffd23a)), 1, 0x6a4200),
                       rect(34, 5, 6, 9, solid(0xffd23a)), rect(24, 5, 6, 7, solid(0xffd23a))}),
              "", -18, 0, 1, 1);
    icons.label("key", 1);
    icons.add(m.shape(coin(0, 0, 30)), "", 0, 0, 2, 2);
    icons.label("money", 2);
    const int lines[] = {9, 18, 30};
    // The three frames from 3 on differ in their number alone, and labels such as "9_lines" are
    // made from the same array. Another entry needs a longer clip and one more stop in the loop
    // below.
    for (int i = 0; i < 3; ++i) {
        std::vector<ShapeItem> glyph;
        for (int k = 0; k < 3; ++k) glyph.push_back(rrect(-34, -20 + k * 16, 68, 8, 4, solid(k == 1 ? 0xff5a3a : 0x5ac8ff)));
        icons.add(m.shape(glyph), "", 0, 0, 3 + i, 3 + i);
        icons.add(m.text(std::to_string(lines[i]), 60, 30, textStyle(24, 0xffffff)), "", -30, -14, 3 + i, 3 + i);
        icons.label(std::to_string(lines[i]) + "_lines", 3 + i);
    }
    for (int f = 1; f <= 5; ++f) icons.stop(f);

    auto& tile = m.clip("mcNewStarPopupReward", 12);
    tile.add(m.shape({outlined(rrect(0, 0, 150, 150, 20, vgrad(0, 150, 0x5a2a8a, 0x24063e)), 3, 0xffd86a),
                      rrect(8, 8, 134, 40, 14, solid(0xffffff, 0.1))}));
    // Runs over all 12 frames, frame 1 included, and leaves the tile transparent there; the calls
    // at the end put frame 1 right again.
    popIn(tile, 2, 12);
    tile.add("newStarRewardIcon", "icon_mc", 75, 56);
    popIn(tile, 3, 12);
    TextStyle label = textStyle(15, 0xffffff);
    tile.add(m.text("", 140, 44, label), "label_txt", 5, 98);
    fadeIn(tile, 98, 5, 12, 0);
    // Frame 12 holds the only stop mark, so a tile that is played runs through its pop once and
    // halts.
    tile.stop(12);
    // Frame 1 is the rest state: the tile as it ends.
    tile.animate(1, 1, 1, [](int, Placement& p) { p.scaleX = p.scaleY = 1, p.alpha = 1; });
    // Instances count from 1 in the order they were placed: tile, icon, label. These overrides
    // have to come after popIn and fadeIn, whose range also covers frame 1 and would otherwise
    // replace them.
    tile.animate(2, 1, 1, [](int, Placement& p) { p.scaleX = p.scaleY = 1, p.alpha = 1; });
    tile.animate(3, 1, 1, [](int, Placement& p) { p.alpha = 1, p.y = 98; });
}

// ---- Achievement badges: a medal per goal; `itemActive` is the earned look over a grey one.
struct BadgeDef {
    // The plain id names the badge's clip; the earned clip and both bitmaps add a suffix to it.
    const char* id;
    char kind;  // g gift, f like, p friends, m money, s send
    const char* label;
};

// Draws into a 90 x 96 area. Both looks run through the same paths and differ by colour only, so
// the earned picture covers the grey one exactly.
void drawBadge(cairo_t* cr, char kind, const std::string& label, bool earned) {
    const double c = 45;
    auto col = [&](std::uint32_t rgb) { return earned ? rgb : 0x8a8a96; };
    // Ribbon tails.
    setRgb(cr, earned ? 0xc8102a : 0x5a5a66);
    // The two tails mirror each other about x 45 (24 and 66, 14 and 76, and so on). They are drawn
    // first so that the medal, which reaches down to y 77, hides their upper ends.
    cairo_move_to(cr, 24, 60), cairo_line_to(cr, 14, 88), cairo_line_to(cr, 28, 82), cairo_line_to(cr, 36, 92);
    cairo_line_to(cr, 44, 64), cairo_close_path(cr), cairo_fill(cr);
    cairo_move_to(cr, 66, 60), cairo_line_to(cr, 76, 88), cairo_line_to(cr, 62, 82), cairo_line_to(cr, 54, 92);
    cairo_line_to(cr, 46, 64), cairo_close_path(cr), cairo_fill(cr);
    // The medal.
    cairo_pattern_t* g = cairo_pattern_create_radial(c - 10, c - 14, 4, c, c - 4, 40);
    auto stop = [&](double o, std::uint32_t rgb) {
        cairo_pattern_add_color_stop_rgb(g, o, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
    };
    stop(0, earned ? 0xfff6c0 : 0xe8e8f0);
    stop(1, col(0xd8901a));
    cairo_arc(cr, c, c - 4, 36, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    // Keeps the circle's path after filling, so the stroke below outlines the same circle without
    // another arc.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern set as source, so the one from its
    // creation can be released here.
    cairo_pattern_destroy(g);
    setRgb(cr, earned ? 0x6a3a00 : 0x3a3a44);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, c, c - 4, 28, 0, 2 * M_PI);
    setRgb(cr, col(0x3a0a6a));
    cairo_fill(cr);
    // The glyph of the goal.
    setRgb(cr, col(0xffd23a));
    switch (kind) {
        case 'g':  // a gift box
            cairo_rectangle(cr, c - 14, c - 14, 28, 20), cairo_fill(cr);
            setRgb(cr, col(0xff3a5a));
            cairo_rectangle(cr, c - 3, c - 18, 6, 24), cairo_fill(cr);
            cairo_rectangle(cr, c - 16, c - 18, 32, 6), cairo_fill(cr);
            break;
        case 's':  // an envelope
            cairo_rectangle(cr, c - 16, c - 16, 32, 22), cairo_fill(cr);
            setRgb(cr, col(0x3a0a6a));
            cairo_set_line_width(cr, 2.5);
            cairo_move_to(cr, c - 16, c - 16), cairo_line_to(cr, c, c - 4), cairo_line_to(cr, c + 16, c - 16), cairo_stroke(cr);
            break;
        case 'p':  // two heads
            for (double dx : {-8.0, 8.0}) {
                cairo_arc(cr, c + dx, c - 14, 6, 0, 2 * M_PI), cairo_fill(cr);
                // From pi to 2 pi is the upper half in cairo's downward y axis, and the fill
                // closes the open arc along its base. This gives shoulders with a flat lower edge.
                cairo_arc(cr, c + dx, c + 2, 10, M_PI, 2 * M_PI), cairo_fill(cr);
            }
            break;
        case 'm':  // a coin
            cairo_arc(cr, c, c - 8, 13, 0, 2 * M_PI), cairo_fill(cr);
            setRgb(cr, col(0xa86a00));
            cairo_arc(cr, c, c - 8, 9, 0, 2 * M_PI), cairo_set_line_width(cr, 2), cairo_stroke(cr);
            break;
        // Kind 'f' is drawn here, and so would be any letter without a case of its own.
        default:  // a thumb up
            cairo_rectangle(cr, c - 14, c - 12, 8, 18), cairo_fill(cr);
            roundedPath(cr, c - 4, c - 12, 18, 18, 4), cairo_fill(cr);
            cairo_rectangle(cr, c - 2, c - 22, 7, 12), cairo_fill(cr);
    }
    // Drawn last, over glyph and ribbon; the dark outline keeps the white letters readable on
    // either look.
    if (!label.empty()) drawText(cr, label, c, c + 14, 13, 0xffffff, 0x000000, 2.5);
}

void achievementBadges(Movie& m) {
    const BadgeDef badges[] = {
        {"mcGet25Gifts", 'g', "25"},     {"mcGet50Gifts", 'g', "50"},     {"mcGet100Gifts", 'g', "100"},
        {"mcFacebookItem", 'f', "LIKE"}, {"mcGet5Friends", 'p', "5"},     {"mcGet15Friends", 'p', "15"},
        {"mcGet25Friends", 'p', "25"},   {"mcMoney10K", 'm', "10K"},      {"mcMoney50K", 'm', "50K"},
        {"mcMoney100K", 'm', "100K"},    {"mcMoney500K", 'm', "500K"},    {"mcMoney1000K", 'm', "1M"},
        {"mcSend50Gifts", 's', "50"},    {"mcSend100Gifts", 's', "100"},  {"mcSend150Gifts", 's', "150"},
    };
    for (const auto& b : badges) {
        const std::string id = b.id;
        const char kind = b.kind;
        const std::string label = b.label;
        auto& active = m.clip(id + "_active");
        active.add(m.bitmap(id + "_activeArt", 90, 96, [=](cairo_t* cr) { drawBadge(cr, kind, label, true); }));
        auto& c = m.clip(id);
        c.add(m.bitmap(id + "_greyArt", 90, 96, [=](cairo_t* cr) { drawBadge(cr, kind, label, false); }));
        // The earned clip is placed over the grey art under its own instance name, so hiding that
        // one instance turns the badge grey.
        c.add(id + "_active", "itemActive");
    }
}


// ---- The achievements list's row: badge at (8, 6), description, reward with its coin; rows 97 apart.
void achievementItem(Movie& m) {
    auto& row = m.clip("mcAchievmentItem");
    row.add(m.shape({outlined(rrect(0, 0, 636, 92, 16, vgrad(0, 92, 0x4a1a7a, 0x2a0a4a)), 2, 0x8a5ac8),
                     rrect(6, 4, 624, 26, 12, solid(0xffffff, 0.07)), rrect(104, 12, 2, 68, 1, solid(0xffffff, 0.12))}));
    TextStyle desc = textStyle(19, 0xfff4d0);
    desc.align = TextDef::Align::Left;
    row.add(m.text("", 340, 64, desc), "tfDescription", 120, 14);
    row.add(m.shape({outlined(rrect(476, 24, 148, 44, 22, solid(0x000000, 0.35)), 1.5, 0xd8a84a, 0.8)}));
    // The coin's shape already contains its position (500, 46), hence the placement at (0, 0). Its
    // centre is the middle of the capsule (24 + 22) and of the reward text (30 + 16).
    row.add(m.shape(coin(500, 46, 15)), "mcCoinMoney", 0, 0);
    TextStyle reward = textStyle(22, 0xffd23a);
    reward.align = TextDef::Align::Left;
    row.add(m.text("0", 104, 32, reward), "tfReward", 520, 30);
}

// ---- The quest popup: a timeline popup like the level-up one; stops at 1, plays
// in to 45 ("shown"), with a stop at 77 that the popup never plays to.
constexpr int kQuestFrames = 77;

void questPopup(Movie& m) {
    // One frame for each kind of quest, selected by number. The glyph array, the loop's limit and
    // the frame count must keep the same length, and callers depend on the order.
    auto& kind = m.clip("questPopupKind", 7);
    const char* glyphs[] = {"$", "5", "x2", "\u21BB", "B", "\u2605", "L"};
    for (int f = 1; f <= 7; ++f) {
        kind.add(m.shape({star(0, 0, 74, 50, 12, radial(0, 0, 74, 0xfff6c0, 0xffb81a)),
                          outlined(circle(0, 0, 46, vgrad(-46, 46, 0x8a3ad8, 0x3a0a78)), 4, 0xffe27a)}),
                 "", 0, 0, f, f);
        kind.add(m.text(glyphs[f - 1], 90, 56, textStyle(40, 0xffffff)), "", -45, -28, f, f);
    }
    kind.stop(1);

    titleFrames(m, "questPopupTitle", {{"open", "DAILY QUEST"}, {"complete", "QUEST COMPLETE!"}}, 56, 0xffe23a, 0x6a1a00);

    auto& task = m.clip("questTaskLabel");
    // This label and the two after it are centred on x but start at y 0, so the y values in the
    // popup are their top edges.
    task.add(m.shape({rrect(-250, 0, 500, 86, 18, solid(0x000000, 0.35))}));
    TextStyle taskStyle = textStyle(22, 0xfff4d0);
    task.add(m.text("", 470, 76, taskStyle), "task_txt", -235, 5);

    auto& progress = m.clip("questProgressLabel");
    progress.add(m.shape({outlined(rrect(-200, 0, 400, 44, 22, vgrad(0, 44, 0x2a0a4a, 0x14021e)), 2, 0xffd86a)}));
    progress.add(m.text("", 380, 34, textStyle(22, 0xffd23a)), "progress_txt", -190, 5);

    auto& timer = m.clip("questPopupTimer");
    timer.add(m.shape({outlined(rrect(-80, 0, 160, 34, 17, solid(0x000000, 0.6)), 1.5, 0xd8a84a, 0.8)}));
    timer.add(m.text("", 150, 28, textStyle(18, 0xffffff)), "timer_txt", -75, 3);

    auto& c = m.clip("mcQuestPopup", kQuestFrames);
    c.add(rays(m, "questRays", 440, 16, 0x6ac8ff));
    c.animate(c.lastInstance(), 1, kQuestFrames, [](int f, Placement& p) {
        p.scaleX = p.scaleY = std::max(0.01, popEase(f, 1, 18));
        p.alpha = smooth(f, 1, 12) * 0.75;
        p.rotation = f * 1.5;
    });
    plaqueIn(m, c, 680, 560, 0x3aa8ff, 0x0a2a78, 2, 14);
    c.add("questPopupTitle", "title", 0, -276);
    fadeIn(c, -276, 6, 14, 30);
    c.add(twinkles(m, "questStars", 620, 500), "stars", 0, 0);
    c.add("questPopupKind", "icon", 0, -100);
    popIn(c, 8, 22);
    // Downwards the rows take -14 to 72, 88 to 132, 146 to 180 and 200 to 258 for the button,
    // inside the plaque's lower edge at 280. A higher row means moving those below it.
    c.add("questTaskLabel", "task_lbl", 0, -14);
    // Each part starts 4 to 6 frames after the one above it, and the button ends the series at
    // frame 36, ahead of the stop at 45.
    fadeIn(c, -14, 14, 24, 20);
    c.add("questProgressLabel", "progress_lbl", 0, 88);
    fadeIn(c, 88, 18, 28, 20);
    c.add("questPopupTimer", "timer", 0, 146);
    fadeIn(c, 146, 22, 32, 16);
    c.add(button(m, "questReady", 200, 58, "OK", kGreen, 24), "readyBtn", -100, 200);
    fadeIn(c, 200, 26, 36, 20);
    c.stop(1).stop(45).event(45, "shown").stop(kQuestFrames);
}

}  // namespace

// The builders pass nothing to each other but the movie, and symbols meet by id. Of those defined
// above, only basicPopup places a clip built outside itself: the scroll bar, which has to be in
// the movie by then.
void buildPopupArt(Movie& m) {
    smallPopup(m);
    basicPopup(m);
    personalOffer(m);
    buildShopArt(m);
    flashPopups(m);
    achievementBadges(m);
    newLevelPopup(m);
    newStarPopup(m);
    achievementItem(m);
    questPopup(m);
}

}  // namespace artgen
