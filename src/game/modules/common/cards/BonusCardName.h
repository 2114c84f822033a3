#pragma once

#include <array>
#include <string>

namespace velmar {

// The faces of the Fruit bonus game's cards: a fruit for a prize, Collect for
// none. Each id names one picture of the slot's assets movie.
struct BonusCardName {
    static constexpr const char* CHERRY_BONUS = "BonusCardName.CHERRY_BONUS";
    static constexpr const char* COLLECT_BONUS = "BonusCardName.COLLECT_BONUS";
    static constexpr const char* PLUM_BONUS = "BonusCardName.PLUM_BONUS";
    static constexpr const char* WATERMELON_BONUS = "BonusCardName.WATERMELON_BONUS";
    static constexpr const char* GRAPE_BONUS = "BonusCardName.GRAPE_BONUS";
    static constexpr const char* ORANGE_BONUS = "BonusCardName.ORANGE_BONUS";

    // The face-down side of every card.
    static constexpr const char* kBackPicture = "bonusCardFront_mc";

    // The picture of a face id; "" for an id that is none of the six.
    static std::string pictureOf(const std::string& cardId);
    // The fruit faces in the order a round's list starts from.
    static const std::array<const char*, 5>& fruits();
};

}  // namespace velmar
