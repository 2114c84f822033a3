#pragma once

#include <string>

#include "view/slots/popups/FlashPopup.h"

namespace velmar {

// The big win, mega win or five-of-a-kind splash of a spin: on reaching the stage
// it plays its sound ("five_in_a_row" for five of a kind, else "big_win") and opens.
class BigWinPopup : public FlashPopup {
public:
    static constexpr const char* SOUND_BIG_WIN = "big_win";
    static constexpr const char* SOUND_FIVE_IN_A_ROW = "five_in_a_row";

    explicit BigWinPopup(long long score, const std::string& type = "");

    std::string soundName() const;

protected:
    void onStage() override;
};

}  // namespace velmar
