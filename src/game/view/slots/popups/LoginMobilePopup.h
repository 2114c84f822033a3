#pragma once

#include <memory>

#include "view/slots/popups/elements/BasicPopup.h"

namespace velmar {

class LoginPopupContent;

// The login dialog (title 7) shown at start when nobody is logged in. Once its
// buttons are in it has no close button: the player leaves it by logging in or
// by playing as a guest. While the start settings are still out, the close
// button stays, so a dialog whose answer never comes can still be closed.
class LoginMobilePopup : public BasicPopup {
public:
    LoginMobilePopup();
    ~LoginMobilePopup() override;

    void initInstance();
    const std::shared_ptr<LoginPopupContent>& content() const { return content_; }

private:
    std::shared_ptr<LoginPopupContent> content_;
    vp::ConnectionBag contentListeners_;
};

}  // namespace velmar
