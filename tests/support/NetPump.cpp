#include "support/NetPump.h"

#include <chrono>

namespace vt {

namespace {
template <class Step>
bool loopUntil(vp::HttpClient& client, const std::function<bool()>& done, double realSeconds, Step step) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        client.waitForActivity(5);
        step();
    }
    return true;
}
}  // namespace

bool pumpUntil(vp::ManualLoop& loop, vp::HttpClient& client, const std::function<bool()>& done, double realSeconds) {
    return loopUntil(client, done, realSeconds, [&] { loop.frames(1); });
}

bool pumpFrozen(vp::ManualLoop& loop, vp::HttpClient& client, const std::function<bool()>& done, double realSeconds) {
    return loopUntil(client, done, realSeconds, [&] {
        client.pump();
        loop.pump();
    });
}

}  // namespace vt
