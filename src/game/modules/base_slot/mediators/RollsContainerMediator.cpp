/*
 * Moves the stop order and the winning symbols from the module bus to the reels, and sends their
 * stop report and swipes back to it. It keeps no state of its own.
 */
#include "modules/base_slot/mediators/RollsContainerMediator.h"

#include "modules/base_slot/view/RollsContainer.h"
#include "modules/base_slot/view/WinLineEntry.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/events/SpinResultEvent.h"
#include "platform/display/InputEvents.h"

namespace velmar {

RollsContainer& RollsContainerMediator::rolls() const { return view<RollsContainer>(); }

void RollsContainerMediator::onRegister() {
    listen(moduleBus(), SlotEvent::SHOW_WIN_LINE, [this](vp::Event& e) {
        auto entry = WinLineEntry::from(e);
        // An unreadable entry still reaches the reels, as an empty symbol list.
        rolls().showWinSymbols(entry ? entry->winSymbolsAtLines : std::vector<int>{});
    });
    listen(moduleBus(), SpinResultEvent::STOP_ROLLS, [this](vp::Event& e) {
        const auto* event = dynamic_cast<const SpinResultEvent*>(&e);
        const vp::Json* combination = event ? event->eventData.json() : nullptr;
        // Without a combination the reels get an empty object, so the order to stop is never
        // dropped.
        rolls().stopRolls(combination ? *combination : vp::Json::object());
    });
    listen(rolls(), SpinResultEvent::STOP_ROLLS_COMPLETE,
           [this](vp::Event&) { dispatchToModules(SpinResultEvent(SpinResultEvent::STOP_ROLLS_COMPLETE)); });
    rolls().initInstance();
    rolls().setSwipeListener([this](vp::Event& e) {
        const auto* swipe = dynamic_cast<const vp::SwipeEvent*>(&e);
        // Only an offset of 1 asks for a spin; other swipes are ignored.
        if (swipe && swipe->offsetY == 1) dispatchToModules(SlotEvent(SlotEvent::SPIN_SWAP));
    });
}

void RollsContainerMediator::onRemove() { rolls().destroy(); }

}  // namespace velmar
