/*
 * Builds the current quest from an answer and stamps it with the device clock. The stamp is set in
 * the constructor, so fromAnswer needs no step for it.
 */
#include "model/vo/QuestVO.h"

#include "utils/TimeSource.h"

namespace velmar {

using namespace vp::json;

QuestVO::QuestVO() : timeStart(static_cast<double>(nowMillis())) {}

std::shared_ptr<QuestVO> QuestVO::fromAnswer(const vp::Json& a) {
    auto q = std::make_shared<QuestVO>();
    q->type = textField(a, "type");
    // This counts seconds while timeStart is in ms: 60 from a start of 1000000 runs out at
    // 1060000.
    q->time = intField(a, "time");
    q->aim = intField(a, "aim");
    q->progress = intField(a, "progress");
    q->reward = intField(a, "reward");
    q->isUpdated = flagField(a, "isUpdated");
    q->isComplete = flagField(a, "isComplete");
    return q;
}

std::vector<ValueObject::Field> QuestVO::fields() const {
    return {field("type", type),           field("time", time),           field("aim", aim),
            field("progress", progress),   field("reward", reward),       field("isUpdated", isUpdated),
            field("isComplete", isComplete), field("timeStart", timeStart)};
}

}  // namespace velmar
