#pragma once

#include "Builder.h"
#include "Themes.h"

namespace artgen {

void buildLibrary(Movie& m);
// The popup frames (Popups.cpp), part of the library.
void buildPopupArt(Movie& m);
void buildSlotAssets(Movie& m, const Theme& t);
// The bonus game's skin and the theme's items (BonusArt.cpp), the double-up
// table and cards (DoubleUpArt.cpp); part of the assets movie.
void buildBonusArt(Movie& m, const Theme& t);
void buildDoubleUpArt(Movie& m, const Theme& t);
// The social popups' pictures on the asset host (SocialArt.cpp): the stand-in
// server's cast of players and the start-up notice's news picture.
int castPictureCount();
void drawCastPicture(cairo_t* cr, int index, double size);
void drawNewsPicture(cairo_t* cr, double w, double h);
void buildSlotSounds(Movie& m, const Theme& t);
void buildSlotBackground(Movie& m, const Theme& t);

}  // namespace artgen
