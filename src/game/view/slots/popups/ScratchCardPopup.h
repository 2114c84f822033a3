#pragma once

#include <memory>

#include "view/slots/popups/elements/BasicPopup.h"

namespace velmar {

class ScratchCard;

// The scratch card's dialog (title 6): the card and the frame's close button,
// which closes it at any time. It closes when the card is done.
class ScratchCardPopup : public BasicPopup {
public:
    ScratchCardPopup();
    ~ScratchCardPopup() override;

    void initInstance();
    // The server's latest word on a further card.
    bool hasAnotherCard() const;
    const std::shared_ptr<ScratchCard>& content() const { return _content; }

private:
    std::shared_ptr<ScratchCard> _content;
    vp::ScopedConnection contentClose_;
};

}  // namespace velmar
