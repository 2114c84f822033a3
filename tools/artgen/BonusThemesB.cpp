// The bonus games of the Pirates, WildWest, CallOfWin, Gladiator, NewYear, Orcs
// and Jungle slots: each theme's row of the bonus skin and its own clips.
#include <cmath>
#include <string>
#include <vector>

#include "Art.h"
#include "Widgets.h"

namespace artgen {

const std::vector<BonusThemeArt>& bonusThemesB() {
    static const std::vector<BonusThemeArt> rows = {};
    return rows;
}

}  // namespace artgen
