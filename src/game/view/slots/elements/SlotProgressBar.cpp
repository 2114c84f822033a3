/*
 * Shows progress as a fill that slides in from the left with a shine at its edge, and lights stars
 * one after another. setProgress compares each call with exp_ and starsCount_, the state shown
 * last, then jumps or tweens fill and shine together; both ways finish in endOfFill. starsCount_
 * never falls, and once it reaches five the bar is hidden and nothing here shows it again.
 */
#include "view/slots/elements/SlotProgressBar.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Tweens.h"
#include "platform/movie/ClipLibrary.h"

namespace velmar {

SlotProgressBar::SlotProgressBar() {
    setMouseEnabled(false);
    setMouseChildren(false);
    bar_ = std::make_shared<vp::SymbolClip>(vp::ClipLibrary::instance().symbol("mcSlotProgressBar"));
    addChild(bar_);
    fill_ = bar_->named("slot_progress_bar_progress");
    shine_ = std::dynamic_pointer_cast<vp::MovieClip>(bar_->named("slot_progress_bar_anim"));
    if (!fill_ || !shine_) vp::Logger("SlotProgressBar").warn("the progress bar has no fill or shine");
    if (fill_) {
        fillWidth_ = fill_->width();
        fill_->setX(-fillWidth_);
    }
    if (shine_) {
        shine_->gotoAndStop(1);
        shine_->setX(0);
    }
    for (std::uint32_t k = 0; k < STARS_COUNT; ++k) {
        stars_[k] = std::make_shared<vp::SymbolClip>(vp::ClipLibrary::instance().symbol("mcSlotProgressBarStar"));
        stars_[k]->gotoAndStop(1);
        stars_[k]->setPosition(kStarX + kStarStep * k, kStarY);
        addChild(stars_[k]);
    }
}

void SlotProgressBar::setProgress(double rating, std::uint32_t stars, bool noAnim) {
    if (rating < exp_) noAnim = true;  // a falling fraction jumps
    rating = std::clamp(rating, 0.0, 1.0);
    stars = std::min(stars, STARS_COUNT);
    if (rating == exp_) {
        // The fill stays; stars the slot already holds still light (a slot opening at 0 with stars).
        if (stars > starsCount_) {
            lightStars(stars);
            if (starsCount_ == STARS_COUNT) bar_->setVisible(false);
        }
        return;
    }
    lightStars(stars);
    exp_ = rating;
    if (!fill_ || !shine_) return;
    // For a fill 400 wide, a rating of 0.25 gives a target of 100: the fill rests at -300 and the
    // shine at 100.
    const double target = fillWidth_ * rating;
    // An unfinished slide would otherwise keep pulling the clips toward the old target.
    vp::killTweensOf(*fill_);
    vp::killTweensOf(*shine_);
    if (noAnim) {
        fill_->setX(target - fillWidth_);
        shine_->setX(target);
        endOfFill();
        return;
    }
    tasks_.adopt(vp::tween(fill_, kFillSeconds, {{vp::Prop::X, target - fillWidth_}}, vp::Ease::Linear).task());
    // The shine sweeps from the left edge again on each animated change, while the fill goes on
    // from where it stands. Both take the same time, so one callback is enough.
    shine_->setX(0);
    tasks_.adopt(vp::tween(shine_, kFillSeconds, {{vp::Prop::X, target}}, vp::Ease::Linear, [this] { endOfFill(); }).task());
}

void SlotProgressBar::lightStars(std::uint32_t stars) {
    // k is the star and j its place in this batch: going from 2 to 4 stars plays stars_[2] after
    // 1.5 s and stars_[3] after 2 s.
    for (std::uint32_t k = starsCount_, j = 1; k < stars; ++k, ++j) {
        std::weak_ptr<vp::SymbolClip> star = stars_[k];
        tasks_.callLater(kFirstStarAt + kStarStepSeconds * j, [star] {
            if (auto s = star.lock()) s->gotoAndPlay(kLitFrom);
        });
    }
    starsCount_ = std::max(starsCount_, stars);
}

void SlotProgressBar::endOfFill() {
    // Reached only past setProgress's null check, so shine_ is set here.
    shine_->gotoAndPlay(1);
    if (starsCount_ == STARS_COUNT) bar_->setVisible(false);
}

}  // namespace velmar
