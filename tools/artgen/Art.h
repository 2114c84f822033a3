#pragma once

#include <array>
#include <functional>

#include "Builder.h"
#include "Themes.h"

namespace artgen {

void buildLibrary(Movie& m);
// The popup frames (Popups.cpp), part of the library.
void buildPopupArt(Movie& m);
// The free-spin counter, the star progress bar and the quest badge (SlotDetailsArt.cpp).
void buildSlotDetailsArt(Movie& m);
// The shops' rows, panels, tiles and contents (ShopArt.cpp), part of the library.
void buildShopArt(Movie& m);
void buildSlotAssets(Movie& m, const Theme& t);
// The bonus game's skin and the theme's items (BonusArt.cpp), the double-up
// table and cards (DoubleUpArt.cpp); part of the assets movie.
void buildBonusArt(Movie& m, const Theme& t);
void buildDoubleUpArt(Movie& m, const Theme& t);
// The social popups' pictures on the asset host (SocialArt.cpp): the stand-in
// server's cast of players, the one picture of the social users outside the cast
// and the start-up notice's news picture.
// The clips of the scratch card, login, gift, leaderboard and notice dialogs.
void buildSocialArt(Movie& m);
int castPictureCount();
void drawCastPicture(cairo_t* cr, int index, double size);
void drawSocialUserPicture(cairo_t* cr, double size);
void drawNewsPicture(cairo_t* cr, double w, double h);

// What one theme brings to the common bonus skin (BonusArt.cpp). The skin holds,
// bottom to top: the backdrop, the hint line, `beneathItems`, the empty layer
// under which items are inserted, the five result panels, the header and
// `aboveAll`; `rootClips` adds the theme's clips to the movie root.
struct BonusThemeArt {
    std::string slotName;
    std::string hint;
    // Top-left of result panel k (item k), in the skin's coordinates.
    std::array<std::array<double, 2>, 5> panels;
    bool hasPanels = true;
    double panelScale = 1;  // for items set closer than a panel's width
    double hintY = 216;
    // Shapes of the backdrop: under the floor the items stand on (a row may
    // clear the whole backdrop), and over it.
    std::function<void(Movie&, const Theme&, std::vector<ShapeItem>& backdrop)> drawBackdrop;
    std::function<void(Movie&, const Theme&, std::vector<ShapeItem>& backdrop)> drawFloor;
    std::function<void(Movie&, const Theme&, Clip& skin)> beneathItems;
    std::function<void(Movie&, const Theme&, Clip& skin)> aboveAll;
    std::function<void(Movie&, const Theme&)> rootClips;
};
// The rows of BonusThemesA.cpp and BonusThemesB.cpp.
const std::vector<BonusThemeArt>& bonusThemesA();
const std::vector<BonusThemeArt>& bonusThemesB();
// Shared helpers of the bonus art.
TextStyle bonusTextStyle(double size, std::uint32_t color, bool bold = true);
std::uint32_t mixColour(std::uint32_t a, std::uint32_t b, double t);

void buildSlotSounds(Movie& m, const Theme& t);
void buildSlotBackground(Movie& m, const Theme& t);

}  // namespace artgen
