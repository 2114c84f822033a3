#include "utils/Animator.h"

#include "platform/core/Scheduler.h"
#include "platform/display/MovieClip.h"

namespace velmar {

void Animator::playReverseAnimation(const std::shared_ptr<vp::MovieClip>& clip) {
    if (!clip) return;
    clip->prevFrame();
    auto handle = std::make_shared<vp::TaskHandle>();
    std::weak_ptr<vp::MovieClip> weak = clip;
    *handle = vp::Scheduler::instance().onFrame(vp::FramePhase::EnterFrame, [weak, handle] {
        auto c = weak.lock();
        if (!c) {
            handle->cancel();
            return;
        }
        c->prevFrame();
        if (c->currentFrame() != 1) return;
        handle->cancel();
        c->dispatchEvent(vp::Event(REVERSE_ANIMATION_COMPLETE));
    });
}

}  // namespace velmar
