/*
 * Handles one cell from covered to revealed. A click only reports the cell's id and uncovers
 * nothing; the cell waits for setResult, which ends its pointer handling and starts the animation
 * and sound.
 */
#include "view/slots/popups/elements/ScratchCardItem.h"

#include "modules/common/events/SlotEvent.h"
#include "platform/display/InputEvents.h"
#include "platform/display/TextField.h"
#include "platform/media/Sound.h"
#include "platform/movie/ClipLibrary.h"

namespace velmar {

ScratchCardItem::ScratchCardItem() : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcScratchCardItem")) {
    gotoAndStop(COVERED);
}

void ScratchCardItem::initInstance(unsigned itemId) {
    _itemId = itemId;
    gotoAndStop(COVERED);
    // Keeps the clip's inner parts from being pointer targets, so the cell receives the input as a
    // whole.
    setMouseChildren(false);
    pointer_.add(addEventListener(vp::PointerEvent::OVER, [this](vp::Event&) { gotoAndStop(COVERED_OVER); }));
    pointer_.add(addEventListener(vp::PointerEvent::OUT, [this](vp::Event&) { gotoAndStop(COVERED); }));
    pointer_.add(addEventListener("click", [this](vp::Event&) {
        SlotEvent picked(SlotEvent::SCRATCH_CARD_ITEM_SELECTED, vp::Json(_itemId));
        dispatchEvent(picked);
    }));
}

void ScratchCardItem::setResult(unsigned value) {
    if (revealed_) return;
    revealed_ = true;
    // The listeners go before the animation starts; otherwise a pointer leaving the cell would
    // send it back to frame 1.
    pointer_.clear();
    setMouseEnabled(false);
    if (auto label = getChild<vp::TextField>("tfLabel")) label->setText("$" + std::to_string(value));
    gotoAndPlay(SCRATCH_FROM);
    // A timer ends the animation and settles the cell on its last frame.
    tasks_.callLater(SCRATCH_SECONDS, [this] { gotoAndStop(REVEALED); });
    if (auto sound = vp::ClipLibrary::instance().sound(SOUND)) sound->play();
}

}  // namespace velmar
