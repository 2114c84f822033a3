#pragma once

#include <cstdint>
#include <string>

#include "modules/common/cards/core/CardResult.h"

namespace velmar {

// A playing card: a value number of CardValue (0 joker, 1 ace, 2 to 10, 11 jack,
// 12 queen, 13 king) and a suit number of CardSuit (0 to 3).
class Card {
public:
    // Stores both numbers as given, without any test.
    Card(std::uint32_t value, std::uint32_t suit) : _value(value), _suit(suit) {}

    std::uint32_t value() const { return _value; }
    std::uint32_t suit() const { return _suit; }
    // A number outside the table is refused ("Not valid card value" or "Not valid
    // suit value") and the card keeps what it had.
    CardResult<std::uint32_t> setValue(std::uint32_t value);
    CardResult<std::uint32_t> setSuit(std::uint32_t suit);

    CardResult<std::string> valueAlias() const;
    CardResult<std::string> suitAlias() const;
    // The value's short name followed by the suit's sign ("10♥"); "JOKKER" for a joker.
    CardResult<std::string> shortAlias() const;
    // "[" + shortAlias + "]".
    CardResult<std::string> toString() const;

    Card clone() const { return Card(_value, _suit); }
    bool operator==(const Card& o) const { return _value == o._value && _suit == o._suit; }

    static constexpr const char* kNotValidValue = "Not valid card value";
    static constexpr const char* kNotValidSuit = "Not valid suit value";
    static constexpr const char* kJokerShortAlias = "JOKKER";

private:
    std::uint32_t _value;
    std::uint32_t _suit;
};

}  // namespace velmar
