/*
 * Adds up and down buttons to a scroll bar and makes each click move the list by one visible
 * height. The constructor fits the skin to the wanted size, hands the bar part and track length to
 * AbstractScrollBar, then wires whichever buttons the skin has. Each click asks page() for the
 * step afresh, so it follows the list's current content height.
 */
#include "view/slots/popups/elements/ScrollWithButtons.h"

namespace velmar {

namespace {

using ContainerPtr = std::shared_ptr<vp::DisplayObjectContainer>;

ContainerPtr part(const ContainerPtr& skin, const char* name) {
    return skin ? skin->getChild<vp::DisplayObjectContainer>(name) : nullptr;
}

// Moves the down button to end at the bar's size and gives the track length
// between the buttons; without a size the drawn length stays (a length <= 0).
double barLength(const ContainerPtr& skin, unsigned scrollbarSize) {
    auto down = part(skin, "scrollDownBtn");
    const double buttonHeight = down ? down->height() : 0;
    double size = scrollbarSize;
    if (scrollbarSize != 0) {
        // With a size of 300 and buttons 20 high, size becomes 290, the down button moves to 270
        // and the track is 290 - 40 = 250. Size 0 with the same buttons gives -40.
        size -= 10;
        if (down) down->setY(size - buttonHeight);
    }
    return size - 2 * buttonHeight;
}

}  // namespace

// The base is initialised first, so barLength has already moved the down button when the body
// runs.
ScrollWithButtons::ScrollWithButtons(const ContainerPtr& scrollbarSkin,
                                     const std::shared_ptr<AbstractScrollableContainer>& container,
                                     unsigned scrollbarSize)
    : AbstractScrollBar(part(scrollbarSkin, "scrollBar"), barLength(scrollbarSkin, scrollbarSize)),
      contentContainer_(container) {
    if (auto up = part(scrollbarSkin, "scrollUpBtn")) {
        scrollUpBtn_ = std::make_unique<TwinButton>(up, true);
        scrollUpBtn_->addEventListener("click", [this](vp::Event&) { pageUp(); });
    }
    if (auto down = part(scrollbarSkin, "scrollDownBtn")) {
        scrollDownBtn_ = std::make_unique<TwinButton>(down, true);
        scrollDownBtn_->addEventListener("click", [this](vp::Event&) { pageDown(); });
    }
}

ScrollWithButtons::~ScrollWithButtons() = default;

void ScrollWithButtons::hideButtons() {
    if (scrollUpBtn_) scrollUpBtn_->setVisible(false);
    if (scrollDownBtn_) scrollDownBtn_->setVisible(false);
}

void ScrollWithButtons::showButtons() {
    if (scrollUpBtn_) scrollUpBtn_->setVisible(true);
    if (scrollDownBtn_) scrollDownBtn_->setVisible(true);
}

double ScrollWithButtons::page() const {
    // The list is held weakly, so the bar does not keep it alive; once it is gone a page is the
    // full 100.
    auto list = contentContainer_.lock();
    if (!list) return 100;
    const double overflow = list->contentHeight() - list->containerHeight();
    // The step is a percentage of the overflow, the part that does not fit: content 900 in a
    // height of 300 overflows by 600, so a page is 300 * 100 / 600 = 50. A list that fits gives
    // 100, which also avoids dividing by zero.
    return overflow > 0 ? list->containerHeight() * 100 / overflow : 100;
}

void ScrollWithButtons::pageUp() { setValue(value() - page()); }

void ScrollWithButtons::pageDown() { setValue(value() + page()); }

}  // namespace velmar
