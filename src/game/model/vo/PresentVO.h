/*
 * Ties a gift's numbers to a user's social data and lists them through fields().
 */
#pragma once

#include <memory>

#include "model/vo/SocialDataVO.h"
#include "model/vo/ValueObject.h"

namespace velmar {

// A received gift.
class PresentVO : public ValueObject {
public:
    std::shared_ptr<SocialDataVO> user;
    std::uint32_t presentId = 0;
    std::uint32_t giftValue = 0;
    bool isResponseAvailable = true;

    const char* className() const override { return "PresentVO"; }
    std::vector<Field> fields() const override {
        // The user appears as a fixed label with a flag for null, so its own values are not
        // listed.
        return {recordField("user", "SocialDataVO", "[SocialDataVO]", user != nullptr), field("presentId", presentId),
                field("giftValue", giftValue), field("isResponseAvailable", isResponseAvailable)};
    }
};

}  // namespace velmar
