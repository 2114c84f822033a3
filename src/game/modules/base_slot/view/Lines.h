#pragma once

#include <array>
#include <cstdint>

namespace velmar {

// The 30 fixed pay-line patterns: for reels 1 to 5 from the left, the row the
// line crosses (0 top, 1 middle, 2 bottom). A slot plays the first 9, 18 or 30;
// a result's line numbers count from 1 into this table.
struct Lines {
    static constexpr int kCount = 30;
    static constexpr int kReels = 5;
    using Pattern = std::array<std::uint8_t, kReels>;

    static constexpr std::array<Pattern, kCount> linesArray{{
        {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
        {0, 0, 1, 0, 0}, {2, 2, 1, 2, 2}, {1, 2, 2, 2, 1}, {1, 0, 0, 0, 1}, {0, 1, 0, 1, 0},
        {2, 1, 2, 1, 2}, {2, 2, 1, 0, 0}, {0, 0, 1, 2, 2}, {2, 1, 1, 1, 0}, {0, 1, 1, 1, 2},
        {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {1, 0, 1, 0, 1}, {1, 2, 1, 2, 1}, {1, 0, 1, 2, 1},
        {1, 2, 1, 0, 1}, {1, 0, 2, 0, 1}, {1, 2, 0, 2, 1}, {0, 2, 0, 2, 0}, {2, 0, 2, 0, 2},
        {0, 2, 2, 2, 0}, {2, 0, 0, 0, 2}, {0, 1, 2, 2, 1}, {2, 1, 0, 0, 1}, {0, 0, 1, 2, 1},
    }};

    // The pattern of line `lineNum` (1 to 30).
    static const Pattern& line(int lineNum) { return linesArray.at(static_cast<std::size_t>(lineNum - 1)); }
};

}  // namespace velmar
