#pragma once

#include "model/vo/ValueObject.h"

namespace velmar {

// A failed request: 100 for a failed transfer, the server's err for a refused
// request, 0 for a failure of the social services.
class ServerErrorVO : public ValueObject {
public:
    ServerErrorVO(std::uint32_t code, Text message) : errorCode(code), errorMessage(std::move(message)) {}

    std::uint32_t errorCode;
    Text errorMessage;

    const char* className() const override { return "ServerErrorVO"; }
    std::vector<Field> fields() const override {
        return {field("errorCode", errorCode), field("errorMessage", errorMessage)};
    }
};

}  // namespace velmar
