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

TextStyle textStyle(double size, std::uint32_t color, bool bold = true) {
    TextStyle s;
    s.size = size;
    s.color = color;
    s.bold = bold;
    return s;
}

constexpr double kSmallW = 520, kSmallH = 360;
constexpr double kContentY = 96;  // the 170-high message band starts here

// A content clip of the small popup: a sentence and, when named, a value field.
void smallContent(Movie& m, const std::string& id, const std::string& sentence, const std::string& valueField = "",
                  const std::string& valueField2 = "") {
    auto& c = m.clip(id);
    c.add(m.text(sentence, kSmallW - 60, 60, textStyle(20, 0xfff4d0)), "", 30, 10);
    if (!valueField.empty()) {
        c.add(m.shape(coin(150, 112, 18)));
        c.add(m.text("0", 260, 40, textStyle(32, 0xffd23a)), valueField, 180, 92);
    }
    if (!valueField2.empty()) c.add(m.text("0", 200, 34, textStyle(26, 0xffffff)), valueField2, 160, 56);
}

void noConnection(Movie& m) {
    auto& c = m.clip("mcNoInternetConnection");
    // A broken signal: three arcs with a red cross.
    c.add(m.bitmap("noConnectionGlyph", 90, 80, [](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 3; ++i) {
            setRgb(cr, 0xd0d8ff, 1.0 - i * 0.25);
            cairo_set_line_width(cr, 7);
            cairo_arc(cr, 45, 72, 18 + i * 18, M_PI * 1.25, M_PI * 1.75);
            cairo_stroke(cr);
        }
        setRgb(cr, 0xff3a3a);
        cairo_set_line_width(cr, 8);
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
    TextStyle st = textStyle(20, 0xfff4d0, false);
    st.autoSize = TextDef::AutoSize::Center;
    c.add(m.text("", kSmallW - 60, 30, st), "message_txt", 30, 70);
}

void smallPopup(Movie& m) {
    std::vector<ShapeItem> frame = panel(0, 0, kSmallW, kSmallH, 22, 0x2a1248, 0xf0c060);
    frame.push_back(rrect(16, 14, kSmallW - 32, 58, 14, vgrad(14, 72, 0x8a3ad8, 0x3a0a78)));
    frame.push_back(rrect(16, 14, kSmallW - 32, 24, 12, solid(0xffffff, 0.12)));
    std::string bg = m.shape("smallPopupFrame", frame);

    auto& header = m.clip("smallPopupHeader", 6);
    const char* titles[6] = {"CONGRATULATIONS!", "NO CONNECTION", "RATE US", "UPDATE", "QUESTION", "MESSAGE"};
    for (int i = 0; i < 6; ++i)
        header.add(m.text(titles[i], kSmallW - 120, 40, textStyle(28, 0xffe27a)), "", 0, 0, i + 1, i + 1);
    header.stop(1);

    struct Content {
        const char* id;
        const char* sentence;
        const char* value;
        const char* value2;
    };
    const Content contents[] = {
        {"mcNewLevelContent", "You reached a new level!", "tfCoinsCount", ""},
        {"mcPurchaseContent", "Thank you! Your coins are here.", "tfCoinsCount", ""},
        {"mcRateAppContent", "Enjoying Velmar Slots?\nPlease rate the game!", "", ""},
        {"mcFreespinContent", "Free spins are over! You played", "tfCoinsCount", "tfFreespinCount"},
        {"mcBonusContent", "Bonus game finished! You won", "tfCoinsCount", ""},
        {"mcAchievmentContent", "New achievement!", "tfCoinsCount", ""},
        {"mcUpdateApp", "A new version of the game is ready.\nPlease update.", "", ""},
        {"mcFreeCoinsReady", "Your free coins have arrived!", "tfCoinsCount", ""},
        {"mcFailedToConnect", "Failed to connect.\nPlease try again later.", "", ""},
        {"mcQuestCompleteContent", "Quest completed! Your reward", "tfCoinsCount", ""},
    };
    for (const auto& c : contents) smallContent(m, c.id, c.sentence, c.value, c.value2);
    noConnection(m);
    messageContent(m, "mcCustomMessage");
    messageContent(m, "mcQuestion");

    button(m, "smallPopupOk", 150, 52, "OK", kGreen, 24);
    roundButton(m, "smallPopupClose", 44, "\u2715", kRed);

    auto& p = m.clip("mcSmallPopup");
    p.add(bg);
    p.add("smallPopupHeader", "mcHeader", 60, 22);
    for (const auto& c : contents) p.add(c.id, c.id, 0, kContentY);
    p.add("mcNoInternetConnection", "mcNoInternetConnection", 0, kContentY);
    p.add("mcCustomMessage", "mcCustomMessage", 0, kContentY);
    p.add("mcQuestion", "mcQuestion", 0, kContentY);
    p.add("smallPopupOk", "mcOKButton", (kSmallW - 150) / 2, kSmallH - 78);
    p.add("smallPopupClose", "mcCloseBtn", kSmallW - 40, -6);
}

void basicPopup(Movie& m) {
    constexpr double W = 760, H = 600;
    auto& bgClip = m.clip("basicPopupBackground", 2);
    std::vector<ShapeItem> standard = panel(0, 0, W, H, 26, 0x2a1248, 0xf0c060);
    standard.push_back(rrect(18, 16, W - 36, 50, 14, vgrad(16, 66, 0x8a3ad8, 0x3a0a78)));
    std::vector<ShapeItem> alternative = panel(0, 0, W, H, 26, 0x0e2a4a, 0xf0c060);
    alternative.push_back(rrect(18, 16, W - 36, 50, 14, vgrad(16, 66, 0x1a7ad8, 0x0a2a78)));
    alternative.push_back(rrect(16, 96, W - 32, H - 116, 16, solid(0x000000, 0.25)));
    bgClip.add(m.shape(standard), "", 0, 0, 1, 1);
    bgClip.add(m.shape(alternative), "", 0, 0, 2, 2);
    bgClip.stop(1);

    auto& title = m.clip("basicPopupTitle", 11);
    const char* titles[11] = {"LEADERBOARD", "BUY COINS",  "COLLECT GIFTS", "ACHIEVEMENTS",   "SEND GIFTS", "SCRATCH CARD",
                              "LOGIN",       "NEW LEVEL",  "CHIPS SALE",    "SPECIAL OFFER", "FREE COINS"};
    for (int i = 0; i < 11; ++i) title.add(m.text(titles[i], W - 160, 40, textStyle(28, 0xffe27a)), "", 0, 0, i + 1, i + 1);
    title.stop(1);

    roundButton(m, "basicPopupClose", 48, "\u2715", kRed);

    auto& p = m.clip("mcBasicPopup");
    p.add("basicPopupBackground", "mcPopupBG");
    p.add("basicPopupTitle", "popupName", 80, 21);
    p.add("basicPopupClose", "closeBtn", W - 44, -8);
    p.add("mcScrollWithButtons", "mcScrollWithButtons", 667, 125);
}

void personalOffer(Movie& m) {
    auto& c = m.clip("mcPersonalOfferPopupContent");
    c.add(m.text("", 680, 34, textStyle(24, 0xffffff)), "tfName", 20, 0);
    c.add(m.shape(coin(18, 18, 18)), "mcCoin", 200, 200);
    TextStyle offer = textStyle(26, 0xffd23a);
    offer.autoSize = TextDef::AutoSize::Left;
    c.add(m.text("", 300, 36, offer), "tfCoins", 220, 200);
    c.add(button(m, "personalOfferBuy", 200, 60, "BUY NOW", kGreen, 24), "mcBuyCoinsBtn", 270, 270);
}

}  // namespace

void buildPopupArt(Movie& m) {
    smallPopup(m);
    basicPopup(m);
    personalOffer(m);
}

}  // namespace artgen
