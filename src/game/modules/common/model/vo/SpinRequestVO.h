#pragma once

#include <cstdint>

namespace velmar {

// The payload of "SlotEvent.SPIN": what one spin plays.
struct SpinRequestVO {
    std::uint32_t linesCount = 1;
    double stake = 1;  // per line
    // Set when the sequencer asks for the next free spin; carried only.
    bool isFreeSpin = false;
};

}  // namespace velmar
