/*
 * Puts a shared clip into this picture and runs its timeline. Start and stop check holdsSkin
 * first, since the clip may by then be showing in another picture.
 */
#include "modules/base_slot/view/pics/SpecialPic.h"

namespace velmar {

void SpecialPic::initInstance(std::shared_ptr<vp::MovieClip> _skin) {
    skin_ = std::move(_skin);
    // Without a clip the picture stays inert, as holdsSkin is then false.
    if (!skin_) return;
    skin_->setPosition(0, 0);
    addChild(skin_);
    skin_->gotoAndStop(1);
}

void SpecialPic::startAnimation() {
    if (holdsSkin()) skin_->play();
}

void SpecialPic::stopAnimation() {
    if (holdsSkin()) skin_->gotoAndStop(1);
}

}  // namespace velmar
