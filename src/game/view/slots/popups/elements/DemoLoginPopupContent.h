#pragma once

#include <memory>

#include "platform/movie/Movie.h"

namespace velmar {

class TwinButton;

// The guest prompt's content ("mcDemoLoginPopupContent"): what a social login
// brings, and the login button ("PopupEvent.LOGIN_REQUEST").
class DemoLoginPopupContent : public vp::SymbolClip {
public:
    DemoLoginPopupContent();
    ~DemoLoginPopupContent() override;

    void initInstance();
    void setFinal(bool value);
    bool isFinal() const { return _isFinal; }
    void closeLoginPopup();
    void destroy() {}

    TwinButton* loginButton() const { return _loginButton.get(); }

private:
    std::unique_ptr<TwinButton> _loginButton;
    bool _isFinal = false;
    bool closed_ = false;
};

}  // namespace velmar
