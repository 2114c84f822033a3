/*
 * Turns a drawn skin into a vertical slider whose state is one percentage. A value comes from
 * setValue, a track click or a thumb drag; each of these keeps the old value, moves the thumb and
 * ends in report, which tells the listeners. The thumb's travel, track height less thumb height,
 * converts between pixels and percent and is known only after the first arrival on the stage.
 * Leaving the stage drops the input listeners, while the pair watching arrival and removal stays.
 */
#include "framework/ui/scrollers/AbstractScrollBar.h"

#include <algorithm>

#include "framework/ui/scrollers/ScrollBarEvent.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Stage.h"

namespace velmar {

AbstractScrollBar::AbstractScrollBar(std::shared_ptr<vp::DisplayObjectContainer> scrollbarSkin, double scrollbarSize)
    : skin_(std::move(scrollbarSkin)), size_(scrollbarSize) {
    if (skin_) {
        thumb_ = skin_->getChildByName("mcThumb");
        track_ = skin_->getChildByName("mcTrack");
    }
    // The target test lets only the bar's own arrival set it up, whatever a descendant dispatches.
    own_ += addEventListener(vp::DisplayEvents::ADDED_TO_STAGE, [this](vp::Event& e) {
        if (e.target() == this) onAddedToStage();
    });
    own_ += addEventListener(vp::DisplayEvents::REMOVED_FROM_STAGE, [this](vp::Event& e) {
        if (e.target() == this) onRemovedFromStage();
    });
}

AbstractScrollBar::~AbstractScrollBar() = default;

void AbstractScrollBar::onAddedToStage() {
    if (!skin_) return;
    skin_->setPosition(0, 0);
    addChild(skin_);
    if (thumb_) {
        thumb_->setUseHandCursor(true);
        stage_ += thumb_->addEventListener(vp::PointerEvent::DOWN, this, &AbstractScrollBar::onThumbDown);
    }
    if (track_) stage_ += track_->addEventListener(vp::PointerEvent::CLICK, this, &AbstractScrollBar::onTrackClick);
    // The release is heard on the stage, so a drag ends even when the pointer has slid off the
    // thumb.
    if (auto* s = stage()) stage_ += s->addEventListener(vp::PointerEvent::UP, [this](vp::Event&) { endDrag(); });
    // The height must be set before it is read below: a track of 220 with a thumb of 20 leaves a
    // travel of 200.
    if (track_ && size_ > 0) track_->setHeight(size_);
    trackSize_ = track_ ? track_->height() : 0;
    thumbSize_ = thumb_ ? thumb_->height() : 0;
    maxThumbPosition_ = std::max(0.0, trackSize_ - thumbSize_);
    measured_ = true;
}

void AbstractScrollBar::onRemovedFromStage() {
    drag_.clear();
    stage_.clear();
}

void AbstractScrollBar::setValue(double value) {
    prevValue_ = value_;
    value_ = std::clamp(value, 0.0, 100.0);
    placeThumb();
    report();
}

void AbstractScrollBar::reset() {
    value_ = prevValue_ = 0;
    placeThumb();
    dispatchEvent(ScrollBarEvent(ScrollBarEvent::CHANGE, 0));
}

void AbstractScrollBar::placeThumb() {
    if (thumb_ && measured_) thumb_->setY(value_ * maxThumbPosition_ / 100);
}

// Needs prevValue_ set beforehand, since an end is announced only on arriving there. Arriving also
// ends the drag, so the thumb must be pressed again to move it back.
void AbstractScrollBar::report() {
    if (value_ == 0 && prevValue_ != 0) {
        endDrag();
        dispatchEvent(ScrollBarEvent(ScrollBarEvent::MIN_VALUE, value_));
    } else if (value_ == 100 && prevValue_ != 100) {
        endDrag();
        dispatchEvent(ScrollBarEvent(ScrollBarEvent::MAX_VALUE, value_));
    }
    dispatchEvent(ScrollBarEvent(ScrollBarEvent::CHANGE, value_));
}

double AbstractScrollBar::pointerY(vp::Event& e) const {
    auto* p = dynamic_cast<vp::PointerEvent*>(&e);
    if (!p) return 0;
    return globalToLocal({p->stageX, p->stageY}).y;
}

void AbstractScrollBar::onThumbDown(vp::Event& e) {
    if (!thumb_) return;
    // Keeps where on the thumb the press fell: pressed at 60 with the thumb at 50, the offset is
    // 10, and a move to 90 puts the thumb at 80.
    thumbOffset_ = pointerY(e) - thumb_->y();
    drag_.clear();
    if (auto* s = stage()) drag_ += s->addEventListener(vp::PointerEvent::MOVE, this, &AbstractScrollBar::onStageMove);
}

void AbstractScrollBar::onStageMove(vp::Event& e) {
    // A thumb as tall as its track has nowhere to go.
    if (!thumb_ || maxThumbPosition_ <= 0) return;
    const double place = std::clamp(pointerY(e) - thumbOffset_, 0.0, maxThumbPosition_);
    const double value = 100 * place / maxThumbPosition_;
    if (value == value_ || thumb_->y() == place) return;
    prevValue_ = value_;
    value_ = value;
    thumb_->setY(place);
    report();
}

void AbstractScrollBar::onTrackClick(vp::Event& e) {
    if (trackSize_ <= 0) return;
    // The share is of the whole track, not of the travel: a click at 55 on a track of 220 gives
    // 25, which places a thumb 20 high at 50.
    setValue(100 * pointerY(e) / trackSize_);
}

void AbstractScrollBar::endDrag() {
    thumbOffset_ = 0;
    drag_.clear();
}

}  // namespace velmar
