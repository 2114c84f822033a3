#pragma once

#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Sprite.h"

namespace velmar {

// A full-screen page of the page container. It tells the container when its data
// is ready ("PageEvent.DATA_READY") and slides in from the right and out to the
// left, fading, each in 0.5 s ("PageEvent.TRANSATION_IN_COMPLETE" and
// "PageEvent.TRANSATION_OUT_COMPLETE" at the end).
class ScreenBase : public vp::Sprite {
public:
    static constexpr double TRANSITION_SECONDS = 0.5;
    static constexpr double TRANSITION_DISTANCE = 800;

    // `className` names the page's logger.
    explicit ScreenBase(std::string_view className = "ScreenBase");

    virtual void initInstance() { dataReady(); }
    // At once, or `delayMillis` later.
    void dataReady(double delayMillis = 0);
    void transationIn();
    void transationOut();
    // Cancels a pending data-ready signal and empties the page.
    virtual void destroy();

    bool dataReadyPending() const { return _interval.pending(); }

protected:
    vp::Logger logger_;

private:
    vp::TaskHandle _interval;
    vp::TaskScope tasks_;
};

}  // namespace velmar
