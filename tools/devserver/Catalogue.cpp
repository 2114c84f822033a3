#include "Catalogue.h"

#include <algorithm>

namespace velmar::devserver {

Catalogue::Catalogue() {
    // Two slots open at level 1 and two at level 5 (the level-up popup shows the
    // first match); "slotcallofwin" also needs keys; every line count is present.
    slots_ = {
        {1, "slotfruit", 1, 0, 9},      {2, "slotegypt", 1, 0, 18},    {3, "slotpirates", 2, 0, 30},
        {4, "slotfarm", 3, 0, 9},       {5, "slotdolphin", 4, 0, 18},  {6, "slotaztecs", 5, 0, 30},
        {7, "slotwildwest", 5, 0, 9},   {8, "slotgangsta", 6, 0, 18},  {9, "slotjungle", 7, 0, 30},
        {10, "slotcallofwin", 8, 3, 30}, {11, "slotvampires", 9, 0, 18}, {12, "slotgladiator", 10, 0, 30},
        {13, "slotorcs", 11, 0, 18},    {14, "slotmiamibar", 12, 0, 9}, {15, "slotnewyear", 14, 0, 30},
    };
}

// Gives nullptr for an unknown id; otherwise the pointer leads into slots_ and lives no longer
// than the catalogue.
const SlotEntry* Catalogue::slot(std::uint32_t id) const {
    auto it = std::find_if(slots_.begin(), slots_.end(), [id](const SlotEntry& s) { return s.id == id; });
    return it == slots_.end() ? nullptr : &*it;
}

LevelInfo Catalogue::level(std::uint32_t level) {
    // Level 0 counts as 1, and a double keeps the products below from wrapping at high levels.
    const double l = std::max<std::uint32_t>(level, 1);
    LevelInfo info;
    // One level's end is the next one's start: level 3 runs from 1500 to 3000, level 4 from 3000.
    info.currentLevelRating = 250.0 * (l - 1) * l;
    info.nextLevelRating = 250.0 * l * (l + 1);
    // The caps come before the casts, as converting an oversized double is undefined. They are
    // reached at level 50 for the bet, 99 for the bank and 100 for the reward.
    info.maxBetPerLine = static_cast<std::uint32_t>(std::min(10.0 * l, 500.0));
    info.moneyMachineBank = static_cast<std::uint32_t>(std::min(100.0 + 50.0 * (l - 1), 5000.0));
    info.reward = static_cast<std::uint32_t>(std::min(500.0 * l, 50000.0));
    return info;
}

}  // namespace velmar::devserver
