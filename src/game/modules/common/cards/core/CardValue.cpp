/*
 * Answers name, short name and number lookups for card values from one table, and draws a random
 * value. The number lookups check the range before indexing; the name lookup scans the table.
 * Unknown input gives a failed CardResult that quotes it.
 */
#include "modules/common/cards/core/CardValue.h"

#include <cmath>

#include "framework/utils/RandomSource.h"

namespace velmar {

namespace {

struct ValueRow {
    const char* name;
    const char* shortName;
};

// The row position is the card number: row 0 is the joker, row 1 the ace, row 13 the King. A row
// moved or inserted here would rename cards without any error.
constexpr std::array<ValueRow, 14> kValues{{
    {CardValue::JOKER_ALIAS, "JOKER"},
    {CardValue::ACE_ALIAS, "A"},
    {CardValue::TWO_ALIAS, "2"},
    {CardValue::THREE_ALIAS, "3"},
    {CardValue::FOUR_ALIAS, "4"},
    {CardValue::FIVE_ALIAS, "5"},
    {CardValue::SIX_ALIAS, "6"},
    {CardValue::SEVEN_ALIAS, "7"},
    {CardValue::EIGHT_ALIAS, "8"},
    {CardValue::NINE_ALIAS, "9"},
    {CardValue::TEN_ALIAS, "10"},
    {CardValue::JACK_ALIAS, "J"},
    {CardValue::QUEEN_ALIAS, "Q"},
    {CardValue::KING_ALIAS, "K"},
}};

// The unnamed namespace keeps this apart from the suit table's helper of the same name and
// signature.
CardResult<std::string> unknown(const std::string& input) {
    return CardResult<std::string>::failure("Unknown Card Value (" + input + ")");
}

}  // namespace

CardResult<std::string> CardValue::getName(std::uint32_t value) {
    if (!isValid(value)) return unknown(std::to_string(value));
    return std::string(kValues[value].name);
}

CardResult<std::string> CardValue::getShortName(std::uint32_t value) {
    if (!isValid(value)) return unknown(std::to_string(value));
    return std::string(kValues[value].shortName);
}

CardResult<std::uint32_t> CardValue::getValue(const std::string& name) {
    for (std::uint32_t v : values) {
        if (name == kValues[v].name) return v;
    }
    return CardResult<std::uint32_t>::failure("Unknown Card Value (" + name + ")");
}

std::uint32_t CardValue::getRandom() {
    // A draw of 0.5 gives 7, Seven. The joker takes part, as 0 is in the range.
    auto i = static_cast<std::uint32_t>(std::floor(random01() * 14));
    return i > KING ? KING : i;
}

}  // namespace velmar
