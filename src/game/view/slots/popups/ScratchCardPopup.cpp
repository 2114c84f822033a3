/*
 * Builds the dialog frame, puts a ScratchCard in it and closes the dialog when the card dispatches
 * "close". initInstance must run first: before it, hasAnotherCard answers false.
 */
#include "view/slots/popups/ScratchCardPopup.h"

#include "view/slots/popups/elements/ScratchCard.h"

namespace velmar {

ScratchCardPopup::ScratchCardPopup() = default;
ScratchCardPopup::~ScratchCardPopup() = default;

void ScratchCardPopup::initInstance() {
    initContainer(651, 483, 100, SCRATCH_CARD, 18, 72, 1, -3);
    _content = std::make_shared<ScratchCard>();
    _content->setPosition(36, 86);
    // The handler captures this, so the connection is kept in a member of the popup and not
    // dropped.
    contentClose_ = _content->addEventListener("close", [this](vp::Event&) { closeMyPopup(); });
    if (frame()) frame()->addChild(_content);
    if (container()) container()->update();
}

bool ScratchCardPopup::hasAnotherCard() const { return _content && _content->hasAnotherCard(); }

}  // namespace velmar
