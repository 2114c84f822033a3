/*
 * Runs the guest prompt, whose login click only dispatches a request; closing is a separate call
 * to closeLoginPopup. setFinal picks which of two drawn contents is visible.
 */
#include "view/slots/popups/elements/DemoLoginPopupContent.h"

#include "events/PopupEvent.h"
#include "modules/common/view/TwinButton.h"
#include "platform/movie/ClipLibrary.h"

namespace velmar {

DemoLoginPopupContent::DemoLoginPopupContent()
    : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcDemoLoginPopupContent")) {}

DemoLoginPopupContent::~DemoLoginPopupContent() = default;

void DemoLoginPopupContent::initInstance() {
    // A repeated call keeps the existing button and its single click listener.
    if (_loginButton) return;
    if (auto b = getChild<vp::DisplayObjectContainer>("mcLoginBtn")) {
        _loginButton = std::make_unique<TwinButton>(b, true);
        _loginButton->addEventListener("click", [this](vp::Event&) { dispatchEvent(PopupEvent(PopupEvent::LOGIN_REQUEST)); });
    }
}

// The two contents exclude each other: true shows the finish content and hides the features.
void DemoLoginPopupContent::setFinal(bool value) {
    _isFinal = value;
    if (auto features = getChildByName("mcGameFeaturesContent")) features->setVisible(!value);
    if (auto finish = getChildByName("mcGameFinishContent")) finish->setVisible(value);
}

void DemoLoginPopupContent::closeLoginPopup() {
    if (closed_) return;
    // Set before the dispatch, so a listener calling back cannot send "close" twice.
    closed_ = true;
    dispatchEvent("close");
}

}  // namespace velmar
