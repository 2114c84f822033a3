#include "support/NetPump.h"

#include <chrono>

namespace vt {

namespace {
// Gives up once `realSeconds` have passed and, when `virtualNow` is given, once as
// much virtual time has passed too: a slow (loaded or sanitizer) machine runs
// fewer frames per real second, and a wait for something timed still sees them.
template <class Step>
bool loopUntil(vp::HttpClient& client, const std::function<bool()>& done, double realSeconds, Step step,
               const std::function<double()>& virtualNow = {}) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    const double virtualEnd = virtualNow ? virtualNow() + realSeconds : 0;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end && (!virtualNow || virtualNow() >= virtualEnd)) return false;
        client.waitForActivity(5);
        step();
    }
    return true;
}
}  // namespace

bool pumpUntil(vp::ManualLoop& loop, vp::HttpClient& client, const std::function<bool()>& done, double realSeconds) {
    return loopUntil(client, done, realSeconds, [&] { loop.frames(1); }, [&] { return loop.scheduler().now(); });
}

bool pumpFrozen(vp::ManualLoop& loop, vp::HttpClient& client, const std::function<bool()>& done, double realSeconds) {
    return loopUntil(client, done, realSeconds, [&] {
        client.pump();
        loop.pump();
    });
}

}  // namespace vt
