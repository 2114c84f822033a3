/*
 * Reports a page's readiness and the ends of its two tweens as PageEvents, which whoever shows the
 * page must listen for before calling initInstance, since the signal can come inside that call.
 */
#include "view/components/pages/ScreenBase.h"

#include "events/PageEvent.h"
#include "platform/display/Tweens.h"

namespace velmar {

ScreenBase::ScreenBase(std::string_view className) : logger_(className) {}

void ScreenBase::dataReady(double delayMillis) {
    if (delayMillis <= 0) {
        dispatchEvent(PageEvent(PageEvent::DATA_READY));
        return;
    }
    // A new delay replaces a pending one, so two delayed calls give one signal.
    _interval.cancel();
    _interval = tasks_.callLater(delayMillis / 1000, [this] { dispatchEvent(PageEvent(PageEvent::DATA_READY)); });
}

void ScreenBase::transationIn() {
    // The given values are the start: the page jumps to x 800, transparent, and moves to where it
    // stood.
    tasks_.adopt(vp::tweenFrom(*this, TRANSITION_SECONDS, {{vp::Prop::X, TRANSITION_DISTANCE}, {vp::Prop::Alpha, 0}},
                               vp::Ease::QuadOut,
                               [this] { dispatchEvent(PageEvent(PageEvent::TRANSATION_IN_COMPLETE)); })
                     .task());
}

void ScreenBase::transationOut() {
    tasks_.adopt(vp::tween(*this, TRANSITION_SECONDS, {{vp::Prop::X, -TRANSITION_DISTANCE}, {vp::Prop::Alpha, 0}},
                           vp::Ease::QuadOut,
                           [this] { dispatchEvent(PageEvent(PageEvent::TRANSATION_OUT_COMPLETE)); })
                     .task());
}

void ScreenBase::destroy() {
    _interval.cancel();
    removeChildren();
}

}  // namespace velmar
