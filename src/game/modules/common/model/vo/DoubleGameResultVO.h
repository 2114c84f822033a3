#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "modules/common/model/vo/AwardedActionResultVO.h"
#include "modules/common/model/vo/CardVO.h"

namespace velmar {

// One risk step of the double-up game.
class DoubleGameResultVO : public AwardedActionResultVO {
public:
    std::uint32_t result = 0;  // the pending win after the step; 0 = lost
    bool isDraw = false;
    std::shared_ptr<CardVO> dealerCard = std::make_shared<CardVO>();
    std::shared_ptr<CardVO> selectedCard = std::make_shared<CardVO>();
    std::vector<std::shared_ptr<CardVO>> hand;  // the three cards not picked
    std::uint32_t userCardSelectedIndex = 0;

    const char* className() const override { return "DoubleGameResultVO"; }
    std::vector<Field> fields() const override;
};

}  // namespace velmar
