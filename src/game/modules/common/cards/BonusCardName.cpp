/*
 * Looks up card pictures by face id and lists the fruit faces.
 */
#include "modules/common/cards/BonusCardName.h"

#include <utility>

namespace velmar {

std::string BonusCardName::pictureOf(const std::string& cardId) {
    static const std::pair<const char*, const char*> kPictures[] = {
        {CHERRY_BONUS, "bonusCardCherry_mc"},         {COLLECT_BONUS, "bonusCardCollect_mc"}, {PLUM_BONUS, "bonusCardPlum_mc"},
        {WATERMELON_BONUS, "bonusCardWatermelon_mc"}, {GRAPE_BONUS, "bonusCardGrape_mc"},     {ORANGE_BONUS, "bonusCardOrange_mc"},
    };
    // Compares the text, not the pointers, as cardId is a std::string.
    for (const auto& [id, picture] : kPictures)
        if (cardId == id) return picture;
    return "";
}

// Collect is left out, as it is not a fruit. The static array lives until the program ends, so the
// returned reference stays valid.
const std::array<const char*, 5>& BonusCardName::fruits() {
    static const std::array<const char*, 5> kFruits{CHERRY_BONUS, GRAPE_BONUS, ORANGE_BONUS, PLUM_BONUS, WATERMELON_BONUS};
    return kFruits;
}

}  // namespace velmar
