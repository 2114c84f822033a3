/*
 * Hosts the guest login content on the basic popup's frame and closes itself when that content
 * dispatches "close".
 */
#include "view/slots/popups/DemoLoginPopup.h"

#include "view/slots/popups/elements/DemoLoginPopupContent.h"

namespace velmar {

DemoLoginPopup::DemoLoginPopup() = default;
DemoLoginPopup::~DemoLoginPopup() = default;

void DemoLoginPopup::initInstance() {
    initContainer(651, 483, 100, LOGIN, 18, 72, 1, -3);
    content_ = std::make_shared<DemoLoginPopupContent>();
    content_->setPosition(26, 97);
    // Connected before the content goes on the frame, so a "close" sent from then on is heard.
    contentClose_ = content_->addEventListener("close", [this](vp::Event&) { closeMyPopup(); });
    if (frame()) frame()->addChild(content_);
    if (container()) container()->update();
    content_->setFinal(false);
}

}  // namespace velmar
