/*
 * Answers name, sign and number lookups for suits from one table indexed by suit number. Bad input
 * comes back as a failed CardResult whose message quotes it.
 */
#include "modules/common/cards/core/CardSuit.h"

#include <cmath>

#include "framework/utils/RandomSource.h"

namespace velmar {

namespace {

struct SuitRow {
    const char* name;
    const char* sign;
};

// Rows must stay in the order of the suit constants, 0 to 3, because the suit number is used
// directly as the index.
constexpr std::array<SuitRow, 4> kSuits{{
    {CardSuit::CLUBS_ALIAS, "\u2663"},
    {CardSuit::DIAMONDS_ALIAS, "\u2666"},
    {CardSuit::HEARTS_ALIAS, "\u2665"},
    {CardSuit::SPADES_ALIAS, "\u2660"},
}};

CardResult<std::string> unknown(const std::string& input) {
    return CardResult<std::string>::failure("Unknown Suit (" + input + ")");
}

}  // namespace

CardResult<std::string> CardSuit::getName(std::uint32_t suit) {
    // The check must come before the table access, which has no bounds test of its own.
    if (!isValid(suit)) return unknown(std::to_string(suit));
    return std::string(kSuits[suit].name);
}

CardResult<std::string> CardSuit::getShortName(std::uint32_t suit) {
    if (!isValid(suit)) return unknown(std::to_string(suit));
    return std::string(kSuits[suit].sign);
}

CardResult<std::uint32_t> CardSuit::getSuit(const std::string& name) {
    for (std::uint32_t s : suits) {
        if (name == kSuits[s].name) return s;
    }
    return CardResult<std::uint32_t>::failure("Unknown Suit (" + name + ")");
}

std::uint32_t CardSuit::getRandom() {
    // A draw of 0.6 gives 2.4 and so 2, Hearts. The cap on the next line keeps a draw of exactly 1
    // from yielding 4.
    auto i = static_cast<std::uint32_t>(std::floor(random01() * 4));
    return i > SPADES ? SPADES : i;
}

}  // namespace velmar
