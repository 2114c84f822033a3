/*
 * Wraps the login content in the basic popup's frame and closes when the content says so.
 */
#include "view/slots/popups/LoginMobilePopup.h"

#include "view/slots/popups/elements/LoginPopupContent.h"

namespace velmar {

LoginMobilePopup::LoginMobilePopup() = default;
LoginMobilePopup::~LoginMobilePopup() = default;

void LoginMobilePopup::initInstance() {
    initContainer(651, 483, 100, LOGIN, 18, 72, 1, -3);
    content_ = std::make_shared<LoginPopupContent>();
    content_->setPosition(26, 97);
    contentListeners_.add(content_->addEventListener("close", [this](vp::Event&) { closeMyPopup(); }));
    // With the frame's own button hidden, the content's "close" is the way out that this dialog
    // wires up.
    if (_closeBtn) _closeBtn->setVisible(false);
    if (frame()) frame()->addChild(content_);
    if (container()) container()->update();
}

}  // namespace velmar
