#pragma once

#include "view/slots/popups/elements/BasicPopup.h"

namespace velmar {

// The dialog frame without a list, for the coin shops: the alternative
// background, no scroll bar; its close button closes it at once. Subclasses set
// their title with setPopupNameFrame and close through closeMyPopup.
class SimplifiedBasicPopup : public BasicPopup {
public:
    SimplifiedBasicPopup();

protected:
    void initInstanceBase();
};

}  // namespace velmar
