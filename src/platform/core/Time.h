#pragma once

#include <cstdint>

#include "platform/core/Scheduler.h"

namespace vp {

// The wall clock in milliseconds since the epoch, read from the installed scheduler's
// clock (a test's virtual clock under ManualLoop).
inline std::int64_t wallMillis() { return Scheduler::instance().wallMillis(); }

}  // namespace vp
