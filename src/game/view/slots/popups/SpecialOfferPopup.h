#pragma once

#include <memory>

#include "framework/managers/PopupManager.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace velmar {

// The personal special offer: shown empty in the dialog frame ("mcBasicPopup")
// after an answer with `hasSpecial`, filled by its mediator from the offer answer.
// The close button works from the start: it asks to cancel the offer, then closes.
class SpecialOfferPopup : public vp::Sprite, public PopupFitSize {
public:
    SpecialOfferPopup();

    // Adds the (hidden) offer content.
    void initInstance();
    // The close button: "PopupEvent.OFFER_CANCEL_REQUEST", then "close".
    void closePopup();
    // "close" only (after a purchase).
    void closePopupFromMediator();
    void destroy() {}

    // The frame's size: its background at scale 1.
    vp::Point fitSize() const override;

    const vp::MovieClipPtr& frame() const { return frame_; }
    const vp::MovieClipPtr& content() const { return content_; }

private:
    void dispatchClose();

    vp::MovieClipPtr frame_;
    vp::MovieClipPtr content_;
    vp::ScopedConnection closeClick_;
    bool closed_ = false;
};

}  // namespace velmar
