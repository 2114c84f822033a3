/*
 * Carries one achievement as public values, which fields() lists under their member names. The
 * Text members are optional, so an unset one is distinct from an empty string. A new record starts
 * as not achieved, with no reward.
 */
#pragma once

#include "model/vo/ValueObject.h"

namespace velmar {

// An achievement; `achievmentType` is one of the AchievmentType names.
class AchievmentVO : public ValueObject {
public:
    Text achievmentType;
    Text description;
    bool isAchieved = false;
    std::uint32_t reward = 0;
    std::uint32_t params = 0;
    Text fbAchievementId;

    const char* className() const override { return "AchievmentVO"; }
    std::vector<Field> fields() const override {
        return {field("achievmentType", achievmentType), field("description", description),
                field("isAchieved", isAchieved),         field("reward", reward),
                field("params", params),                 field("fbAchievementId", fbAchievementId)};
    }
};

}  // namespace velmar
