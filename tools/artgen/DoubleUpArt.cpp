// The double-up game's clips in a slot's assets movie: the table "doubleGame_mc"
// with its blinking header, one card face per place ("doubleCard_mc_1" for the
// dealer, 2 to 5 for the hand) and the card back drawn once as a bitmap.
#include <cmath>
#include <string>
#include <vector>

#include "Art.h"
#include "Widgets.h"

namespace artgen {

namespace {

constexpr double kFaceW = 160, kFaceH = 240;
constexpr double kBackW = 166, kBackH = 246;
constexpr double kCardTop = 296;
constexpr double kDealerX = 120;
constexpr double kHandX[4] = {337, 522, 707, 892};

TextStyle style(double size, std::uint32_t color, TextDef::Align align = TextDef::Align::Center) {
    TextStyle s;
    s.size = size;
    s.color = color;
    s.align = align;
    return s;
}

std::uint32_t darker(std::uint32_t c, double k) {
    auto ch = [&](int shift) { return std::uint32_t(std::lround(((c >> shift) & 0xff) * (1 - k))) << shift; };
    return ch(16) | ch(8) | ch(0);
}

// The suit marks of a face: frame 1 clubs, 2 spades, 3 diamonds, 4 hearts. A
// small sign under the value, a large one in the middle and a turned one at
// the bottom corner.
void suitMarks(Movie& m) {
    struct Suit {
        const char* sign;
        std::uint32_t colour;
    };
    const Suit suits[4] = {{"\u2663", 0x101010}, {"\u2660", 0x101010}, {"\u2666", 0xE30A17}, {"\u2665", 0xE30A17}};
    auto& c = m.clip("doubleCardSuit", 4);
    for (int f = 1; f <= 4; ++f) {
        const Suit& s = suits[f - 1];
        c.add(m.text(s.sign, 44, 40, style(32, s.colour)), "", 6, 56, f, f);
        c.add(m.text(s.sign, kFaceW, 120, style(96, s.colour)), "", 0, 84, f, f);
        auto& turned = c.add(m.text(s.sign, 44, 40, style(32, s.colour)), "", kFaceW - 6, kFaceH - 12, f, f);
        turned.rotation = 180;
    }
    c.stop(1);
}

void face(Movie& m) {
    suitMarks(m);
    auto& c = m.clip("doubleCardFace");
    c.add(m.shape({rrect(2, 4, kFaceW - 2, kFaceH - 2, 16, solid(0x000000, 0.35)),
                   outlined(rrect(1, 1, kFaceW - 3, kFaceH - 3, 14, vgrad(0, kFaceH, 0xffffff, 0xeeeae0)), 2, 0x6a6a6a),
                   outlined(rrect(10, 10, kFaceW - 20, kFaceH - 20, 8, Fill{}), 1, 0xc8b890, 0.8)}));
    c.add("doubleCardSuit", "mcCardValue");
    TextStyle value = style(44, 0x000000, TextDef::Align::Left);
    c.add(m.text("A", 90, 56, value), "tfCardName", 10, 6);
    for (int n = 1; n <= 5; ++n) m.root().add(c.id(), "doubleCard_mc_" + std::to_string(n));
}

void back(Movie& m, const Theme& t) {
    const std::uint32_t base = darker(t.frame, 0.45);
    std::vector<ShapeItem> s{outlined(rrect(2, 2, kBackW - 4, kBackH - 4, 14, vgrad(0, kBackH, t.frame, base)), 2, 0x1a1a1a),
                             outlined(rrect(12, 12, kBackW - 24, kBackH - 24, 8, solid(darker(t.frame, 0.6))), 2, 0xf2d27a)};
    // A lattice of small diamonds inside the inner frame.
    for (int row = 0; row < 11; ++row)
        for (int col = 0; col < 7; ++col) {
            double cx = 26 + col * 19 + (row % 2) * 9.5, cy = 28 + row * 19.5;
            if (cx > kBackW - 22) continue;
            s.push_back(poly({cx, cy - 7, cx + 6, cy, cx, cy + 7, cx - 6, cy}, solid(t.accent, 0.35)));
        }
    s.push_back(outlined(circle(kBackW / 2, kBackH / 2, 34, radial(kBackW / 2, kBackH / 2, 34, 0xfff0b0, 0xc89020)), 3, 0x5a3a08));
    s.push_back(star(kBackW / 2, kBackH / 2, 22, 9, 5, solid(darker(t.frame, 0.5))));
    m.clip("doubleCardBack").add(m.shape(s));
    m.root().add("doubleCardBack", "doubleCardBack_mc");
}

void table(Movie& m, const Theme& t) {
    auto& field = m.clip("doubleHeader");
    field.add(m.text("RISK STEP: 1", 640, 60, style(40, 0xffe27a)), "tfWin", 0, 6);

    std::vector<ShapeItem> felt{
        outlined(rrect(18, 160, 988, 460, 36, vgrad(160, 620, 0x1f7a3a, 0x0a3a1a)), 6, 0x5a3a12),
        outlined(rrect(30, 172, 964, 436, 28, Fill{}), 2, 0xf2d27a, 0.7),
        // The dealer's place and the four places of the hand.
        outlined(rrect(kDealerX - 90, kCardTop - 10, 180, kBackH + 20, 16, solid(0x000000, 0.2)), 2, 0xf2d27a, 0.5),
    };
    for (double x : kHandX) felt.push_back(outlined(rrect(x - 88, kCardTop - 10, 176, kBackH + 20, 16, solid(0x000000, 0.15)), 2, 0xffffff, 0.25));
    // Below the lobby's top bar, which stays over the slot screen.
    for (auto& it : panel(182, 64, 660, 88, 24, darker(t.frameDark, 0.5), 0xe8c25a)) felt.push_back(it);

    auto& c = m.clip("doubleTable");
    c.add(m.shape(felt));
    c.add(m.text("DEALER", 200, 30, style(22, 0xf2d27a)), "", kDealerX - 100, kCardTop - 44);
    c.add(m.text("PICK A CARD HIGHER THAN THE DEALER'S", 740, 30, style(22, 0xffffff)), "", 244, kCardTop - 44);
    c.add(field.id(), "mcWInField", 192, 72);
    m.root().add(c.id(), "doubleGame_mc");
}

}  // namespace

void buildDoubleUpArt(Movie& m, const Theme& t) {
    table(m, t);
    face(m);
    back(m, t);
}

}  // namespace artgen
