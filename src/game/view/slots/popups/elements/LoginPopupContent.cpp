/*
 * Prepares the login dialog in two steps: initInstance hides it, and initContent wires the buttons
 * and shows it once it is known whether guests are allowed. Clicks only dispatch requests;
 * closeLoginPopup ends the dialog.
 */
#include "view/slots/popups/elements/LoginPopupContent.h"

#include "events/PopupEvent.h"
#include "modules/common/view/TwinButton.h"
#include "platform/movie/ClipLibrary.h"

namespace velmar {

LoginPopupContent::LoginPopupContent() : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcLoginPopupContent")) {}

LoginPopupContent::~LoginPopupContent() = default;

void LoginPopupContent::initInstance() { setVisible(false); }

void LoginPopupContent::initContent(bool demoAvailable) {
    // Only the first call counts, so a later demoAvailable value does not change the guest button.
    if (ready_) return;
    ready_ = true;
    if (auto b = getChild<vp::DisplayObjectContainer>("mcLoginBtn")) {
        _loginButton = std::make_unique<TwinButton>(b, true);
        _loginButton->addEventListener("click", [this](vp::Event&) { dispatchEvent(PopupEvent(PopupEvent::LOGIN_REQUEST)); });
    }
    if (auto b = getChild<vp::DisplayObjectContainer>("mcDemoBtn")) {
        _demoButton = std::make_unique<TwinButton>(b, true);
        _demoButton->addEventListener("click", [this](vp::Event&) { dispatchEvent(PopupEvent(PopupEvent::DEMO_REQUEST)); });
        // The guest button is wired either way and merely hidden when no demo is offered.
        _demoButton->setVisible(demoAvailable);
    }
    setVisible(true);
}

void LoginPopupContent::closeLoginPopup() {
    if (closed_) return;
    // Raised first, so "close" goes out once even if a listener calls back.
    closed_ = true;
    dispatchEvent("close");
}

}  // namespace velmar
