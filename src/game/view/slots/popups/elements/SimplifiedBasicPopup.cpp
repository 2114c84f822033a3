/*
 * Strips the inherited dialog frame during construction: the background goes to its second frame
 * and the scroll bar skin is removed, where present.
 */
#include "view/slots/popups/elements/SimplifiedBasicPopup.h"

namespace velmar {

SimplifiedBasicPopup::SimplifiedBasicPopup() { initInstanceBase(); }

void SimplifiedBasicPopup::initInstanceBase() {
    if (!frame()) return;
    if (auto bg = frame()->getChild<vp::MovieClip>("mcPopupBG")) bg->gotoAndStop(2);
    if (auto skin = frame()->getChildByName("mcScrollWithButtons")) frame()->removeChild(skin);
}

}  // namespace velmar
