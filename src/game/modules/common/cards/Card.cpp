/*
 * Checks changes to a card against the value and suit tables and builds its text. The constructor
 * checks nothing, so the alias methods can still meet a bad number; they pass the table's failure
 * on to the caller.
 */
#include "modules/common/cards/Card.h"

#include "modules/common/cards/core/CardSuit.h"
#include "modules/common/cards/core/CardValue.h"

namespace velmar {

CardResult<std::uint32_t> Card::setValue(std::uint32_t value) {
    // The test comes before the assignment, so a refused number leaves the card untouched.
    if (!CardValue::isValid(value)) return CardResult<std::uint32_t>::failure(kNotValidValue);
    _value = value;
    return value;
}

CardResult<std::uint32_t> Card::setSuit(std::uint32_t suit) {
    if (!CardSuit::isValid(suit)) return CardResult<std::uint32_t>::failure(kNotValidSuit);
    _suit = suit;
    return suit;
}

CardResult<std::string> Card::valueAlias() const { return CardValue::getName(_value); }

CardResult<std::string> Card::suitAlias() const { return CardSuit::getName(_suit); }

CardResult<std::string> Card::shortAlias() const {
    // A joker returns before its suit is looked at, so even an invalid suit number does no harm
    // here.
    if (_value == CardValue::JOKER) return std::string(kJokerShortAlias);
    auto value = CardValue::getShortName(_value);
    if (!value) return value;
    auto sign = CardSuit::getShortName(_suit);
    if (!sign) return sign;
    return *value + *sign;
}

CardResult<std::string> Card::toString() const {
    // Value 10 with suit 2 gives "[10♥]"; a failure is returned without brackets.
    auto alias = shortAlias();
    if (!alias) return alias;
    return "[" + *alias + "]";
}

}  // namespace velmar
