#pragma once

#include <cstddef>
#include <memory>

namespace vp {
class MovieClip;
}

namespace velmar {

// Plays a clip backwards to its first frame, then the clip sends
// "reverseAnimationComplete" on itself.
struct Animator {
    static constexpr const char* REVERSE_ANIMATION_COMPLETE = "reverseAnimationComplete";

    // One frame back at once, then one back per displayed frame; the event comes
    // on the first displayed frame that ends at frame 1. Asked again for a clip
    // still stepping, it starts over from there: one frame back per frame, one event.
    static void playReverseAnimation(const std::shared_ptr<vp::MovieClip>& clip);
    // Clips being stepped now.
    static std::size_t runningCount();
};

}  // namespace velmar
