#pragma once

#include <memory>

#include "platform/movie/Movie.h"

namespace velmar {

class TwinButton;

// The login dialog's content ("mcLoginPopupContent"): the social login button
// ("PopupEvent.LOGIN_REQUEST") and, when the server offers it, the guest button
// ("PopupEvent.DEMO_REQUEST"). Hidden until the start settings are in.
class LoginPopupContent : public vp::SymbolClip {
public:
    LoginPopupContent();
    ~LoginPopupContent() override;

    void initInstance();
    void initContent(bool demoAvailable);
    void closeLoginPopup();
    void destroy() {}

    TwinButton* loginButton() const { return _loginButton.get(); }
    TwinButton* demoButton() const { return _demoButton.get(); }
    bool ready() const { return ready_; }

private:
    std::unique_ptr<TwinButton> _loginButton;
    std::unique_ptr<TwinButton> _demoButton;
    bool ready_ = false;
    bool closed_ = false;
};

}  // namespace velmar
