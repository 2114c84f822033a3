#pragma once

#include <memory>

#include "model/vo/ValueObject.h"
#include "platform/io/Json.h"

namespace velmar {

// A coin pack of the shop or a personal offer.
class BuyCoinVO : public ValueObject {
public:
    std::uint32_t id = 0;
    std::uint32_t gameMoney = 0;
    Text realMoney;
    std::uint32_t bonusValue = 0;
    std::uint32_t totalValue = 0;
    Text shopId;
    Text currencySymbol = std::string();
    std::uint32_t keys = 0;
    Text specialType;
    bool isTopItem = false;
    std::int32_t timeToNextOffer = 0;

    // One element of a price-list answer. A top pack that is still waiting keeps
    // every field but the two top-pack ones at its default.
    static std::shared_ptr<BuyCoinVO> parse(const vp::Json& data);

    const char* className() const override { return "BuyCoinVO"; }
    std::vector<Field> fields() const override;
};

}  // namespace velmar
