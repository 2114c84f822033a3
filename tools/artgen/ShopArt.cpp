// The shops' art of the application's library: the coin shop's content, its rows
// and top-pack panel, the short offer's content and tiles, and the free-coins
// offers' rows. Laid out for the 760 x 600 dialog frame.
#include <string>

#include "Art.h"
#include "Widgets.h"

namespace artgen {

namespace {

// Bold and centred unless the caller says otherwise, so a number that grows spreads evenly both
// ways inside its text box instead of running off to the right.
TextStyle style(double size, std::uint32_t color, bool bold = true, TextDef::Align align = TextDef::Align::Center) {
    TextStyle s;
    s.size = size;
    s.color = color;
    s.bold = bold;
    s.align = align;
    return s;
}

// Row and tile sizes in pixels. kRowW is shared by the plain rows and the big top panel, so their
// edges line up; the x positions in both builders are literals and don't follow a change here.
constexpr double kRowW = 672, kRowH = 60;
constexpr double kBigH = 100;
constexpr double kTileW = 220, kTileH = 300;

// A little gold key.
std::vector<ShapeItem> key(double x, double y, double s) {
    // Every part scales with s from the top left corner (x, y). The small dark circle follows the
    // gold one so that it shows as the hole in the ring. For key(458, 17, 26) the ring's centre is
    // at (465.8, 30), the middle of a 60 high row, and the shank ends at x = 484.
    return {circle(x + s * 0.3, y + s * 0.5, s * 0.28, solid(0xffd23a)), circle(x + s * 0.3, y + s * 0.5, s * 0.12, solid(0x6a4200)),
            rrect(x + s * 0.5, y + s * 0.42, s * 0.5, s * 0.16, s * 0.05, solid(0xffd23a)),
            rrect(x + s * 0.82, y + s * 0.5, s * 0.1, s * 0.26, s * 0.03, solid(0xffd23a))};
}

// The pack labels as ribbons on the frames "none" (nothing), "last_offer",
// "best_deal", "most_popular" and "starter_pack".
std::string labels(Movie& m, const std::string& id, double w) {
    struct Label { const char* name; const char* text; std::uint32_t top, bottom; };
    static const Label kLabels[] = {
        {"last_offer", "LAST OFFER", 0xff7a6a, 0xb8101a},
        {"best_deal", "BEST DEAL", 0x7ef25a, 0x1e8a12},
        {"most_popular", "MOST POPULAR", 0x6ac8ff, 0x1a5ad8},
        {"starter_pack", "STARTER PACK", 0xc07aff, 0x6a1ab8},
    };
    // Five frames: the empty "none" plus one for each entry of kLabels. A new entry needs this
    // count raised too.
    auto& c = m.clip(id, 5);
    c.label("none", 1);
    int frame = 2;
    for (const Label& l : kLabels) {
        // Passing frame as both first and last keeps each ribbon and its text on one frame, so two
        // labels never show together.
        c.add(m.shape({rrect(0, 0, w, 26, 8, vgrad(0, 26, l.top, l.bottom)), rrect(2, 2, w - 4, 10, 6, solid(0xffffff, 0.22))}), "", 0, 0,
              frame, frame);
        // The 110 and 130 wide ribbons get size 11 so that the longest label has room; the 150
        // wide one gets 14.
        c.add(m.text(l.text, w, 24, style(w < 140 ? 11 : 14, 0xffffff)), "", 0, 3, frame, frame);
        c.label(l.name, frame);
        ++frame;
    }
    c.stop(1);
    // The id is handed back so that a caller can build the clip and place it in one expression.
    // Each caller passes its own id because the widths differ.
    return id;
}

void buyCoinsContent(Movie& m) {
    auto& c = m.clip("mcBuyCoinsContent");
    c.add(m.text("Pick a pack of coins - every pack comes with keys!", 440, 28, style(17, 0xfff4d0, false, TextDef::Align::Left)), "", 20, 12);
    c.add(button(m, "buyCoinsFreeCoins", 190, 44, "FREE COINS", kOrange, 18), "mcFreeCoinsBtn", 492, 4);
}

void buyCoinsItem(Movie& m) {
    // The background is a clip of its own with one panel per frame, so a row can change its look
    // without touching its texts.
    auto& bg = m.clip("buyCoinsRowBg", 2);
    bg.add(m.shape(panel(0, 0, kRowW, kRowH, 14, 0x24123e, 0x9a7ad8)), "", 0, 0, 1, 1);
    bg.add(m.shape(panel(0, 0, kRowW, kRowH, 14, 0x3a1a10, 0xffc04a)), "", 0, 0, 2, 2);
    bg.label("normal", 1).label("special", 2).stop(1);

    // This reference is used again after labels() has made another clip in m, so it has to stay
    // valid while the movie grows.
    auto& row = m.clip("mcBuyCoinsItem");
    row.add("buyCoinsRowBg", "bg");
    row.add(labels(m, "buyCoinsRowLabel", 110), "special", 8, 17);
    row.add(m.shape(coin(140, 30, 13)));
    row.add(m.text("0", 110, 28, style(19, 0xffffff)), "tfCoins", 150, 16);
    // The three fields read as a sum from left to right: coins, plus the bonus percentage, equals
    // the total.
    row.add(m.text("+0%=", 90, 28, style(18, 0x7ef25a)), "tfBonus", 250, 16);
    row.add(m.text("0", 130, 28, style(21, 0xffd23a)), "tfTotal", 335, 15);
    row.add(m.shape(key(458, 17, 26)));
    row.add(m.text("+0", 60, 28, style(18, 0xffffff)), "tfKeys", 488, 16);
    row.add(button(m, "buyCoinsRowBuy", 118, 46, "", kGreen), "buyBtn", 548, 7);
    // The button's own caption is empty; the price is a separate field laid over it with the same
    // x and width, and added after it so that it stays on top.
    row.add(m.text("$0", 118, 30, style(20, 0xffffff)), "tfPrice", 548, 15);
}

void buyCoinsItemBig(Movie& m) {
    // Frame 1 holds the offer and frame 2 the message shown in its place. The frame ranges keep
    // the two sets apart, so tfTotal, tfKeys, buyBtn and tfPrice exist on frame 1 only and
    // tfNoOfferMsg on frame 2 only.
    auto& c = m.clip("mcBuyCoinsItemBig", 2);
    c.add(m.shape(panel(0, 0, kRowW, kBigH, 18, 0x3a1a10, 0xffd23a)), "", 0, 0, 1, 1);
    c.add(m.shape({rrect(12, 10, kRowW - 24, 34, 12, solid(0xffffff, 0.08))}), "", 0, 0, 1, 1);
    c.add(labels(m, "buyCoinsBigLabel", 130), "special", 16, 10, 1, 1);
    c.add(m.text("TOP OFFER", 220, 30, style(22, 0xffe27a)), "", 160, 8, 1, 1);
    c.add(m.shape(coin(60, 68, 20)), "", 0, 0, 1, 1);
    c.add(m.text("0", 220, 40, style(30, 0xffd23a)), "tfTotal", 90, 48, 1, 1);
    c.add(m.shape(key(330, 52, 32)), "", 0, 0, 1, 1);
    c.add(m.text("+0", 80, 34, style(24, 0xffffff)), "tfKeys", 366, 52, 1, 1);
    c.add(button(m, "buyCoinsBigBuy", 170, 60, "", kGreen), "buyBtn", 484, 20, 1, 1);
    c.add(m.text("$0", 170, 34, style(24, 0xffffff)), "tfPrice", 484, 33, 1, 1);

    c.add(m.shape(panel(0, 0, kRowW, kBigH, 18, 0x1a1030, 0x8a7ab8)), "", 0, 0, 2, 2);
    c.add(m.text("", kRowW - 40, 40, style(24, 0xd8c0ff)), "tfNoOfferMsg", 20, 30, 2, 2);
    // Only frame 2 gets a label; the offer frame has to be reached by its number.
    c.label("no_offer", 2).stop(1);
}

void shortBuyCoins(Movie& m) {
    auto& content = m.clip("mcShortBuyCoinsPopup");
    content.add(m.text("", 680, 34, style(26, 0xffe27a)), "tfName", 16, 20);
    content.add(m.text("Special offers picked just for you - for a short time only!", 680, 28, style(18, 0xfff4d0, false)), "", 16, 64);

    auto& face = m.clip("shortBuyCoinsFace", 2);
    face.add(m.shape(panel(0, 0, kTileW, kTileH, 18, 0x24123e, 0x9a7ad8)), "", 0, 0, 1, 1);
    face.add(m.shape(panel(0, 0, kTileW, kTileH, 18, 0x3a1a10, 0xffc04a)), "", 0, 0, 2, 2);
    face.label("normal", 1).label("special", 2).stop(1);
    // Uses the same frame labels as the face, so one label name fits both clips. The fills are
    // translucent to let the tile show through.
    auto& over = m.clip("shortBuyCoinsOver", 2);
    over.add(m.shape({rrect(0, 0, kTileW, kTileH, 18, solid(0xffffff, 0.18))}), "", 0, 0, 1, 1);
    over.add(m.shape({rrect(0, 0, kTileW, kTileH, 18, solid(0xffe27a, 0.22))}), "", 0, 0, 2, 2);
    over.label("normal", 1).label("special", 2).stop(1);

    auto& tile = m.clip("mcShortBuyCoinsItem");
    tile.add("shortBuyCoinsFace", "btnActive");
    tile.add(labels(m, "shortBuyCoinsLabel", 150), "special", 35, 14);
    tile.add(m.shape(coin(kTileW / 2, 96, 30)));
    tile.add(m.text("0", kTileW - 20, 36, style(28, 0xffd23a)), "tfCoins", 10, 136);
    tile.add(m.text("+0%", kTileW - 20, 30, style(22, 0x7ef25a)), "tfBonus", 10, 176);
    tile.add(m.shape(key(78, 210, 26)));
    tile.add(m.text("0", 60, 28, style(20, 0xffffff)), "tfKeys", 108, 209);
    // The shape is drawn in tile coordinates, so the gradient runs from 246 to 288, the bar's own
    // top and bottom. Moving the bar means moving both.
    tile.add(m.shape({rrect(30, 246, kTileW - 60, 42, 14, vgrad(246, 288, 0x7ef25a, 0x1e8a12))}));
    tile.add(m.text("$0", kTileW - 60, 30, style(20, 0xffffff)), "tfPrice", 30, 252);
    // Added last so that the highlight covers the whole tile, texts included.
    tile.add("shortBuyCoinsOver", "btnOver");
}

void freeCoinsOffers(Movie& m) {
    // Both kinds of row share this size and the field name tfDescription; only the first has a
    // coin and an arrow.
    constexpr double w = 640, h = 92;
    auto& wall = m.clip("mcFreeCoinsOfferItem");
    wall.add(m.shape(panel(0, 0, w, h, 16, 0x24123e, 0x9a7ad8)));
    wall.add(m.shape(coin(52, h / 2, 26)));
    wall.add(m.text("\n", w - 130, 64, style(19, 0xffffff, true, TextDef::Align::Left)), "tfDescription", 96, 16);
    wall.add(m.text("\u25B6", 40, 40, style(28, 0xffe27a)), "", w - 56, 24);
    auto& info = m.clip("mcFreeCoinsOfferInfoItem");
    info.add(m.shape(panel(0, 0, w, h, 16, 0x1a1030, 0x6a5a98)));
    info.add(m.text("\n", w - 40, 64, style(17, 0xd8c0ff, false)), "tfDescription", 20, 18);
}

}  // namespace

// Each builder defines its helper clips before placing them by id, and none uses another's ids, so
// the order of these calls carries no dependency.
void buildShopArt(Movie& m) {
    buyCoinsContent(m);
    buyCoinsItem(m);
    buyCoinsItemBig(m);
    shortBuyCoins(m);
    freeCoinsOffers(m);
}

}  // namespace artgen
