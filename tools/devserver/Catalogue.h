#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmar::devserver {

// One slot machine of the stand-in's catalogue.
struct SlotEntry {
    std::uint32_t id = 0;
    std::string slotName;
    std::uint32_t startLevel = 1;
    std::uint32_t startKeys = 0;
    std::uint32_t baseLines = 9;  // 9, 18 or 30; star rewards may raise a player's maximum
};

// Values that follow from a player's level.
struct LevelInfo {
    double currentLevelRating = 0;
    double nextLevelRating = 0;
    std::uint32_t maxBetPerLine = 0;
    std::uint32_t moneyMachineBank = 0;
    std::uint32_t reward = 0;  // coins granted on reaching the level
};

// The fifteen themes with unlock levels and line counts, and the level table.
// Movie and icon paths are relative to the asset host's root.
class Catalogue {
public:
    Catalogue();

    const std::vector<SlotEntry>& slots() const { return slots_; }
    const SlotEntry* slot(std::uint32_t id) const;

    static std::string assetsPath(const SlotEntry& s) { return "v1/" + s.slotName + "/assets.vsm"; }
    static std::string soundsPath(const SlotEntry& s) { return "v1/" + s.slotName + "/sounds.vsm"; }
    static std::string backgroundPath(const SlotEntry& s) { return "v1/" + s.slotName + "/background.vsm"; }
    static std::string iconPath(const SlotEntry& s) { return "v1/icons/game_logo_" + s.slotName + ".png"; }

    static LevelInfo level(std::uint32_t level);

private:
    std::vector<SlotEntry> slots_;
};

}  // namespace velmar::devserver
