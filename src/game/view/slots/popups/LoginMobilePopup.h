#pragma once

#include <memory>

#include "view/slots/popups/elements/BasicPopup.h"

namespace velmar {

class LoginPopupContent;

// The login dialog (title 7) shown at start when nobody is logged in. It has no
// close button: the player leaves it by logging in or by playing as a guest. A
// start-settings request that fails (or never answers, until its time-out) ends in
// "no connection", whose close starts again with a dialog that asks again.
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
