#pragma once

#include "platform/core/Scheduler.h"
#include "modules/base_slot/view/pics/SpecialPic.h"

namespace velmar {

// The scatter (id 2): stepped by its own timer through frames 2 to t - 1.
class ScatterPic : public SpecialPic {
public:
    static constexpr int ANIMATION_FRAME_RATE = 15;
    void startAnimation() override;
    void stopAnimation() override;
    bool animating() const { return tmr_.pendingCount() > 0; }

private:
    void step();
    vp::TaskScope tmr_;
};

}  // namespace velmar
