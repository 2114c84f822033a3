#pragma once

#include <cstdint>

namespace velmar {

// The device clock in ms since the epoch: the installed scheduler's wall clock
// (virtual in tests), else the system's.
std::int64_t nowMillis();

}  // namespace velmar
