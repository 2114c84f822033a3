/*
 * Links the free-spin block to the module bus and reads the number of spins left from the slot
 * model. A spin event lowers the counter and ends the scatter animation, the intro and result
 * events start the block's own shows, and the block's events go back to the bus as fresh ones
 * without a payload.
 */
#include "modules/base_slot/mediators/FreeSpinBlockMediator.h"

#include "events/AppEvent.h"
#include "modules/base_slot/view/FreeSpinsBlock.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/events/SpinResultEvent.h"
#include "modules/common/model/SlotModel.h"
#include "modules/common/model/vo/SpinResultVO.h"
#include "platform/mvc/Injector.h"

namespace velmar {

void FreeSpinBlockMediator::inject(vp::Injector& injector) { slotModel = injector.get<SlotModel>(); }

FreeSpinsBlock& FreeSpinBlockMediator::block() const { return view<FreeSpinsBlock>(); }

void FreeSpinBlockMediator::onRegister() {
    block().initInstance();
    // Each free spin's spin comes while the model still counts it.
    listen(moduleBus(), SlotEvent::SPIN, [this](vp::Event&) {
        // An ordinary spin has no free spins left and must not touch the counter; the check also
        // keeps the subtraction below from wrapping.
        if (!slotModel || slotModel->freeSpinLeft == 0) return;
        // With 5 left in the model, the block shows 4 as this spin starts.
        block().updateFreeSpinCounter(slotModel->freeSpinLeft - 1);
        dispatchToModules(SlotEvent(SlotEvent::SCATTER_ANIMATION_ENDED));
    });
    listen(moduleBus(), SpinResultEvent::SHOW_FREESPINS, [this](vp::Event& e) {
        const auto* app = dynamic_cast<const AppEvent*>(&e);
        auto result = app ? app->eventData.record<SpinResultVO>() : nullptr;
        // Without a result record the symbol count is 0, but the intro still runs.
        block().showFreeSpins(slotModel ? slotModel->freeSpinLeft : 0, result ? result->freespinSymbolCount : 0);
    });
    listen(moduleBus(), SpinResultEvent::SHOW_FREESPINS_RESULT, [this](vp::Event&) { block().showFreeSpinsResult(); });
    listen(block(), SlotEvent::SCATTER_ANIMATION, [this](vp::Event&) { dispatchToModules(SlotEvent(SlotEvent::SCATTER_ANIMATION)); });
    listen(block(), SpinResultEvent::SHOW_FREESPINS_COMPLETE,
           [this](vp::Event&) { dispatchToModules(SpinResultEvent(SpinResultEvent::SHOW_FREESPINS_COMPLETE)); });
}

void FreeSpinBlockMediator::onRemove() { listeners().clear(); }

}  // namespace velmar
