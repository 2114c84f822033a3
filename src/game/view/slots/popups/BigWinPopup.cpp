/*
 * Fills the inherited win splash at construction; once staged, it starts the sound chosen by its
 * type, then plays in.
 */
#include "view/slots/popups/BigWinPopup.h"

namespace velmar {

BigWinPopup::BigWinPopup(long long score, const std::string& type) { initView(score, type); }

std::string BigWinPopup::soundName() const { return type() == TYPE_5_OF_A_KIND ? SOUND_FIVE_IN_A_ROW : SOUND_BIG_WIN; }

void BigWinPopup::onStage() {
    playLibrarySound(soundName());
    show();
}

}  // namespace velmar
