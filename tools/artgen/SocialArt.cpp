// The social popups' art: the players' pictures and the news picture that the
// asset host serves, and (buildSocialArt) the dialogs' clips of the library.
#include <array>
#include <cmath>
#include <vector>
#include <string>

#include "Art.h"
#include "Widgets.h"

namespace artgen {

namespace {

// Skin, hair and backdrop of each cast member's picture, by index.
struct Face {
    // Colours are 0xRRGGBB. The tables below fill the fields by position, so their order here has
    // to match the order of the values there.
    std::uint32_t backdrop, skin, hair, shirt;
    bool longHair;
};
// The position in this table is the cast member's index, so new faces belong at the end; one
// inserted earlier would change the pictures of all that follow.
constexpr Face kFaces[] = {
    {0x6a3ad8, 0xf2c7a5, 0x3a2210, 0xd83a6a, true},  {0x1a8ad8, 0xe0b08a, 0x1a1a1a, 0x2a6a3a, false},
    {0xd8803a, 0xf6d2b8, 0xc0542a, 0x3a4ad8, true},  {0x2aa86a, 0x8a5a3a, 0x101010, 0xf0c040, false},
    {0xd83a5a, 0xf8dcc4, 0xe8c860, 0x6a2ad8, true},  {0x3a5ad8, 0xd8a078, 0x2a1a10, 0xd86a2a, false},
    {0x8a2ab8, 0xeec0a0, 0x5a2a10, 0x1aa8a8, true},  {0xc8a02a, 0x7a4a2a, 0x0a0a0a, 0x3a3a8a, false},
    {0x2a8aa8, 0xf4cfb0, 0xa8662a, 0xc82a4a, true},  {0xa83a2a, 0xe8b894, 0x3a3a3a, 0x2a8a4a, false},
    {0x4aa83a, 0x6a3a20, 0x1a0a0a, 0xe85ab8, true},  {0x5a5ab8, 0xf0c8a8, 0xd8b050, 0xd8d83a, false},
};
// The one face of every social user outside the cast (the player, their other friends).
constexpr Face kSocialUserFace = {0xb85a2a, 0xeab898, 0x6a3a1a, 0x2a4a8a, false};

// Draws on a square of 100 x 100 units scaled to s, so a size of 75 uses a factor of 0.75. Parts
// are painted from back to front. The scale stays on the context afterwards, so a caller that
// draws more has to save and restore around the call.
void drawFace(cairo_t* cr, const Face& f, double s) {
    cairo_scale(cr, s / 100.0, s / 100.0);
    // The outer circle of radius 75 around the middle contains the corners, which are about 70.7
    // away, so the gradient covers the whole square.
    cairo_pattern_t* bg = cairo_pattern_create_radial(50, 35, 5, 50, 50, 75);
    // Dividing by 200 instead of 255 brightens the colour in the middle, and dividing by 500
    // darkens it at the rim. A channel of 216 gives 1.08, which cairo limits to 1, and 0.43.
    cairo_pattern_add_color_stop_rgb(bg, 0, ((f.backdrop >> 16) & 255) / 200.0, ((f.backdrop >> 8) & 255) / 200.0,
                                     (f.backdrop & 255) / 200.0);
    cairo_pattern_add_color_stop_rgb(bg, 1, ((f.backdrop >> 16) & 255) / 500.0, ((f.backdrop >> 8) & 255) / 500.0,
                                     (f.backdrop & 255) / 500.0);
    cairo_rectangle(cr, 0, 0, 100, 100);
    cairo_set_source(cr, bg);
    cairo_fill(cr);
    cairo_pattern_destroy(bg);
    // Long hair goes down before the neck and the head, so that these cover its middle and leave
    // it showing at the sides.
    if (f.longHair) {
        setRgb(cr, f.hair);
        cairo_arc(cr, 50, 46, 30, M_PI, 2 * M_PI);
        cairo_rectangle(cr, 20, 46, 60, 34);
        cairo_fill(cr);
    }
    setRgb(cr, f.shirt);
    // The upper half of a large circle forms the shoulders, from y 70 downwards; what lies below y
    // 100 falls outside the square.
    cairo_arc(cr, 50, 112, 42, M_PI, 2 * M_PI);
    cairo_fill(cr);
    setRgb(cr, f.skin);
    cairo_rectangle(cr, 43, 62, 14, 14);
    cairo_fill(cr);
    // The scale applies while the path is built, which turns the circle into a head 21 wide and
    // about 24 high from its centre. The path survives the restore, so the fill can come after it.
    cairo_save(cr);
    cairo_translate(cr, 50, 46);
    cairo_scale(cr, 1, 1.15);
    cairo_arc(cr, 0, 0, 21, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    setRgb(cr, f.hair);
    cairo_arc(cr, 50, 40, 22, M_PI * 1.05, M_PI * 1.95);
    // Closing the arc with a straight line limits the hair to a cap above y 36.6 or so, which
    // leaves the forehead and the eyes free.
    cairo_close_path(cr);
    cairo_fill(cr);
    setRgb(cr, 0x1a1010);
    cairo_arc(cr, 42, 48, 2.6, 0, 2 * M_PI);
    // Both eyes are in one path. The line cairo draws between the two arcs encloses no area, so
    // the fill shows two discs; a stroke would reveal the line.
    cairo_arc(cr, 58, 48, 2.6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setRgb(cr, 0x8a2a2a);
    // With y growing downwards, the angles from 0.2 to 0.8 of pi cover the lower part of the
    // circle, so the mouth smiles.
    cairo_arc(cr, 50, 56, 8, M_PI * 0.2, M_PI * 0.8);
    cairo_stroke(cr);
}

// The news picture of the info notice: a banner that fills the notice's window.
void drawNews(cairo_t* cr, double w, double h) {
    // Positions follow w and h, but the sizes of the texts and coins are fixed, so a much smaller
    // picture would need smaller values for them.
    linearV(cr, 0, h, {{0, 0x3a0a78}, {0.55, 0x8a2ad8}, {1, 0x2a0a48}});
    roundedPath(cr, 0, 0, w, h, 18);
    cairo_fill(cr);
    // Eighteen wedges, 20 degrees apart and about 9 wide, spread from a point behind the second
    // headline. Being w long, they pass the side edges of the picture.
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
        // Seven coins run from 0.14 to 0.86 of the width, so the row is centred, and odd ones sit
        // a little higher to form a zigzag.
        const double x = w * (0.14 + 0.12 * i), y = h * (i % 2 ? 0.72 : 0.78);
        drawItems(cr, coin(x, y, 22));
    }
    drawText(cr, "NEW SLOT", w / 2, h * 0.22, 46, 0xffe27a, 0x5a1a00, 4);
    drawText(cr, "Pirates' Cove is open!", w / 2, h * 0.44, 30, 0xffffff, 0x2a0a48, 3);
    drawText(cr, "Spin today for double stars", w / 2, h * 0.57, 22, 0xfff4d0, 0x2a0a48, 2, false);
}


// The two arguments must be different vectors, because insert may not take its range from the
// vector it grows.
void append(std::vector<ShapeItem>& to, const std::vector<ShapeItem>& items) { to.insert(to.end(), items.begin(), items.end()); }

TextStyle style(double size, std::uint32_t color = 0xffffff, bool bold = true,
                TextDef::Align align = TextDef::Align::Center) {
    TextStyle s;
    s.size = size;
    s.color = color;
    s.bold = bold;
    s.align = align;
    return s;
}

// A square picture well, behind a 75 x 75 avatar at (x, y).
std::vector<ShapeItem> pictureWell(double x, double y) { return {rect(x - 2, y - 2, 79, 79, solid(0x000000, 0.45))}; }

void scratchCard(Movie& m) {
    auto& card = m.clip("mcScratchCard");
    // The ticket: a gold-rimmed plate, the prize legend on the left, the 3 x 3 field on the right.
    card.add(m.flattened("scratchTicket", 700, 470,
                         {outlined(rrect(2, 2, 686, 456, 24, vgrad(2, 458, 0x3a8a3a, 0x0e3a1a)), 4, 0xf0c060),
                          rrect(14, 374, 662, 70, 16, solid(0x000000, 0.3)),
                          rrect(14, 14, 250, 342, 18, solid(0x000000, 0.25)),
                          outlined(rrect(274, 10, 356, 350, 16, solid(0x000000, 0.35)), 2, 0xf0c060),
                          star(60, 60, 26, 11, 5, vgrad(34, 86, 0xfff08a, 0xe0900a)),
                          star(214, 300, 20, 9, 5, vgrad(280, 320, 0xfff08a, 0xe0900a))}));
    card.add(m.text("SCRATCH\n& WIN!", 240, 110, style(40, 0xffe27a)), "", 20, 70);
    card.add(m.text("Pick 3 cells\nand keep\nevery prize", 240, 110, style(22, 0xfff4d0, false)), "", 20, 190);
    card.add(m.text("Every prize goes straight to your balance", 662, 30, style(20, 0xfff4d0)), "", 14, 394);
    card.add(m.shape(coin(70, 320, 18)));
    card.add(m.shape(coin(110, 330, 14)));

    // A cell: the foil with a question mark (1), lit under the pointer (2), scratched
    // away over frames 3 to 12, where the value rests.
    auto& cell = m.clip("mcScratchCardItem", 12);
    // The prize plate and its label are added first, so the foil added later hides them until it
    // is scratched away.
    cell.add(m.shape({outlined(rrect(0, 0, 100, 100, 14, vgrad(0, 100, 0xfff4d0, 0xf0c060)), 2, 0x8a5a1a)}));
    cell.add(m.text("$0", 100, 34, style(24, 0x7a2a00)), "tfLabel", 0, 33);
    const std::string foil =
        m.shape({outlined(rrect(0, 0, 100, 100, 14, vgrad(0, 100, 0xe8eaf2, 0x8a8e9e)), 2, 0x4a4e5e),
                 rrect(6, 4, 88, 40, 12, solid(0xffffff, 0.35))});
    const std::string mark = m.text("?", 100, 70, style(56, 0x5a5e6e));
    const std::string lit = m.shape({outlined(rrect(1, 1, 98, 98, 14, solid(0xffffff, 0.25)), 3, 0xffe27a)});
    // The foil ends at frame 11, so nothing covers the value on frame 12.
    cell.add(foil, "", 0, 0, 1, 11);
    // Kept now because lastInstance() moves on with the next add, and the question mark and the
    // light are added before the foil is animated.
    const std::uint32_t foilAt = cell.lastInstance();
    // The question mark is gone from frame 3 on, so it doesn't hang over the shrinking foil.
    cell.add(mark, "", 0, 12, 1, 2);
    cell.add(lit, "", 0, 0, 2, 2);
    cell.animate(foilAt, 3, 11, [](int f, Placement& p) {
        // t runs from 0.1 on frame 3 to 0.9 on frame 11. The foil's top moves down by 60 * t while
        // its height shrinks by the same amount, so the lower edge stays at 100: on frame 7, y is
        // 30 and the height 70.
        const double t = (f - 2) / 10.0;
        p.alpha = 1 - t;
        p.scaleY = 1 - t * 0.6;
        p.y = 100 * t * 0.6;
    });
    // Frames 1 and 2 are the resting states without and with the pointer. As both stop, the
    // scratch runs only after the clip is sent past them, and it ends on 12.
    cell.stop(1).stop(2).stop(12);
}

void loginContents(Movie& m) {
    auto& login = m.clip("mcLoginPopupContent");
    login.add(m.shape({rrect(0, 0, 700, 470, 20, solid(0x000000, 0.2))}));
    login.add(m.text("Welcome to Velmar Slots!", 700, 44, style(32, 0xffe27a)), "", 0, 30);
    login.add(m.text("Log in to play with your friends, send and collect\nfree gifts and climb the leaderboard.", 700, 80,
                     style(21, 0xfff4d0, false)),
              "", 0, 100);
    // The buttons are centred on the 700 wide panel: 160 + 380 + 160 here, and 200 + 300 + 200 for
    // the guest button.
    login.add(button(m, "loginFacebookBtn", 380, 70, "LOG IN WITH FACEBOOK", kBlue, 22), "mcLoginBtn", 160, 220);
    login.add(button(m, "loginGuestBtn", 300, 56, "PLAY AS GUEST", kGreen, 20), "mcDemoBtn", 200, 330);

    // The guest's popup holds two texts for two moments, the list of features and the end of the
    // guest game. Both are placed at (0, 0) and overlap, so they can be read only when one of them
    // is hidden.
    auto& demo = m.clip("mcDemoLoginPopupContent");
    demo.add(m.shape({rrect(0, 0, 700, 470, 20, solid(0x000000, 0.2))}));
    auto& features = m.clip("demoLoginFeatures");
    features.add(m.text("Play with your friends!", 700, 44, style(30, 0xffe27a)), "", 0, 20);
    const char* lines[] = {"Send and collect free gifts", "Climb the friends' leaderboard", "Earn achievements",
                           "Keep your coins on every device"};
    for (int i = 0; i < 4; ++i) {
        // The star is drawn around its centre and the text from its top left corner, so the star's
        // y is 14 more than the text's. The last line, i = 3, has them at 228 and 214.
        features.add(m.shape({outlined(star(0, 0, 14, 6, 5, vgrad(-14, 14, 0xfff08a, 0xe0900a)), 1, 0x6a4200)}), "", 170,
                     102 + i * 42);
        features.add(m.text(lines[i], 440, 30, style(21, 0xfff4d0, false, TextDef::Align::Left)), "", 196, 88 + i * 42);
    }
    demo.add("demoLoginFeatures", "mcGameFeaturesContent", 0, 0);
    auto& finish = m.clip("demoLoginFinish");
    finish.add(m.text("Your guest game is over.\nLog in to keep playing!", 700, 90, style(26, 0xffe27a)), "", 0, 60);
    demo.add("demoLoginFinish", "mcGameFinishContent", 0, 0);
    // The library id differs from the other popup's button, but the instance name is the same, so
    // mcLoginBtn can be looked up in either popup.
    demo.add(button(m, "demoLoginFacebookBtn", 380, 70, "LOG IN WITH FACEBOOK", kBlue, 22), "mcLoginBtn", 160, 300);
}

void giftRows(Movie& m) {
    auto& buttons = m.clip("mcSendGifrPopupContent");
    buttons.add(button(m, "selectAllFriendsBtn", 240, 56, "SELECT ALL", kPurple, 20), "mcSelectAllBtn", 0, 0);
    buttons.add(button(m, "sendGiftsBtn", 300, 56, "SEND GIFTS", kGreen, 22), "mcSendGiftsBtn", 318, 0);

    auto& info = m.clip("mcSendGiftsInfoItem");
    info.add(m.shape({outlined(rrect(0, 0, 630, 90, 14, vgrad(0, 90, 0x8a3ad8, 0x3a0a78)), 2, 0xf0c060)}));
    info.add(m.shape(coin(50, 45, 26)));
    info.add(m.text("Send free coins to your friends!\nEach friend can get one gift every 12 hours.", 540, 60,
                    style(19, 0xfff4d0, true, TextDef::Align::Left)),
             "", 90, 16);

    // At 312 wide, two of these cells fit side by side in the 630 of the other rows, with 6 to
    // spare.
    auto& cell = m.clip("mcSelectFriendForGiftItem");
    std::vector<ShapeItem> plate = {outlined(rrect(0, 0, 312, 90, 14, vgrad(0, 90, 0x4a2a7a, 0x24104a)), 2, 0xd8a84a)};
    // The well follows the plate in the list so that it is painted on top. It is only the dark
    // backing; the friend's picture is not part of this clip.
    for (auto& it : pictureWell(73.5, 8)) plate.push_back(it);
    cell.add(m.shape(plate));
    auto& selector = m.clip("friendSelector");
    selector.add(m.shape({outlined(rrect(0, 0, 40, 40, 8, vgrad(0, 40, 0xffffff, 0xc8c8d8)), 2, 0x3a2a5a)}));
    // The tick is an instance of its own over the box, so a friend can be selected or cleared by
    // showing or hiding checkActive.
    selector.add(m.shape({poly({8, 20, 17, 30, 33, 9, 36, 13, 17, 36, 5, 24}, solid(0x1ea81e))}), "checkActive");
    cell.add("friendSelector", "mcItemSelector", 18, 25);
    cell.add(m.text("Friend", 140, 50, style(17, 0xffffff, true, TextDef::Align::Left)), "tfName", 160, 22);

    auto& row = m.clip("mcCollectGiftsItem");
    std::vector<ShapeItem> rowPlateItems = {outlined(rrect(0, 0, 630, 90, 14, vgrad(0, 90, 0x4a2a7a, 0x24104a)), 2, 0xd8a84a)};
    for (auto& it : pictureWell(9, 6)) rowPlateItems.push_back(it);
    // The coin stands in front of the amount: it ends at x 118 + 12 = 130 and the text begins at
    // 136.
    append(rowPlateItems, coin(118, 62, 12));
    row.add(m.shape(rowPlateItems));
    row.add(m.text("Friend", 230, 30, style(20, 0xffffff, true, TextDef::Align::Left)), "tfName", 100, 12);
    row.add(m.text("Send you 0", 230, 28, style(18, 0xffd23a, true, TextDef::Align::Left)), "tfAmount", 136, 48);
    // The name and amount are named text fields with sample contents, and the two buttons fill the
    // right side up to x 614, inside the 630 wide plate.
    row.add(button(m, "collectGiftBtn", 150, 50, "COLLECT", kGreen, 19), "mcCollectBtn", 350, 20);
    row.add(button(m, "removeGiftBtn", 100, 50, "REMOVE", kRed, 16), "mcRemoveBtn", 514, 20);

    auto& none = m.clip("mcNoGiftsItem");
    none.add(m.shape({outlined(rrect(0, 0, 630, 90, 14, solid(0x000000, 0.3)), 2, 0x8a6a3a)}));
    none.add(m.text("No gifts yet. Send gifts to your friends\nand they will send some back!", 630, 60,
                    style(19, 0xfff4d0, false)),
             "", 0, 16);
}

void leaderboardRow(Movie& m) {
    // Builds a medal clip and returns its id, so the call can stand directly as the first argument
    // of add. The ribbons come first in the list so that the disc covers their upper ends, and the
    // number takes the colour of the rim.
    auto medal = [&](const std::string& id, std::uint32_t top, std::uint32_t bottom, std::uint32_t edge, const char* n) {
        auto& c = m.clip(id);
        c.add(m.shape({poly({10, 40, 4, 74, 18, 66, 26, 78, 30, 44}, solid(0xc8102a)),
                       poly({50, 40, 56, 74, 42, 66, 34, 78, 30, 44}, solid(0x1a4ad8)),
                       outlined(circle(30, 30, 27, vgrad(3, 57, top, bottom)), 3, edge),
                       circle(30, 30, 19, solid(0xffffff, 0.15))}));
        c.add(m.text(n, 60, 34, style(26, edge)), "", 0, 12);
        return id;
    };
    // This reference is held while medal() creates further clips, so the code relies on references
    // from m.clip staying valid when more clips are added.
    auto& place = m.clip("leaderboardPlace");
    place.add(medal("leaderboardGold", 0xfff08a, 0xe0900a, 0x6a4200, "1"), "mcPlace1", 0, 0);
    place.add(medal("leaderboardSilver", 0xffffff, 0x9aa0b0, 0x3a3a4a, "2"), "mcPlace2", 0, 0);
    place.add(medal("leaderboardBronze", 0xffc08a, 0xa0501a, 0x4a2000, "3"), "mcPlace3", 0, 0);
    auto& small = m.clip("leaderboardSmallPlace");
    small.add(m.shape({outlined(circle(30, 36, 24, vgrad(12, 60, 0x6a4aa8, 0x2a1a5a)), 2, 0xd8a84a)}));
    small.add(m.text("4", 60, 30, style(22)), "tfLabel", 0, 22);
    // The numbered badge lies on the same spot as the three medals. The four have separate
    // instance names, so code can show the one that fits the player's place and hide the others;
    // tfLabel carries the number.
    place.add("leaderboardSmallPlace", "mcPlaceSmall", 0, 0);

    auto& row = m.clip("mcLeaderboardItem");
    std::vector<ShapeItem> plate = {outlined(rrect(0, 0, 630, 90, 14, vgrad(0, 90, 0x4a2a7a, 0x24104a)), 2, 0xd8a84a)};
    // The columns depend on each other: the place badge ends near x 70, the well covers 76 to 155,
    // the name starts at 172 and the money at 442, after the coin that ends at 434.
    for (auto& it : pictureWell(78, 6)) plate.push_back(it);
    plate.push_back(outlined(rrect(172, 50, 110, 28, 10, solid(0x000000, 0.35)), 1, 0x8a6a3a));
    append(plate, coin(420, 46, 14));
    row.add(m.shape(plate));
    row.add("leaderboardPlace", "mcPlaceSelector", 10, 8);
    row.add(m.text("Player", 260, 30, style(20, 0xffffff, true, TextDef::Align::Left)), "tfName", 172, 12);
    // The caption has no instance name because it stays as it is; the level beside it is named and
    // can be replaced. Both lie on the small dark plate from x 172 to 282.
    row.add(m.text("LVL", 40, 22, style(14, 0xffd86a)), "", 176, 53);
    row.add(m.text("1", 60, 24, style(17, 0xffd86a)), "tfLevel", 216, 52);
    row.add(m.text("0", 180, 30, style(22, 0x9aff6a, true, TextDef::Align::Left)), "tfMoney", 442, 30);
}

void notices(Movie& m) {
    auto& sale = m.clip("mcChipsSaleContent");
    std::vector<ShapeItem> banner = {outlined(rrect(2, 2, 576, 300, 22, vgrad(2, 302, 0xd83a6a, 0x6a0a3a)), 3, 0xf0c060),
                                     rrect(14, 12, 552, 90, 18, solid(0xffffff, 0.12))};
    // The first element spells out its type, and the plain braces after it are read as the same
    // type. The three values are the coin's centre x, centre y and radius.
    for (auto [x, y, r] : {std::array<double, 3>{90, 210, 40}, {150, 240, 30}, {480, 210, 40}, {430, 240, 30}})
        append(banner, coin(x, y, r));
    // The starburst goes in after the coins and is centred at x 290, half of the banner's width.
    // The gradient's limits, 149 and 281, are its centre 215 minus and plus the outer radius of
    // 66, and the "+50%" text is centred on the same x.
    banner.push_back(star(290, 215, 66, 48, 14, vgrad(149, 281, 0xfff08a, 0xe0900a)));
    sale.add(m.flattened("chipsSaleBanner", 580, 310, banner));
    sale.add(m.text("COIN SALE!", 580, 60, style(46, 0xffe27a)), "", 0, 24);
    sale.add(m.text("Every coin pack gives\n50% more coins today", 580, 70, style(22, 0xffffff)), "", 0, 100);
    sale.add(m.text("+50%", 120, 40, style(26, 0x7a2a00)), "", 230, 198);
    sale.add(button(m, "chipsSaleOk", 200, 60, "OK", kGreen, 26), "mcOkBtn", 190, 330);

    auto& info = m.clip("mcInfoPopupContent");
    info.add(m.shape({outlined(rrect(62, 16, 608, 338, 20, solid(0x000000, 0.35)), 3, 0xf0c060)}));
    // The button is centred under the window and not under the clip's origin: 266 + 100 = 366 = 62
    // + 608 / 2.
    info.add(button(m, "infoMessageOk", 200, 60, "OK", kGreen, 26), "mcOkBtn", 266, 390);
}
}  // namespace

// The five groups don't use each other's clips, so their order is free.
void buildSocialArt(Movie& m) {
    scratchCard(m);
    loginContents(m);
    giftRows(m);
    leaderboardRow(m);
    notices(m);
}

// Taken from the table itself, so an added face is counted without a second change.
int castPictureCount() { return int(std::size(kFaces)); }

void drawCastPicture(cairo_t* cr, int index, double size) {
    // The remainder wraps larger indices round the table: with twelve faces, 14 gives face 2. The
    // index must not be negative, because % keeps the sign and would point before the table.
    drawFace(cr, kFaces[index % castPictureCount()], size);
}

void drawSocialUserPicture(cairo_t* cr, double size) { drawFace(cr, kSocialUserFace, size); }

void drawNewsPicture(cairo_t* cr, double w, double h) { drawNews(cr, w, h); }

}  // namespace artgen
