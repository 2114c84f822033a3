#pragma once

#include <memory>

#include "framework/display/Mask.h"
#include "framework/ui/scrollers/AbstractScrollBar.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace velmar {

// A vertical list clipped to a fixed window, scrolled by an attached bar and by
// the mouse wheel anywhere on the stage (4 px per wheel unit). Rows are stacked
// by their heights or, without auto-arrangement, placed at a fixed pitch (row n
// at n x spacing, whatever its height). Callers call `update` once their rows
// are in. A list whose content is not taller than its window hides the bar and
// its page buttons and does not scroll. It lives for one showing: leaving the
// stage releases the wheel and the bar and drops its rows.
class AbstractScrollableContainer : public vp::Sprite {
public:
    static constexpr double kWheelStep = 4;

    explicit AbstractScrollableContainer(double containerWidth = 200, double containerHeight = 300,
                                         bool autoArrange = true, int spacing = 0);
    ~AbstractScrollableContainer() override;

    vp::DisplayObjectPtr addItem(vp::DisplayObjectPtr item);
    vp::DisplayObjectPtr addItemAt(vp::DisplayObjectPtr item, int index);
    void removeItem(const vp::DisplayObjectPtr& item);
    void update();
    void reset();
    void clear();
    void distributeItems();
    void move(double x, double y) { setPosition(x, y); }

    const std::shared_ptr<vp::Sprite>& content() const { return content_; }
    const std::shared_ptr<AbstractScrollBar>& scrollBar() const { return scrollBar_; }
    void setScrollBar(std::shared_ptr<AbstractScrollBar> bar);
    bool scrollBarVisible() const { return scrollBar_ && scrollBar_->visible(); }

    double containerWidth() const { return width_; }
    double containerHeight() const { return height_; }
    double contentHeight() const { return contentHeight_; }
    double contentWidth() const { return contentWidth_; }
    // Content height minus window height; negative for a short list.
    double maskedAreaSize() const { return maskedAreaSize_; }
    double contentPosition() const { return contentPosition_; }

private:
    void measure();
    void updateScrollBar();
    void onBarChange(vp::Event& e);
    void onWheel(vp::Event& e);
    void onAddedToStage();
    void onRemovedFromStage();
    double overflow() const { return maskedAreaSize_ > 0 ? maskedAreaSize_ : 0; }

    double width_, height_;
    std::shared_ptr<vp::Sprite> content_;
    std::shared_ptr<Mask> contentMask_;
    bool autoArrange_;
    int itemsSpacing_;
    double contentWidth_ = 0, contentHeight_ = 0;
    double maskedAreaSize_ = 0;
    double contentPosition_ = 0;
    bool followBar_ = true;
    std::shared_ptr<AbstractScrollBar> scrollBar_;
    vp::ConnectionBag own_;
    vp::ConnectionBag stage_;
    vp::ScopedConnection barChange_;
};

}  // namespace velmar
