/*
 * Defines the card numbers that Card stores and Deck compares, together with the names and lookups
 * for them. The numbers run from 0 to 13 without a gap, and both the range check and the name
 * table depend on that.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "modules/common/cards/core/CardResult.h"

namespace velmar {

// The card values by number, from the joker and the ace to the king, with their
// names and short signs.
struct CardValue {
    static constexpr std::uint32_t JOKER = 0;
    // The ace has the lowest number after the joker, so a plain comparison ranks it below a Two;
    // Deck tests for it separately where it must rank high.
    static constexpr std::uint32_t ACE = 1;
    static constexpr std::uint32_t TWO = 2;
    static constexpr std::uint32_t THREE = 3;
    static constexpr std::uint32_t FOUR = 4;
    static constexpr std::uint32_t FIVE = 5;
    static constexpr std::uint32_t SIX = 6;
    static constexpr std::uint32_t SEVEN = 7;
    static constexpr std::uint32_t EIGHT = 8;
    static constexpr std::uint32_t NINE = 9;
    static constexpr std::uint32_t TEN = 10;
    static constexpr std::uint32_t JACK = 11;
    static constexpr std::uint32_t QUEEN = 12;
    static constexpr std::uint32_t KING = 13;

    // getName returns these texts and getValue matches against them, so changing one changes both
    // directions.
    static constexpr const char* JOKER_ALIAS = "Joker";
    static constexpr const char* ACE_ALIAS = "Ace";
    static constexpr const char* TWO_ALIAS = "Two";
    static constexpr const char* THREE_ALIAS = "Three";
    static constexpr const char* FOUR_ALIAS = "Four";
    static constexpr const char* FIVE_ALIAS = "Five";
    static constexpr const char* SIX_ALIAS = "Six";
    static constexpr const char* SEVEN_ALIAS = "Seven";
    static constexpr const char* EIGHT_ALIAS = "Eight";
    static constexpr const char* NINE_ALIAS = "Nine";
    static constexpr const char* TEN_ALIAS = "Ten";
    static constexpr const char* JACK_ALIAS = "Jack";
    static constexpr const char* QUEEN_ALIAS = "Queen";
    static constexpr const char* KING_ALIAS = "King";

    // getValue walks this list, so a number left out here could not be found by name.
    static constexpr std::array<std::uint32_t, 14> values{JOKER, ACE,   TWO,  THREE, FOUR,  FIVE,  SIX,
                                                          SEVEN, EIGHT, NINE, TEN,   JACK,  QUEEN, KING};

    // One upper bound is enough, as the type is unsigned: a negative number converted to it
    // becomes very large and is refused.
    static bool isValid(std::uint32_t value) { return value <= KING; }
    static CardResult<std::string> getName(std::uint32_t value);
    static CardResult<std::string> getShortName(std::uint32_t value);
    // Exact match, case included.
    static CardResult<std::uint32_t> getValue(const std::string& name);
    // Each of the fourteen values with odds 1 in 14.
    static std::uint32_t getRandom();
};

}  // namespace velmar
