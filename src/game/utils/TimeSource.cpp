/*
 * Reads the wall clock from the scheduler when one exists, else from the system clock.
 */
#include "utils/TimeSource.h"

#include "platform/core/Clock.h"
#include "platform/core/Scheduler.h"

namespace velmar {

std::int64_t nowMillis() {
    if (vp::Scheduler::hasInstance()) return vp::Scheduler::instance().wallMillis();
    return vp::SystemClock().wallMillis();
}

}  // namespace velmar
