#pragma once

#include "view/slots/popups/FlashInfoPopup.h"

namespace velmar {

// The splash that opens the free spins.
class FreeSpinPopup : public FlashInfoPopup {
public:
    FreeSpinPopup() { initView(TITLE_FREE_SPINS); }
};

}  // namespace velmar
