/*
 * Carries the values of one level-up. ApplicationModel::updateUserLevel copies the level number,
 * the bet limit and the two rating bounds from it to the player.
 */
#pragma once

#include "model/vo/ValueObject.h"

namespace velmar {

// What a level-up brings.
class LevelDataVO : public ValueObject {
public:
    // Not applied by updateUserLevel, and neither are moneyMachineBank and newGameUnlocked.
    std::uint32_t reward = 0;
    std::uint32_t moneyMachineBank = 0;
    std::uint32_t maxBetPerLine = 0;
    std::uint32_t newGameUnlocked = 0;
    std::uint32_t levelNumber = 0;
    // Both rating bounds are whole numbers here, while the user answer's are read as reals.
    std::uint32_t nextLevelRating = 0;
    std::uint32_t currentLevelRating = 0;

    const char* className() const override { return "LevelDataVO"; }
    std::vector<Field> fields() const override {
        return {field("reward", reward),
                field("moneyMachineBank", moneyMachineBank),
                field("maxBetPerLine", maxBetPerLine),
                field("newGameUnlocked", newGameUnlocked),
                field("levelNumber", levelNumber),
                field("nextLevelRating", nextLevelRating),
                field("currentLevelRating", currentLevelRating)};
    }
};

}  // namespace velmar
