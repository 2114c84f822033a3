#pragma once

#include <string>

#include "view/slots/popups/elements/TimelinePopup.h"

namespace velmar {

// A title splash ("mcFlashInfoPopup"): placed and played in when it reaches the
// stage, it stops at frame 47. It never dispatches "close": its opener gives it
// an automatic close time.
class FlashInfoPopup : public TimelinePopup {
public:
    static constexpr const char* TITLE_FREE_SPINS = "free_spins";
    static constexpr const char* TITLE_BONUS_GAME = "bonus_game";

    FlashInfoPopup();
    void initView(const std::string& title);

protected:
    void onStage() override { playIn(); }
};

}  // namespace velmar
