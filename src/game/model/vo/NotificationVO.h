#pragma once

#include <memory>

#include "model/vo/ValueObject.h"
#include "platform/io/Json.h"

namespace velmar {

// A start-up notice: "money" (a coin-sale popup) or "info" (a picture popup).
class NotificationVO : public ValueObject {
public:
    std::uint32_t id = 0;
    Text notificationType;
    Text imagePath;

    static std::shared_ptr<NotificationVO> fromAnswer(const vp::Json& entry);

    const char* className() const override { return "NotificationVO"; }
    std::vector<Field> fields() const override {
        return {field("id", id), field("notificationType", notificationType), field("imagePath", imagePath)};
    }
};

}  // namespace velmar
