#pragma once

#include "view/slots/popups/FlashInfoPopup.h"

namespace velmar {

// The splash before a bonus game.
class BonusGamePopup : public FlashInfoPopup {
public:
    BonusGamePopup() { initView(TITLE_BONUS_GAME); }
};

}  // namespace velmar
