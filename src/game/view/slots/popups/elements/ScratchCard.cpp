/*
 * Runs the picking rounds of a scratch card. A cell's click reaches onItemSelected, which locks
 * the card and passes the pick on; scratchResult then reveals the cell and either unlocks the card
 * after a delay or schedules its close.
 */
#include "view/slots/popups/elements/ScratchCard.h"

#include "modules/common/events/SlotEvent.h"
#include "platform/movie/ClipLibrary.h"
#include "view/slots/popups/elements/ScratchCardItem.h"

namespace velmar {

ScratchCard::ScratchCard() : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcScratchCard")) {}

ScratchCard::~ScratchCard() = default;

void ScratchCard::initInstance() {
    // The old listeners and cells go before new ones are made, so the card holds a single set of
    // nine.
    cells_.clear();
    for (auto& cell : _scratchItemsArray) removeChild(cell);
    _scratchItemsArray.clear();
    for (unsigned id = 0; id < CELLS; ++id) {
        auto cell = std::make_shared<ScratchCardItem>();
        // Ids run row by row: id 5 is column 5 % 3 = 2 and row 5 / 3 = 1, at 518, 133.
        cell->setPosition(X_COORDS[id % 3], Y_COORDS[id / 3]);
        cell->initInstance(id);
        cells_.add(cell->addEventListener(SlotEvent::SCRATCH_CARD_ITEM_SELECTED, this, &ScratchCard::onItemSelected));
        addChild(cell);
        _scratchItemsArray.push_back(cell);
    }
    _currentStep = 0;
    _clickEnabled = true;
}

void ScratchCard::onItemSelected(vp::Event& e) {
    // The cell's event has the same type as the card's own. Stopping it here means listeners
    // further out get only accepted picks.
    e.stopImmediatePropagation();
    if (!_clickEnabled || _currentStep >= PICKS) return;
    // Lock and count change before the dispatch, so an answer given inside it already sees the new
    // step.
    _clickEnabled = false;
    ++_currentStep;
    SlotEvent picked(SlotEvent::SCRATCH_CARD_ITEM_SELECTED, static_cast<SlotEvent&>(e).eventData);
    dispatchEvent(picked);
}

void ScratchCard::scratchResult(unsigned value, unsigned itemId, bool hasAnotherCard) {
    // Once the third answer has scheduled the close, further answers are ignored.
    if (closing_) return;
    _hasAnotherCard = hasAnotherCard;
    if (_currentStep >= PICKS) {
        closing_ = true;
        tasks_.callLater(CLOSE_DELAY, [this] {
            vp::Event close("close");
            dispatchEvent(close);
        });
    } else {
        tasks_.callLater(NEXT_PICK_DELAY, [this] { _clickEnabled = true; });
    }
    // Only the card's own cells: an id from elsewhere reveals nothing.
    if (itemId < _scratchItemsArray.size()) _scratchItemsArray[itemId]->setResult(value);
}

}  // namespace velmar
