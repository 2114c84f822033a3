#pragma once

#include <cstdint>
#include <memory>

#include "model/vo/ValueObject.h"
#include "platform/io/Json.h"

namespace velmar {

// The current quest.
class QuestVO : public ValueObject {
public:
    static constexpr const char* QUEST_TYPE_MONEY = "money";
    static constexpr const char* QUEST_TYPE_FIVE_IN_A_ROW = "fiveInARow";
    static constexpr const char* QUEST_TYPE_DOUBLE = "double";
    static constexpr const char* QUEST_TYPE_SPINS = "spins";
    static constexpr const char* QUEST_TYPE_BONUS = "bonus";
    static constexpr const char* QUEST_TYPE_STARS = "stars";
    static constexpr const char* QUEST_TYPE_LEVELS = "levels";

    QuestVO();  // timeStart: the device clock now

    Text type;
    std::int32_t time = 0;  // seconds left when the answer arrived
    std::int32_t aim = 0;
    std::int32_t progress = 0;
    std::int32_t reward = 0;
    bool isUpdated = false;
    bool isComplete = false;
    double timeStart = 0;  // ms since the epoch

    // A "questInfo" answer.
    static std::shared_ptr<QuestVO> fromAnswer(const vp::Json& answer);

    const char* className() const override { return "QuestVO"; }
    std::vector<Field> fields() const override;
};

}  // namespace velmar
