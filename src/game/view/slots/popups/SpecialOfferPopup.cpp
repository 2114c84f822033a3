#include "view/slots/popups/SpecialOfferPopup.h"

#include "events/PopupEvent.h"
#include "platform/core/Log.h"
#include "platform/movie/ClipLibrary.h"

namespace velmar {

namespace {
const vp::Logger& logger() {
    static vp::Logger l("SpecialOfferPopup");
    return l;
}
}  // namespace

SpecialOfferPopup::SpecialOfferPopup() : frame_(vp::ClipLibrary::instance().make("mcBasicPopup")) {
    if (!frame_) {
        logger().error("the library has no mcBasicPopup");
        return;
    }
    addChild(frame_);
    if (auto title = frame_->getChildByName("popupName")) title->setVisible(false);
    if (auto bg = frame_->getChild<vp::MovieClip>("mcPopupBG")) bg->gotoAndStop(1);
    if (auto bar = frame_->getChildByName("mcScrollWithButtons")) bar->setVisible(false);
    if (auto close = frame_->getChildByName("closeBtn")) {
        close->setUseHandCursor(true);
        closeClick_ = close->addEventListener("click", [this](vp::Event&) { closePopup(); });
    }
}

void SpecialOfferPopup::initInstance() {
    if (content_ || !frame_) return;
    content_ = vp::ClipLibrary::instance().make("mcPersonalOfferPopupContent");
    if (!content_) return;
    content_->setPosition(13, 76);
    content_->setVisible(false);
    addChild(content_);
}

void SpecialOfferPopup::closePopup() {
    if (closed_) return;
    dispatchEvent(PopupEvent(PopupEvent::OFFER_CANCEL_REQUEST));
    dispatchClose();
}

void SpecialOfferPopup::closePopupFromMediator() { dispatchClose(); }

void SpecialOfferPopup::dispatchClose() {
    if (closed_) return;
    closed_ = true;
    dispatchEvent("close");
}

vp::Point SpecialOfferPopup::fitSize() const {
    auto bg = frame_ ? frame_->getChildByName("mcPopupBG") : nullptr;
    if (!bg) return {0, 0};
    auto b = bg->localBounds();
    return {b.width * bg->scaleX(), b.height * bg->scaleY()};
}

}  // namespace velmar
