/*
 * Steps the scatter's clip by timer instead of letting it play, and does not move a clip that
 * another picture has taken.
 */
#include "modules/base_slot/view/pics/ScatterPic.h"

namespace velmar {

void ScatterPic::startAnimation() {
    if (!holdsSkin()) return;
    skin_->gotoAndStop(2);
    // Drops an earlier timer, so that a repeated start does not step the clip twice per interval.
    tmr_.cancelAll();
    tmr_.repeat(1.0 / ANIMATION_FRAME_RATE, 0, [this](int) { step(); });
}

void ScatterPic::step() {
    if (!holdsSkin()) return;
    const int t = skin_->totalFrames();
    // With t = 10, frame 8 leads to 9, and frame 9 gives 10 % 10 = 0, which is raised to 2.
    int next = (skin_->currentFrame() + 1) % t;
    if (next < 2) next = 2;
    skin_->gotoAndStop(next);
}

void ScatterPic::stopAnimation() {
    tmr_.cancelAll();
    if (holdsSkin()) skin_->gotoAndStop(1);
}

}  // namespace velmar
