#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"

namespace velmar {

// A vertical scroll bar over a drawn skin with the children "mcThumb" and
// "mcTrack". Its position is a percentage from 0 to 100, reported with
// "ScrollBarEvent.CHANGE" on every set (preceded by "ScrollBarEvent.MIN_VALUE" or
// "ScrollBarEvent.MAX_VALUE" on arriving at an end). The thumb is dragged, the
// track clicked. The bar measures its track when it reaches the stage and
// listens to the stage only while it is on it.
class AbstractScrollBar : public vp::Sprite {
public:
    explicit AbstractScrollBar(std::shared_ptr<vp::DisplayObjectContainer> scrollbarSkin, double scrollbarSize = 0);
    ~AbstractScrollBar() override;

    double value() const { return value_; }
    void setValue(double value);
    // Position 0 with a change report but no "ScrollBarEvent.MIN_VALUE".
    void reset();
    void move(double x, double y) { setPosition(x, y); }

    // The page buttons of bars that have them: a list hides them while it is not
    // taller than its window and shows them again when it grows past it.
    virtual void hideButtons() {}
    virtual void showButtons() {}

    double trackSize() const { return trackSize_; }
    double thumbSize() const { return thumbSize_; }
    const std::shared_ptr<vp::DisplayObjectContainer>& skin() const { return skin_; }

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void placeThumb();
    void report();
    void onThumbDown(vp::Event& e);
    void onStageMove(vp::Event& e);
    void onTrackClick(vp::Event& e);
    void endDrag();
    double pointerY(vp::Event& e) const;

    std::shared_ptr<vp::DisplayObjectContainer> skin_;
    vp::DisplayObjectPtr thumb_;
    vp::DisplayObjectPtr track_;
    double size_;
    double trackSize_ = 0;
    double thumbSize_ = 0;
    double maxThumbPosition_ = 0;
    double thumbOffset_ = 0;
    double value_ = 0;
    double prevValue_ = 0;
    bool measured_ = false;
    vp::ConnectionBag own_;    // arrival on and removal from the stage
    vp::ConnectionBag stage_;  // thumb, track and stage while on the stage
    vp::ConnectionBag drag_;   // stage moves while dragging
};

}  // namespace velmar
