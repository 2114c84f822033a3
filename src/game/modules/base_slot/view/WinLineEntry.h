#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/io/Json.h"

namespace vp {
class Event;
}

namespace velmar {

// One winning line of a result as the win-line show announces it: the payload of
// "SlotEvent.SHOW_WIN_LINE", a JSON object {lineNum, lineSum, winSymbolsAtLines}.
struct WinLineEntry {
    std::uint32_t lineNum = 0;
    double lineSum = 0;
    // The row (0 to 2) of each winning symbol, reel by reel from the leftmost.
    std::vector<int> winSymbolsAtLines;

    vp::Json toJson() const;
    static WinLineEntry fromJson(const vp::Json& value);
    // The entry carried by an event's payload; none when it carries none.
    static std::optional<WinLineEntry> from(const vp::Event& e);
};

// The line count carried by "SlotEvent.LINES_CHANGED" (a JSON number); none without one.
std::optional<std::uint32_t> linesCountOf(const vp::Event& e);

}  // namespace velmar
