#pragma once

#include <memory>

#include "framework/managers/PopupManager.h"
#include "framework/ui/scrollers/AbstractScrollableContainer.h"
#include "modules/common/view/TwinButton.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "view/slots/popups/elements/ScrollWithButtons.h"

namespace velmar {

// The drawn dialog frame ("mcBasicPopup") that list dialogs and notices build on:
// a background of two states, a title picked by frame, a close button and, once
// `initContainer` has run, a list at a fixed row pitch with a paged scroll bar.
// It is fitted by its background. Its close button closes it from creation on,
// so a dialog whose data never arrives can still be left; it dispatches "close"
// at most once.
class BasicPopup : public vp::Sprite, public PopupFitSize {
public:
    static constexpr unsigned LEADERBOARD = 1;
    static constexpr unsigned BUY_COINS = 2;
    static constexpr unsigned COLLECT_GIFTS = 3;
    static constexpr unsigned ACHIEVMENTS = 4;
    static constexpr unsigned SEND_GIFTS = 5;
    static constexpr unsigned SCRATCH_CARD = 6;
    static constexpr unsigned LOGIN = 7;
    static constexpr unsigned NEW_LEVEL = 8;
    static constexpr unsigned CHIPS_SALE = 9;
    static constexpr unsigned INFO_MESSAGE = 10;
    static constexpr unsigned SPECIAL_OFFER = 10;
    static constexpr unsigned FREE_COINS_OFFER = 11;

    static constexpr double SCROLL_BAR_X = 667;
    static constexpr double SCROLL_BAR_Y = 125;

    BasicPopup();
    ~BasicPopup() override;

    // Builds the list, the scroll bar, the background state and the title. Once per dialog.
    void initContainer(unsigned cWidth, unsigned cHeight, unsigned itemHeight, unsigned popupNameFrame,
                       unsigned cX = 24, unsigned cY = 73, unsigned bgState = 1, int bonusSpacing = 0);
    void setPopupNameFrame(unsigned popupNameFrame);

    // The list; nullptr before `initContainer`.
    const std::shared_ptr<AbstractScrollableContainer>& container() const { return container_; }
    const std::shared_ptr<ScrollWithButtons>& scrollBar() const { return scrollBar_; }
    // Removes the list and dispatches "close"; nothing the second time.
    void closeMyPopup();
    bool closed() const { return closed_; }
    virtual void destroy() {}

    // The background's size at scale 1.
    vp::Point fitSize() const override;

    // The drawn frame; contents and rows of a dialog go on it.
    const vp::MovieClipPtr& frame() const { return frame_; }

    // The close button; a dialog may wire its own handler through closeClickHandler.
    std::unique_ptr<TwinButton> _closeBtn;

protected:
    // The close button's handler.
    virtual void closeClickHandler();

private:
    vp::MovieClipPtr frame_;
    std::shared_ptr<AbstractScrollableContainer> container_;
    std::shared_ptr<ScrollWithButtons> scrollBar_;
    bool closed_ = false;
};

}  // namespace velmar
