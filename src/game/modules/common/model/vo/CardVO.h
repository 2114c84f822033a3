#pragma once

#include <memory>

#include "model/vo/ValueObject.h"

namespace velmar {

class Card;

// One playing card of the double-up game; empty when made without one.
class CardVO : public ValueObject {
public:
    CardVO() = default;
    explicit CardVO(std::shared_ptr<Card> c) : card(std::move(c)) {}

    std::shared_ptr<Card> card;

    const char* className() const override { return "CardVO"; }
    std::vector<Field> fields() const override { return {recordField("card", "Card", card ? "[Card]" : "null", card != nullptr)}; }
};

}  // namespace velmar
