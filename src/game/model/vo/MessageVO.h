/*
 * Holds a message with its caption and type and lists them through fields(). The constructor takes
 * the message before the caption, the reverse of the member order.
 */
#pragma once

#include "model/vo/ValueObject.h"

namespace velmar {

// A message record; it only builds the text of the error log entry.
class MessageVO : public ValueObject {
public:
    // Defaults apply only to arguments left out; an unset Text passed in stays unset. In the
    // initialisers the inner names mean the parameters, which hide the members.
    explicit MessageVO(Text message = std::string("Сообщение не указано"), Text caption = std::string("Внимание!!!"),
                       Text type = std::string("info"))
        : caption(std::move(caption)), message(std::move(message)), messageType(std::move(type)) {}

    Text caption;
    Text message;
    bool isModal = false;
    std::uint32_t autohideTime = 0;
    Text messageType;

    const char* className() const override { return "MessageVO"; }
    std::vector<Field> fields() const override {
        return {field("caption", caption), field("message", message), field("isModal", isModal),
                field("autohideTime", autohideTime), field("messageType", messageType)};
    }
};

}  // namespace velmar
