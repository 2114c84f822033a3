#pragma once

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
    // on the first displayed frame that ends at frame 1.
    static void playReverseAnimation(const std::shared_ptr<vp::MovieClip>& clip);
};

}  // namespace velmar
