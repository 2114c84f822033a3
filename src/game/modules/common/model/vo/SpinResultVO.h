#pragma once

#include <cstdint>
#include <string>

#include "modules/common/model/vo/AwardedActionResultVO.h"
#include "platform/io/Json.h"

namespace velmar {

// One spin result as the sequencer sees it.
class SpinResultVO : public AwardedActionResultVO {
public:
    double credits = 0;  // not filled
    std::uint32_t linesCount = 0;
    double stake = 0;
    // The reel and line data, untouched: `winsatlines`, `pics`, `lines`,
    // `winSymbolsAtLines` (the three line lists are parallel).
    vp::Json combination = vp::Json::object();
    double winning = 0;
    double totalWinning = 0;  // not filled
    bool isBonusAvailable = false;
    std::int32_t bonusSymbolCount = 0;
    bool isFreeSpinAvailable = false;
    std::int32_t freespinSymbolCount = 0;
    std::uint32_t freeSpinCount = 0;  // not filled
    bool freeSpinsFinished = false;
    Text spinType;
    bool isBigWin = false;
    bool isMegaWin = false;
    bool isFiveInARow = false;

    const char* className() const override { return "SpinResultVO"; }
    std::vector<Field> fields() const override;
};

}  // namespace velmar
