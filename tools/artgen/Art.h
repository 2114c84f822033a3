#pragma once

#include "Builder.h"
#include "Themes.h"

namespace artgen {

void buildLibrary(Movie& m);
// The popup frames (Popups.cpp), part of the library.
void buildPopupArt(Movie& m);
void buildSlotAssets(Movie& m, const Theme& t);
void buildSlotSounds(Movie& m, const Theme& t);
void buildSlotBackground(Movie& m, const Theme& t);

}  // namespace artgen
