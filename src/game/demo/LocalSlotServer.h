#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Scheduler.h"
#include "services/ServerDataService.h"

namespace vp {
class EventDispatcher;
class Injector;
}  // namespace vp

namespace velmar {

// The game server's place in the demo, which runs without one: every request is
// answered on this device a moment later, as the transport would report it.
// Spins get locally drawn reels and the wins of their lines; other methods get
// an answer that changes nothing.
class LocalSlotServer : public ServerDataService {
public:
    static constexpr double kAnswerDelay = 0.3;  // seconds

    void inject(vp::Injector& injector);

protected:
    std::uint64_t sendRequest(vp::Json bag) override;

private:
    vp::Json answerFor(const vp::Json& request);
    vp::Json spin(const vp::Json& request);

    std::shared_ptr<vp::EventDispatcher> bus_;
    std::uint64_t tickets_ = 0;
    vp::TaskScope tasks_;
};

}  // namespace velmar
