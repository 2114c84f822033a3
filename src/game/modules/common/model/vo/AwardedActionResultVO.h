#pragma once

#include <cstdint>
#include <memory>

#include "model/vo/LevelDataVO.h"
#include "model/vo/ValueObject.h"

namespace velmar {

// What a spin answer and a double-up answer have in common: the rewards the
// server hands out with a result.
class AwardedActionResultVO : public ValueObject {
public:
    std::uint32_t stars = 0;
    double rating = 0;
    bool hasStarReward = false;
    std::uint32_t starRewardKeys = 0;
    std::uint32_t starRewardCoins = 0;
    std::uint32_t starRewardLines = 0;  // 0: none
    bool hasNewLevel = false;
    std::shared_ptr<LevelDataVO> newLevelData = std::make_shared<LevelDataVO>();
    bool hasAchievement = false;
    std::uint32_t achievementId = 0;  // 0: none

    const char* className() const override { return "AwardedActionResultVO"; }
    std::vector<Field> fields() const override;

protected:
    std::vector<Field> awardFields() const;
};

}  // namespace velmar
