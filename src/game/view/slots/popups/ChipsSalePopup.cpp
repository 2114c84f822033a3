/*
 * Builds the notice in one call: the container first, because the content hangs on its frame, then
 * the clip and its OK button, and the container update last, once the content is in place.
 */
#include "view/slots/popups/ChipsSalePopup.h"

#include "platform/movie/ClipLibrary.h"

namespace velmar {

void ChipsSalePopup::initInstance() {
    initContainer(651, 483, 100, CHIPS_SALE, 18, 72, 1, -3);
    auto content = vp::ClipLibrary::instance().make("mcChipsSaleContent");
    content->setPosition(90, 84);
    if (frame()) frame()->addChild(content);
    if (auto ok = content->getChild<vp::DisplayObjectContainer>("mcOkBtn")) {
        okButton = std::make_unique<TwinButton>(ok, true);
        okButton->addEventListener("click", [this](vp::Event&) { closeMyPopup(); });
    }
    if (container()) container()->update();
}

}  // namespace velmar
