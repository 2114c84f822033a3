#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "modules/common/cards/core/CardResult.h"

namespace velmar {

// The four suits by number, with their names and signs.
struct CardSuit {
    static constexpr std::uint32_t CLUBS = 0;
    static constexpr std::uint32_t DIAMONDS = 1;
    static constexpr std::uint32_t HEARTS = 2;
    static constexpr std::uint32_t SPADES = 3;

    static constexpr const char* CLUBS_ALIAS = "Clubs";
    static constexpr const char* DIAMONDS_ALIAS = "Diamonds";
    static constexpr const char* HEARTS_ALIAS = "Hearts";
    static constexpr const char* SPADES_ALIAS = "Spades";

    static constexpr std::array<std::uint32_t, 4> suits{CLUBS, DIAMONDS, HEARTS, SPADES};

    static bool isValid(std::uint32_t suit) { return suit <= SPADES; }
    static CardResult<std::string> getName(std::uint32_t suit);
    static CardResult<std::string> getShortName(std::uint32_t suit);
    // Exact match, case included.
    static CardResult<std::uint32_t> getSuit(const std::string& name);
    // Each suit with odds 1 in 4.
    static std::uint32_t getRandom();
};

}  // namespace velmar
