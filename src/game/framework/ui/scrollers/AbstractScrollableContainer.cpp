/*
 * Scrolls a masked column of rows by moving one content sprite between y 0 and minus the overflow,
 * the part of the content taller than the window. Adding or removing rows measures the content
 * again, and update carries the result to the bar. The bar's CHANGE report drives the content,
 * whereas the wheel moves the content itself and only informs the bar. Removal from the stage lets
 * go of content and mask, after which the row operations do nothing.
 */
#include "framework/ui/scrollers/AbstractScrollableContainer.h"

#include <algorithm>
#include <cmath>

#include "framework/ui/scrollers/ScrollBarEvent.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Stage.h"

namespace velmar {

namespace {
// Rounds a side to whole pixels for the mask, 199.6 becoming 200; a negative side gives 0 because
// it has no unsigned value.
unsigned side(double v) { return v > 0 ? static_cast<unsigned>(std::lround(v)) : 0; }
}  // namespace

AbstractScrollableContainer::AbstractScrollableContainer(double containerWidth, double containerHeight,
                                                         bool autoArrange, int spacing)
    : width_(containerWidth), height_(containerHeight), content_(std::make_shared<vp::Sprite>()),
      contentMask_(std::make_shared<Mask>(side(containerWidth), side(containerHeight))), autoArrange_(autoArrange),
      itemsSpacing_(spacing) {
    addChild(content_);
    addChild(contentMask_);
    content_->setMask(contentMask_);
    own_ += addEventListener(vp::DisplayEvents::ADDED_TO_STAGE, [this](vp::Event& e) {
        if (e.target() == this) onAddedToStage();
    });
    own_ += addEventListener(vp::DisplayEvents::REMOVED_FROM_STAGE, [this](vp::Event& e) {
        if (e.target() == this) onRemovedFromStage();
    });
}

AbstractScrollableContainer::~AbstractScrollableContainer() = default;

vp::DisplayObjectPtr AbstractScrollableContainer::addItem(vp::DisplayObjectPtr item) {
    if (!item || !content_) return item;
    double y = 0;
    if (autoArrange_) {
        for (const auto& c : content_->children()) y += c->height();
    } else {
        // Counted before the item is added, so with a spacing of 25 the third row lands at 50.
        y = content_->numChildren() * double(itemsSpacing_);
    }
    item->setY(y);
    content_->addChild(item);
    measure();
    return item;
}

vp::DisplayObjectPtr AbstractScrollableContainer::addItemAt(vp::DisplayObjectPtr item, int index) {
    if (!item || !content_) return item;
    content_->addChildAt(item, std::clamp(index, 0, content_->numChildren()));
    // An insertion shifts the rows after it, so all of them are placed again before measuring.
    distributeItems();
    measure();
    return item;
}

// Ignores an item that is not a direct child of the content. The remaining rows keep their y;
// closing the gap takes a call to distributeItems.
void AbstractScrollableContainer::removeItem(const vp::DisplayObjectPtr& item) {
    if (!item || !content_ || item->parent() != content_.get()) return;
    content_->removeChild(item);
    update();
}

void AbstractScrollableContainer::distributeItems() {
    if (!content_) return;
    double y = 0;
    int n = 0;
    for (const auto& c : content_->children()) {
        if (autoArrange_) {
            c->setY(y);
            y += c->height();
        } else {
            c->setY(n++ * double(itemsSpacing_));
        }
    }
}

void AbstractScrollableContainer::measure() {
    if (!content_) return;
    const vp::Rect b = content_->localBounds();
    contentWidth_ = b.width;
    contentHeight_ = b.height;
    maskedAreaSize_ = contentHeight_ - height_;
}

void AbstractScrollableContainer::update() {
    measure();
    if (scrollBar_) updateScrollBar();
}

void AbstractScrollableContainer::updateScrollBar() {
    // Content no taller than the window has nothing to scroll (and no page to divide by).
    if (maskedAreaSize_ <= 0) {
        scrollBar_->setVisible(false);
        scrollBar_->hideButtons();
        return;
    }
    scrollBar_->setVisible(true);
    scrollBar_->showButtons();
    // Position runs negative while the bar runs from 0 to 100: at -50 with 200 hidden the bar gets
    // 25. Its report comes back through onBarChange, which also pulls in a list that has shrunk:
    // at -200 with only 100 hidden, the bar clamps 200 to 100 and the content moves to -100.
    scrollBar_->setValue(-100 * contentPosition_ / maskedAreaSize_);
}

void AbstractScrollableContainer::setScrollBar(std::shared_ptr<AbstractScrollBar> bar) {
    // The old bar is disconnected first so that it can no longer move this content; a null bar
    // simply detaches. The bar is not made a child here.
    barChange_.disconnect();
    scrollBar_ = std::move(bar);
    if (!scrollBar_) return;
    barChange_ = scrollBar_->addEventListener(ScrollBarEvent::CHANGE, this, &AbstractScrollableContainer::onBarChange);
    update();
}

void AbstractScrollableContainer::onBarChange(vp::Event& e) {
    if (!followBar_ || !content_) return;
    auto* s = dynamic_cast<ScrollBarEvent*>(&e);
    if (!s) return;
    // The reverse of updateScrollBar: 25 percent of 200 hidden pixels gives -50, and a list that
    // fits stays at 0.
    contentPosition_ = -(s->value * overflow() / 100);
    content_->setY(contentPosition_);
}

void AbstractScrollableContainer::onWheel(vp::Event& e) {
    auto* p = dynamic_cast<vp::PointerEvent*>(&e);
    if (!p || !content_) return;
    contentPosition_ = std::clamp(contentPosition_ + p->delta * kWheelStep, -overflow(), 0.0);
    if (scrollBar_ && maskedAreaSize_ > 0) {
        // The bar reports while its value is being set; the flag makes onBarChange ignore that, so
        // the wheel's position is not recomputed from a percentage.
        followBar_ = false;
        scrollBar_->setValue(-100 * contentPosition_ / maskedAreaSize_);
        followBar_ = true;
    }
    content_->setY(contentPosition_);
}

void AbstractScrollableContainer::reset() {
    contentPosition_ = 0;
    if (scrollBar_) scrollBar_->reset();
    if (content_) content_->setY(0);
}

void AbstractScrollableContainer::clear() {
    if (content_) content_->removeChildren();
    reset();
}

void AbstractScrollableContainer::onAddedToStage() {
    contentPosition_ = 0;
    if (content_) content_->setY(0);
    if (auto* s = stage()) stage_ += s->addEventListener(vp::PointerEvent::WHEEL, this, &AbstractScrollableContainer::onWheel);
}

void AbstractScrollableContainer::onRemovedFromStage() {
    stage_.clear();
    barChange_.disconnect();
    if (content_) {
        // The mask is detached before both sprites are released. Since content_ is then null, a
        // later addItem returns its item without placing it.
        content_->setMask(nullptr);
        removeChild(content_);
    }
    if (contentMask_) removeChild(contentMask_);
    content_.reset();
    contentMask_.reset();
}

}  // namespace velmar
