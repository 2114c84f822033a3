#pragma once

#include <memory>

#include "framework/ui/scrollers/AbstractScrollBar.h"
#include "framework/ui/scrollers/AbstractScrollableContainer.h"
#include "modules/common/view/TwinButton.h"

namespace velmar {

// The dialogs' scroll bar: the bar of the skin's "scrollBar" with page-up and
// page-down buttons ("scrollUpBtn", "scrollDownBtn") that move the list by one
// window height. With a size, the down button ends at size - 10 and the track
// fills what the buttons leave.
class ScrollWithButtons : public AbstractScrollBar {
public:
    ScrollWithButtons(const std::shared_ptr<vp::DisplayObjectContainer>& scrollbarSkin,
                      const std::shared_ptr<AbstractScrollableContainer>& container, unsigned scrollbarSize = 0);
    ~ScrollWithButtons() override;

    void hideButtons() override;
    void showButtons() override;
    // One window height of content on the bar's 0 to 100 scale; 100 when nothing overflows.
    double page() const;
    void pageUp();
    void pageDown();

    const std::unique_ptr<TwinButton>& scrollUpBtn() const { return scrollUpBtn_; }
    const std::unique_ptr<TwinButton>& scrollDownBtn() const { return scrollDownBtn_; }

private:
    std::weak_ptr<AbstractScrollableContainer> contentContainer_;
    std::unique_ptr<TwinButton> scrollUpBtn_;
    std::unique_ptr<TwinButton> scrollDownBtn_;
};

}  // namespace velmar
