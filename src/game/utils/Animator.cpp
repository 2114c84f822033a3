#include "utils/Animator.h"

#include <unordered_map>

#include "platform/core/Scheduler.h"
#include "platform/display/MovieClip.h"

namespace velmar {

namespace {
// The running stepping of each clip. A clip has one at most: asking again starts
// it over instead of stepping twice per frame; a clip that goes ends its own.
struct Stepping {
    std::weak_ptr<vp::MovieClip> clip;
    vp::TaskHandle task;
};
std::unordered_map<const vp::MovieClip*, Stepping>& steppings() {
    static std::unordered_map<const vp::MovieClip*, Stepping> s;
    return s;
}

void endStepping(const vp::MovieClip* clip) {
    auto& all = steppings();
    auto it = all.find(clip);
    if (it == all.end()) return;
    it->second.task.cancel();
    all.erase(it);
}
}  // namespace

void Animator::playReverseAnimation(const std::shared_ptr<vp::MovieClip>& clip) {
    if (!clip) return;
    const vp::MovieClip* key = clip.get();
    endStepping(key);
    clip->prevFrame();
    std::weak_ptr<vp::MovieClip> weak = clip;
    auto task = vp::Scheduler::instance().onFrame(vp::FramePhase::EnterFrame, [key, weak] {
        auto c = weak.lock();
        if (!c) {
            endStepping(key);
            return;
        }
        c->prevFrame();
        if (c->currentFrame() != 1) return;
        endStepping(key);
        c->dispatchEvent(vp::Event(REVERSE_ANIMATION_COMPLETE));
    });
    steppings()[key] = Stepping{weak, task};
}

std::size_t Animator::runningCount() { return steppings().size(); }

}  // namespace velmar
