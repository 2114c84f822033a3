#pragma once

#include "Builder.h"

namespace artgen {

struct Look {
    std::uint32_t top, bottom, edge, text;
};
inline constexpr Look kGreen{0x7ef25a, 0x1e8a12, 0x0e4a06, 0xffffff};
inline constexpr Look kOrange{0xffc04a, 0xe0620a, 0x7a2a00, 0xffffff};
inline constexpr Look kBlue{0x6ac8ff, 0x1a5ad8, 0x0a2a6a, 0xffffff};
inline constexpr Look kPurple{0xc07aff, 0x6a1ab8, 0x32085a, 0xffffff};
inline constexpr Look kRed{0xff7a6a, 0xc8101a, 0x5a0008, 0xffffff};
inline constexpr Look kGold{0xfff08a, 0xd89a1a, 0x6a4200, 0x4a2400};
inline constexpr Look kDark{0x5a5a6a, 0x24242e, 0x0a0a10, 0xffffff};

// A pressable button clip: bevelled gradient plate, a shine and its label, with
// the layers "btnActive", "btnInactive" and "btnOver". As pictures, each layer is
// drawn once into a bitmap, the label into the plates (greyed on the disabled one).
std::string button(Movie& m, const std::string& id, double w, double h, const std::string& label, const Look& look,
                   double fontSize = 0, bool asPictures = false);
// A round icon button (arrows, settings...): `glyph` is drawn as text.
std::string roundButton(Movie& m, const std::string& id, double d, const std::string& glyph, const Look& look);
// An arrow button pointing left or right, with the layers "btnActive",
// "btnInactive" and "btnOver".
std::string arrowButton(Movie& m, const std::string& id, double w, double h, bool right, const Look& look);
// A dark inset panel with a light rim.
std::vector<ShapeItem> panel(double x, double y, double w, double h, double r, std::uint32_t fill = 0x1a1030,
                             std::uint32_t rim = 0xd8a84a);
// A counter: a label over an inset with the named text field `tfLabel`.
std::string counter(Movie& m, const std::string& id, double w, const std::string& caption, const std::string& value);
// A gold coin shape centred at (cx, cy).
std::vector<ShapeItem> coin(double cx, double cy, double r);

}  // namespace artgen
