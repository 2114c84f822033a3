#pragma once

#include <cairo.h>

#include <string>

#include "Themes.h"

namespace artgen {

// Reel symbols, drawn with cairo into a w x h cell from its top-left corner:
// "grapes", "lime", "plum", "watermelon", "orange", "cherry", "bar", "smallbar",
// "seven", "scatter", "bonus". `glow` (0..1) brightens the special symbols' frames.
void drawSymbol(cairo_t* cr, const std::string& kind, double w, double h, const Theme& theme, double glow = 0);
// The plain symbols of a theme: its emblems and card ranks, or fruit on the
// fruit machines (ThemedSymbols.cpp); the specials as drawSymbol draws them.
void drawThemedSymbol(cairo_t* cr, const std::string& kind, double w, double h, const Theme& theme);
bool hasFruitSymbols(const Theme& theme);
// A round emblem of the theme's motif (scatter and bonus symbols, icons).
void drawMotif(cairo_t* cr, const std::string& motif, double cx, double cy, double r, std::uint32_t color);
// The lobby icon of a slot: its machine title over its palette.
void drawSlotIcon(cairo_t* cr, const Theme& theme, int w, int h);
void drawLogo(cairo_t* cr, int w, int h);

}  // namespace artgen
