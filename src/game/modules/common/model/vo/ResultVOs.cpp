/*
 * Lists the contents of the result records as named fields. Both derived records start with the
 * shared reward fields and append their own, so the rewards lead each list in the same order. The
 * lists are built anew on each call from the current values.
 */
#include "modules/common/model/vo/AwardedActionResultVO.h"
#include "modules/common/model/vo/DoubleGameResultVO.h"
#include "modules/common/model/vo/SpinResultVO.h"

namespace velmar {

// Kept apart from the virtual fields() so that derived records can fetch just the reward part. A
// missing newLevelData is listed as "null" with its last argument false, and is not dereferenced.
std::vector<ValueObject::Field> AwardedActionResultVO::awardFields() const {
    return {field("stars", stars),
            field("rating", rating),
            field("hasStarReward", hasStarReward),
            field("starRewardKeys", starRewardKeys),
            field("starRewardCoins", starRewardCoins),
            field("starRewardLines", starRewardLines),
            field("hasNewLevel", hasNewLevel),
            recordField("newLevelData", "LevelDataVO", newLevelData ? newLevelData->toString() : "null", newLevelData != nullptr),
            field("hasAchievement", hasAchievement),
            field("achievementId", achievementId)};
}

std::vector<ValueObject::Field> AwardedActionResultVO::fields() const { return awardFields(); }

std::vector<ValueObject::Field> SpinResultVO::fields() const {
    // The 10 reward fields come first and the 16 below follow, 26 in all. A member added to the
    // class shows up here only if it is also added to this list.
    auto f = awardFields();
    // Members the header marks as not filled are listed too, so their 0 is a default and not a
    // server value. The combination is written out as JSON text on each call, which costs more the
    // larger the reel data is.
    const std::vector<Field> own = {field("credits", credits),
                                    field("linesCount", linesCount),
                                    field("stake", stake),
                                    recordField("combination", "Object", vp::json::write(combination), true),
                                    field("winning", winning),
                                    field("totalWinning", totalWinning),
                                    field("isBonusAvailable", isBonusAvailable),
                                    field("bonusSymbolCount", bonusSymbolCount),
                                    field("isFreeSpinAvailable", isFreeSpinAvailable),
                                    field("freespinSymbolCount", freespinSymbolCount),
                                    field("freeSpinCount", freeSpinCount),
                                    field("freeSpinsFinished", freeSpinsFinished),
                                    field("spinType", spinType),
                                    field("isBigWin", isBigWin),
                                    field("isMegaWin", isMegaWin),
                                    field("isFiveInARow", isFiveInARow)};
    f.insert(f.end(), own.begin(), own.end());
    return f;
}

std::vector<ValueObject::Field> DoubleGameResultVO::fields() const {
    auto f = awardFields();
    // Either card pointer may be null and is then listed as "null". The hand contributes only its
    // number of cards, so the cards not picked cannot be read from this list. With the rewards the
    // record has 16 fields.
    const std::vector<Field> own = {field("result", result),
                                    field("isDraw", isDraw),
                                    recordField("dealerCard", "CardVO", dealerCard ? dealerCard->toString() : "null", dealerCard != nullptr),
                                    recordField("selectedCard", "CardVO", selectedCard ? selectedCard->toString() : "null", selectedCard != nullptr),
                                    listField("hand", hand.size()),
                                    field("userCardSelectedIndex", userCardSelectedIndex)};
    f.insert(f.end(), own.begin(), own.end());
    return f;
}

}  // namespace velmar
