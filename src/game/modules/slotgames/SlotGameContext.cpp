#include "modules/slotgames/SlotGameContext.h"

#include "modules/common/events/SlotEvent.h"
#include "modules/common/model/SlotModel.h"
#include "modules/slotgames/SlotGame.h"
#include "modules/slotgames/SlotGameMediator.h"

namespace velmar {

SlotGameContext::~SlotGameContext() = default;

void SlotGameContext::startup() {
    injector().mapSingleton<SlotModel>();
    mapViews();
    mapCommands();
    vp::Context::startup();
    moduleBus().dispatchEvent(SlotEvent(SlotEvent::GET_INITIAL_DATA));
}

// The slot screen's views, in the order of mapping.
void SlotGameContext::mapViews() { mediatorMap().mapView<SlotGame, SlotGameMediator>(); }

void SlotGameContext::mapCommands() {}

void SlotGameContext::dispose() {
    if (disposed()) return;
    // The root's mediator goes first (it stops listening everywhere), then the sequencer.
    mediatorMap().dispose();
    spinResultController_.reset();
    vp::Context::dispose();
}

}  // namespace velmar
