#pragma once

#include <functional>

#include "platform/core/Scheduler.h"
#include "platform/net/HttpClient.h"

namespace vt {

// Runs frames of `loop` (virtual time moves a frame at a time) while letting real
// time pass for the sockets, until `done` holds or `realSeconds` have passed, in
// real time and in virtual time.
bool pumpUntil(vp::ManualLoop& loop, vp::HttpClient& client, const std::function<bool()>& done,
               double realSeconds = 5.0);
// The same without moving virtual time: the client is pumped directly.
bool pumpFrozen(vp::ManualLoop& loop, vp::HttpClient& client, const std::function<bool()>& done,
                double realSeconds = 5.0);

}  // namespace vt
