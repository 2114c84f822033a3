/*
 * Builds a coin pack from one price-list element and lists its members for ValueObject. parse()
 * reads the two top-pack values first, because they decide whether the others are read.
 */
#include "model/vo/BuyCoinVO.h"

namespace velmar {

using namespace vp::json;

std::shared_ptr<BuyCoinVO> BuyCoinVO::parse(const vp::Json& d) {
    auto p = std::make_shared<BuyCoinVO>();
    p->isTopItem = flagField(d, "top");
    p->timeToNextOffer = intField(d, "timeToNextOffer");
    // A top pack with timeToNextOffer 30 skips the block and keeps id 0; at exactly 0, or for a
    // pack that is not top, the block runs.
    if (!p->isTopItem || p->timeToNextOffer == 0) {
        p->id = uintField(d, "id");
        p->gameMoney = uintField(d, "gameMoney");
        p->realMoney = textField(d, "realMoney");
        p->bonusValue = uintField(d, "bonusValue");
        p->totalValue = uintField(d, "totalValue");
        p->shopId = textField(d, "shopId");
        // A missing symbol becomes an empty string, so this text is set either way.
        p->currencySymbol = textField(d, "currencySymbol").value_or("");
        p->keys = uintField(d, "keys");
        p->specialType = textField(d, "specialType");
    }
    return p;
}

std::vector<ValueObject::Field> BuyCoinVO::fields() const {
    return {field("id", id),
            field("gameMoney", gameMoney),
            field("realMoney", realMoney),
            field("bonusValue", bonusValue),
            field("totalValue", totalValue),
            field("shopId", shopId),
            field("currencySymbol", currencySymbol),
            field("keys", keys),
            field("specialType", specialType),
            field("isTopItem", isTopItem),
            field("timeToNextOffer", timeToNextOffer)};
}

}  // namespace velmar
