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
void buildSlotSounds(Movie& m, const Theme& t);
void buildSlotBackground(Movie& m, const Theme& t);

}  // namespace artgen
