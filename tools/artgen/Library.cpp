// The application's own clip library: shell, toolkit, lobby and slot-screen classes
// and the application's sounds. Symbol ids are the class names code asks for.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Symbols.h"
#include "Synth.h"
#include "Widgets.h"

namespace artgen {

namespace {

TextStyle style(double size, std::uint32_t color = 0xffffff, TextDef::Align a = TextDef::Align::Center, bool bold = true) {
    TextStyle s;
    s.size = size;
    s.color = color;
    s.align = a;
    s.bold = bold;
    return s;
}

// Large static plates as bitmaps placed at (x, y): drawn once, not on every frame.
// The region [x, x + w) x [y, y + h) of the items' space is kept.
void plate(Movie& m, Clip& c, const std::string& id, double x, double y, int w, int h, const std::vector<ShapeItem>& items) {
    c.add(m.bitmap(id, w, h, [&](cairo_t* cr) {
        cairo_translate(cr, -x, -y);
        drawItems(cr, items);
    }), "", x, y);
}

// A spinner of `n` dots whose brightest dot moves one step per frame; centred origin.
void spinner(Movie& m, const std::string& id, double radius, double dot, std::uint32_t color) {
    const int n = 12;
    auto& c = m.clip(id, n);
    std::vector<ShapeItem> dots;
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * M_PI / n;
        dots.push_back(circle(std::cos(a) * radius, std::sin(a) * radius, dot * (0.5 + 0.5 * i / n), solid(color, 0.25 + 0.75 * i / n)));
    }
    std::string ring = m.shape(dots);
    c.add(ring);
    c.animate(c.lastInstance(), 1, n, [n](int f, Placement& p) { p.rotation = (f - 1) * 360.0 / n; });
}

void shell(Movie& m) {
    spinner(m, "mcLittleCirclePreloader", 22, 5, 0xffffff);

    auto& pre = m.clip("mcSlotPreloader", 12);
    pre.add(m.shape({circle(0, 0, 70, radial(0, 0, 70, 0x3a1a5a, 0x000000, 0))}), "", 70, 70);
    spinner(m, "slotPreloaderRing", 48, 9, 0xffd23a);
    pre.add("slotPreloaderRing", "ring", 70, 70);
    pre.add(m.text("LOADING", 140, 24, style(16, 0xffd23a)), "", 0, 128);

    // Scroll bar with its page buttons: the thumb rides on the track, which starts
    // at the skin's origin (the bar takes it there) between the up button above
    // and the down button below. The track's drawn length suits a dialog list of
    // 483 rows at (18, 72) with the skin at (667, 125).
    // Thumb and track are clips, so that presses and clicks land on them.
    auto& track = m.clip("scrollTrack");
    track.add(m.shape({rrect(0, 0, 16, 396, 8, solid(0x000000, 0.45)), rrect(5, 6, 6, 384, 3, solid(0xf0c060, 0.25))}));
    auto& thumb = m.clip("scrollThumb");
    thumb.add(m.shape({outlined(rrect(0, 0, 16, 48, 8, vgrad(0, 48, 0xffe08a, 0xc8800a)), 1, 0x6a4200),
                       rrect(4, 18, 8, 2, 1, solid(0x6a4200, 0.8)), rrect(4, 23, 8, 2, 1, solid(0x6a4200, 0.8)),
                       rrect(4, 28, 8, 2, 1, solid(0x6a4200, 0.8))}));
    auto& bar = m.clip("scrollBarSkin");
    bar.add("scrollTrack", "mcTrack", 0, 0);
    bar.add("scrollThumb", "mcThumb", 0, 0);
    auto& sb = m.clip("mcScrollWithButtons");
    sb.add("scrollBarSkin", "scrollBar", 0, 0);
    sb.add(roundButton(m, "scrollUpGlyph", 24, "\u25B2", kGold), "scrollUpBtn", -4, -28);
    sb.add(roundButton(m, "scrollDownGlyph", 24, "\u25BC", kGold), "scrollDownBtn", -4, 400);
}

void lobby(Movie& m) {
    // The lobby picture: a velvet casino hall with light rays, curtains and marquee
    // lights, 2048 x 1536 so that it covers wide and tall windows (it is centred,
    // never scaled). A bitmap: it is drawn once, not on every frame.
    const int BW = 2048, BH = 1536;
    std::string hall = m.bitmap("lobbyHall", BW, BH, [](cairo_t* cr) {
        const double W = BW, H = BH, cx = W / 2, cy = H / 2;
        linearV(cr, 0, H, {{0, 0x2a0646}, {1, 0x07010f}});
        cairo_paint(cr);
        cairo_save(cr);  // the glow behind the machines
        cairo_translate(cr, cx, cy - 60);
        cairo_scale(cr, 1, 0.64);
        cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 700);
        cairo_pattern_add_color_stop_rgba(glow, 0, 0x8a / 255.0, 0x2a / 255.0, 0xb8 / 255.0, 1);
        cairo_pattern_add_color_stop_rgba(glow, 1, 0x2a / 255.0, 0x06 / 255.0, 0x46 / 255.0, 0);
        cairo_set_source(cr, glow);
        cairo_arc(cr, 0, 0, 700, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        cairo_restore(cr);
        setRgb(cr, 0xffffff, 0.03);  // light rays from the ceiling
        for (int i = 0; i < 13; ++i) {
            const double bx = cx + (i - 6) * 190.0;
            cairo_move_to(cr, cx, 0);
            cairo_line_to(cr, bx - 70, H);
            cairo_line_to(cr, bx + 70, H);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        for (int side = 0; side < 2; ++side)  // velvet curtains at both sides
            for (int k = 0; k < 6; ++k) {
                const double x = side == 0 ? k * 60.0 : W - 60 - k * 60.0;
                linearV(cr, 0, H, {{0, k % 2 ? 0x7a0a2a : 0x5a0620}, {1, 0x1a0008}});
                cairo_rectangle(cr, x, 0, 60, H);
                cairo_fill(cr);
            }
        linearV(cr, 0, 40, {{0, 0xffe08a}, {1, 0x8a5a10}});
        cairo_rectangle(cr, 0, 0, W, 40);
        cairo_fill(cr);
        linearV(cr, H - 160, H, {{0, 0x1a0428}, {1, 0x000000}});
        cairo_rectangle(cr, 0, H - 160, W, 160);
        cairo_fill(cr);
        for (int i = 0; i < 52; ++i) {
            setRgb(cr, i % 2 ? 0xfff6c0 : 0xff5ad8, 0.95);
            cairo_arc(cr, 20 + i * 39.6, 20, 6, 0, 2 * M_PI);
            cairo_fill(cr);
            setRgb(cr, i % 2 ? 0xffd23a : 0xff5ad8, 0.9);
            cairo_arc(cr, 20 + i * 39.6, H - 140, 6, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    });
    m.clip("mcLobbyBackground").add(hall);

    // The bar's plate: a gold rule, the dark bed of the friends strip and, right of
    // the strip, a velvet curtain panel under a gold pelmet with marquee lights. It
    // is decoration only: it carries no words or emblems a player could take for a
    // feature.
    std::vector<ShapeItem> bar{rect(0, 60, 1024, 6, vgrad(60, 66, 0xffe08a, 0x8a5a10)),
                               rrect(8, 176, 1008, 230, 20, solid(0x000000, 0.35)),
                               outlined(rrect(872, 182, 144, 230, 20, vgrad(182, 412, 0x4a1a6a, 0x1a0628)), 3, 0xd8a84a)};
    for (int k = 0; k < 6; ++k)
        bar.push_back(rrect(879 + k * 21.7, 206, 21.7, 188, 4, vgrad(206, 394, k % 2 ? 0x7a0a2a : 0x5a0620, 0x1a0008)));
    bar.push_back(outlined(rrect(880, 192, 128, 16, 6, vgrad(192, 208, 0xffe08a, 0x8a5a10)), 1, 0x6a4200));
    for (int k = 0; k < 5; ++k) {
        bar.push_back(circle(896 + k * 24.0, 200, 3.5, solid(k % 2 ? 0xfff6c0 : 0xff5ad8, 0.95)));
        bar.push_back(circle(896 + k * 24.0, 398, 4, solid(k % 2 ? 0xffd23a : 0xff5ad8, 0.9)));
    }
    auto& mid = m.clip("mcMiddleBlockLobby");
    plate(m, mid, "middleBarPlate", 0, 60, 1024, 350, bar);
    mid.add(button(m, "achievementsBtnSkin", 190, 44, "ACHIEVEMENTS", kPurple, 16), "achievementsBtn", 12, 8);
    mid.add(button(m, "collectGiftsBtnSkin", 190, 44, "COLLECT GIFTS", kGreen, 16), "collectGiftsBtn", 822, 8);
    mid.add(button(m, "sendGiftsBtnSkin", 170, 44, "SEND GIFTS", kBlue, 16), "sendGiftsBtn", 208, 8);
    auto& gc = m.clip("giftCounter");
    gc.add(m.shape({outlined(circle(14, 14, 14, vgrad(0, 28, 0xff6a5a, 0xc8101a)), 2, 0xffffff)}));
    gc.add(m.text("0", 28, 20, style(13)), "tfCount", 0, 5);
    mid.add("giftCounter", "mcGiftCounter", 996, 0);

    auto& car = m.clip("mcLobbyCarousel");
    plate(m, car, "carouselPlate", 88, -15, 750, 270,
          {outlined(rrect(91, -12, 744, 264, 24, vgrad(-12, 252, 0x5a1a7a, 0x1a0628)), 4, 0xd8a84a),
           rrect(103, 0, 720, 240, 14, solid(0x000000, 0.4))});
    car.add(arrowButton(m, "carouselArrowLeft", 60, 90, false, kGold), "btnArrowLeft", 20, 75);
    car.add(arrowButton(m, "carouselArrowRight", 60, 90, true, kGold), "btnArrowRight", 846, 75);

    // A lobby tile: frame, lock with level and keys, star rating.
    auto& stars = m.clip("slotIconStars", 6);
    std::string off = m.shape({star(0, 0, 11, 5, 5, solid(0x000000, 0.5))});
    std::string on = m.shape({outlined(star(0, 0, 11, 5, 5, vgrad(-11, 11, 0xfff08a, 0xe0900a)), 1, 0x6a4200)});
    for (int k = 0; k < 5; ++k) {
        stars.add(off, "", 71 + k * 22.0, 0);
        for (int f = 2; f <= 6; ++f)
            if (k < f - 1) stars.add(on, "", 71 + k * 22.0, 0, f, f);
    }
    // The lock: the tile dimmed, a padlock over the picture and a plate over its
    // title with the level and keys needed.
    auto& lock = m.clip("slotIconLock");
    lock.add(m.shape({rrect(0, 0, 230, 240, 18, solid(0x000000, 0.55))}));
    ShapeItem shackle = ellipse(98, 26, 34, 48, Fill{});
    outline(shackle, 7, 0xd8a84a);
    lock.add(m.shape({shackle}));
    lock.add(m.shape({outlined(rrect(88, 50, 54, 46, 7, vgrad(50, 96, 0xffe08a, 0xb87a0a)), 1.5, 0x6a4200),
                      circle(115, 68, 6, solid(0x4a2a00)), rect(112, 70, 6, 14, solid(0x4a2a00))}));
    lock.add(m.shape({outlined(rrect(30, 118, 170, 86, 14, vgrad(118, 204, 0x3a1a4a, 0x12061a)), 2, 0xd8a84a)}));
    lock.add(m.text("UNLOCKS AT LEVEL", 170, 18, style(12, 0xffd86a)), "", 30, 124);
    lock.add(m.text("10", 170, 32, style(26)), "tfLevel", 30, 140);
    lock.add(m.shape({outlined(circle(92, 186, 8, vgrad(178, 194, 0xfff08a, 0xd89a1a)), 1.5, 0x6a4200),
                      rrect(98, 183, 24, 6, 2, vgrad(183, 189, 0xfff08a, 0xd89a1a)), rect(115, 189, 4, 6, solid(0xd89a1a)),
                      rect(108, 189, 4, 5, solid(0xd89a1a)), circle(92, 186, 3, solid(0x3a2200))}));
    lock.add(m.text("5", 60, 22, style(16)), "tfKeys", 122, 175);
    auto& icon = m.clip("mcSlotIcon");
    icon.add(m.shape({outlined(rrect(0, 0, 230, 240, 18, vgrad(0, 240, 0xffe08a, 0x8a5a10)), 2, 0x4a2a00)}));
    icon.add("slotIconStars", "slot_stars", 0, 218);
    icon.add("slotIconLock", "lockItem", 0, 0);

    // The top panel: level and rating with its bar, the star, the credits with the
    // coin at their left (code puts the coin at (472, 4)), buy, keys and sound.
    auto& top = m.clip("mcTopBarGame");
    plate(m, top, "topBarPlate", 0, 0, 1024, 58,
          {rect(0, 0, 1024, 56, vgrad3(0, 56, 0x6a2a9a, 0x3a0a5a, 0x1a0230)), rect(0, 54, 1024, 4, vgrad(54, 58, 0xffe08a, 0x8a5a10))});
    top.add(button(m, "backBtnSkin", 84, 40, "LOBBY", kBlue, 15), "mcBackButton", 8, 8);
    top.add(m.shape(panel(100, 6, 250, 44, 10)));
    top.add(m.shape({outlined(star(128, 28, 17, 8, 5, vgrad(11, 45, 0xfff08a, 0xe0900a)), 1.5, 0x6a4200)}));
    top.add(m.text("1", 36, 18, style(13, 0x4a2400)), "tfLevelNumber", 110, 20);
    top.add(m.text("0 / 500", 180, 16, style(11, 0xffd86a)), "tfLevel", 160, 9);
    auto& prog = m.clip("topProgressBar");
    prog.add(m.shape({rrect(0, 0, 170, 14, 7, solid(0x000000, 0.6))}));
    prog.add(m.shape({rect(0, 0, 170, 14, vgrad(0, 14, 0x9aff6a, 0x2a9a0a))}), "progress_bar_progress", 0, 0).mask = 4;
    auto& edge = m.clip("progressEdge", 10);
    edge.add(m.shape({ellipse(-6, -4, 12, 22, radial(0, 7, 10, 0xffffff, 0xffffff, 0))}));
    // One flash when the bar has moved, resting at frames 1 and 10.
    edge.animate(edge.lastInstance(), 1, 10, [](int f, Placement& p) { p.alpha = 0.5 + 0.5 * std::sin((f - 1) * M_PI / 9); });
    edge.stop(1).stop(10);
    prog.add("progressEdge", "progress_bar_edge_anim", 170, 0);
    prog.add(m.shape({rrect(0, 0, 170, 14, 7, solid(0xffffff))}), "", 0, 0);  // the mask (instance 4)
    top.add("topProgressBar", "mcProgressBar", 170, 28);
    auto& starAnim = m.clip("topStarAnim", 20);
    starAnim.add(m.shape({outlined(star(0, 0, 16, 7, 5, vgrad(-16, 16, 0xfff08a, 0xe0900a)), 1.5, 0x6a4200)}));
    starAnim.animate(starAnim.lastInstance(), 1, 20, [](int f, Placement& p) {
        double k = std::sin((f - 1) * M_PI / 19);
        p.scaleX = p.scaleY = 1 + 0.5 * k;
        p.rotation = (f - 1) * 72.0 / 19 * 5;
    });
    starAnim.stop(1).stop(20);
    top.add("topStarAnim", "mcStarAnim", 402, 28);
    top.add(m.shape(panel(458, 6, 250, 44, 10)));
    top.add(m.text("0", 186, 28, style(21)), "tfCredits", 514, 14);
    top.add(button(m, "buyCreditsSkin", 110, 40, "BUY", kGreen, 18), "mcBuyCreditsButton", 718, 8);
    top.add(m.shape(panel(838, 6, 112, 44, 10)));
    top.add(m.shape({outlined(circle(860, 28, 9, vgrad(19, 37, 0xfff08a, 0xd89a1a)), 1.5, 0x6a4200),
                     rrect(867, 25, 24, 6, 2, vgrad(25, 31, 0xfff08a, 0xd89a1a)), rect(885, 31, 4, 7, solid(0xd89a1a)),
                     rect(878, 31, 4, 5, solid(0xd89a1a)), circle(860, 28, 3, solid(0x3a2200))}));
    top.add(m.text("0", 52, 26, style(18)), "tfKeys", 894, 15);
    top.add(roundButton(m, "soundOnSkin", 40, "\u266A", kPurple), "mcSettingsButton", 970, 8);
    top.add(roundButton(m, "soundOffSkin", 40, "\u00D7", kDark), "mcSoundOffButton", 970, 8);
    top.add(roundButton(m, "fullScreenSkin", 40, "\u25A1", kPurple), "mcFullScreenButton", 970, 8).visible = false;

    auto& coinClip = m.clip("mcMoneyIcon", 16);
    coinClip.add(m.shape(coin(18, 18, 18)));
    coinClip.animate(coinClip.lastInstance(), 2, 16, [](int f, Placement& p) {
        double k = std::cos((f - 1) * 2 * M_PI / 15);
        p.scaleX = std::max(0.08, std::fabs(k));
        p.x = 18 - 18 * p.scaleX;  // spin about the coin's centre
    });
    // No stop mark: while it plays the coin spins round; code holds it at frame 1.

    auto& money = m.clip("mcMoneyMachine");
    money.add(m.shape(panel(0, 0, 266, 96, 16, 0x2a0a3a)));
    money.add(m.shape(coin(36, 48, 24)));
    money.add(m.text("FREE COINS", 190, 20, style(14, 0xffd86a)), "", 66, 8);
    money.add(m.text("60/100", 190, 24, style(18)), "tfLabel", 66, 28);
    money.add(button(m, "collectMoneySkin", 170, 34, "COLLECT", kGreen, 16), "collectMoneyBtn", 76, 56);

    auto& friends = m.clip("mcFriendsBlock");
    plate(m, friends, "friendsPlate", 0, 0, 850, 230,
          {outlined(rrect(1.5, 1.5, 847, 227, 20, vgrad(0, 230, 0x4a1a6a, 0x1a0628)), 3, 0xd8a84a),
           rrect(85, 45, 677, 163, 10, solid(0x000000, 0.35))});
    friends.add(m.text("FRIENDS", 300, 30, style(20, 0xffd86a)), "", 275, 8);
    friends.add(button(m, "leaderBoardSkin", 150, 30, "LEADERBOARD", kPurple, 13), "leaderBoardBtn", 690, 8);
    friends.add(arrowButton(m, "friendsPlayLeft", 34, 60, false, kGold), "leftPlayBtn", 40, 70);
    friends.add(arrowButton(m, "friendsFFLeft", 34, 44, false, kOrange), "leftFFBtn", 44, 140);
    friends.add(arrowButton(m, "friendsPlayRight", 34, 60, true, kGold), "rightPlayBtn", 776, 70);
    friends.add(arrowButton(m, "friendsFFRight", 34, 44, true, kOrange), "rigthFFBtn", 772, 140);

    // A card, outline included, lies within x 3 to 129: the strip's window shows
    // five cards 137 px apart in 677 px, so the fifth must end by 677 - 4 x 137;
    // from x 3 the card is about centred on its 85 px avatar at x 25.
    const double CL = 3, CR = 129, CW = CR - CL, CH = 160;
    const ShapeItem card = rrect(CL + 1, 1, CW - 2, CH - 2, 12, vgrad(0, CH, 0x6a3a9a, 0x2a0a4a));
    auto& item = m.clip("mcFriendItem");
    item.add(m.shape({outlined(card, 2, 0xd8a84a), rect(25, 15, 85, 85, solid(0x000000, 0.4))}));
    item.add(m.text("LVL 1", CW, 16, style(12, 0xffd86a)), "tfLevel", CL, 101);
    item.add(m.text("Friend", CW - 4, 18, style(13)), "tfName", CL + 2, 117);
    item.add(m.text("0", CW - 4, 18, style(12, 0x9aff6a)), "tfMoney", CL + 2, 137);
    // The click areas are button clips: a transparent plate and a highlight.
    auto& area = m.clip("friendClickArea");
    area.add(m.shape({rect(CL, 0, CW, CH, solid(0xffffff, 0))}));
    area.add(m.shape({outlined(rrect(CL + 1, 1, CW - 2, CH - 2, 12, solid(0xffffff, 0.12)), 2, 0xffe08a)}), "btnOver").alpha = 0;
    item.add("friendClickArea", "clickAreaBtn", 0, 0);
    auto& demo = m.clip("mcDemoFriendItem");
    demo.add(m.shape({outlined(rrect(CL + 1, 1, CW - 2, CH - 2, 12, solid(0x000000, 0.3)), 2, 0x8a6a3a)}));
    demo.add(m.text("+", CW, 80, style(60, 0xd8a84a)), "", CL, 20);
    demo.add(m.text("INVITE", CW, 20, style(14, 0xd8a84a)), "", CL, 120);
    demo.add("friendClickArea", "clickAreaBtn", 0, 0);
    auto& fs = m.clip("mcFriendStarItem");
    // One pixel down, so that the star's outlined tip stays inside the strip's window.
    fs.add(m.shape({outlined(star(16, 16, 16, 7, 5, vgrad(0, 32, 0xfff08a, 0xe0900a)), 1, 0x6a4200)}), "star1", 0, 1);
    fs.add(m.shape({outlined(star(16, 16, 16, 7, 5, vgrad(0, 32, 0xffffff, 0x9aa0b0)), 1, 0x3a3a4a)}), "star2", 0, 1);
    fs.add(m.shape({outlined(star(16, 16, 16, 7, 5, vgrad(0, 32, 0xffc08a, 0xa0501a)), 1, 0x4a2000)}), "star3", 0, 1);
    fs.add(m.text("4", 32, 18, style(13)), "tfPosition", 0, 9);
}

void slotScreen(Movie& m) {
    auto& mult = m.clip("mcWinMultiplier", 3);
    mult.add(m.shape({circle(0, 0, 70, radial(0, 0, 70, 0xfff08a, 0xe06a00)), ellipse(-50, -60, 100, 50, solid(0xffffff, 0.3))}));
    for (int n = 3; n <= 5; ++n) {
        mult.add(m.text("x" + std::to_string(n), 140, 70, style(56, 0xffffff)), "", -70, -38, n - 2, n - 2);
        mult.label("s" + std::to_string(n), n - 2);
    }
    mult.stop(1).stop(2).stop(3);

    auto& exp = m.clip("mcSlotExpStar");
    exp.add(m.shape({outlined(star(0, 0, 30, 14, 5, vgrad(-30, 30, 0xfff08a, 0xe0900a)), 2, 0x6a4200)}));
    exp.add(m.text("+12", 60, 22, style(15, 0x4a2400)), "tfExp", -30, -9);

    const std::pair<const char*, std::uint32_t> colours[] = {
        {"red", 0xff2a2a}, {"blue", 0x2a8aff}, {"green", 0x2ae04a}, {"purple", 0xc04aff}, {"yellow", 0xffe02a}};
    for (const auto& [name, rgb] : colours) {
        std::string c = name;
        auto band = [&](std::vector<double> pts) { return outlined(poly(std::move(pts), solid(rgb)), 1, 0x000000, 0.4); };
        m.clip("mcLineStraight_" + c).add(m.shape({band({0, 0, 174, 0, 174, 10, 0, 10})}));
        m.clip("mcLineCrossDown_" + c).add(m.shape({band({0, 0, 174, 160, 174, 170, 0, 10})}));
        m.clip("mcLineCrossUp_" + c).add(m.shape({band({0, 160, 174, 0, 174, 10, 0, 170})}));
        m.clip("mcLineDoubleCrossDown_" + c).add(m.shape({band({0, 0, 174, 320, 174, 330, 0, 10})}));
        m.clip("mcLineDoubleCrossUp_" + c).add(m.shape({band({0, 320, 174, 0, 174, 10, 0, 330})}));
        m.clip("mcLineDotSmall_" + c).add(m.shape({outlined(circle(16, 16, 15, radial(12, 12, 16, 0xffffff, rgb)), 2, 0x000000, 0.5)}));
    }
}

void sounds(Movie& m) {
    const std::pair<const char*, const char*> list[] = {
        {"sndMoney", "coins"},        {"sndAchievment", "achievement"}, {"sndScratch", "scratch"}, {"big_win", "bigWin"},
        {"five_in_a_row", "fiveInARow"}, {"level_up", "levelUp"},       {"new_star", "newStar"},
    };
    for (const auto& [name, kind] : list) m.sound(name, synthEffect(kind), kSampleRate);
}

}  // namespace

void buildLibrary(Movie& m) {
    shell(m);
    buildPopupArt(m);
    buildSocialArt(m);
    lobby(m);
    slotScreen(m);
    buildSlotDetailsArt(m);
    sounds(m);
}

}  // namespace artgen
