/*
 * Reads elapsed seconds from steady_clock, which a changed calendar cannot move back, and epoch
 * milliseconds from system_clock, which follows the calendar.
 */
#include "platform/core/Clock.h"

#include <chrono>

namespace vp {

double SystemClock::seconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::wallMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace vp
