/*
 * Shows one shared clip whose title child is stopped at the frame named by the title.
 */
#include "view/slots/popups/FlashInfoPopup.h"

namespace velmar {

FlashInfoPopup::FlashInfoPopup() : TimelinePopup("mcFlashInfoPopup") {}

void FlashInfoPopup::initView(const std::string& title) {
    if (auto t = part<vp::MovieClip>("title_mc")) t->gotoAndStop(title);
}

}  // namespace velmar
