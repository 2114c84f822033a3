/*
 * Adds a spinner to the locker sheet and centres it again on each draw, so it follows stage
 * resizes.
 */
#include "framework/display/AppBlocker.h"

#include <cmath>

#include "platform/display/Stage.h"
#include "platform/movie/ClipLibrary.h"

namespace velmar {

void AppBlocker::draw() {
    SimpleLockerLayer::draw();
    if (!stage_) return;
    if (!preloader_) {
        preloader_ = vp::ClipLibrary::instance().make("mcLittleCirclePreloader");
        // Without the clip the sheet still blocks, and the next draw tries again.
        if (!preloader_) return;
        preloader_->setAlpha(0.6);
        preloader_->setScale(1.5);
        addChild(preloader_);
    }
    preloader_->setX(std::trunc(stage_->stageWidth() * 0.5));
    preloader_->setY(std::trunc(stage_->stageHeight() * 0.5 - 30));
}

}  // namespace velmar
