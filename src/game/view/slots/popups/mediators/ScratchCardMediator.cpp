#include "view/slots/popups/mediators/ScratchCardMediator.h"

#include <algorithm>
#include <cstdint>

#include "model/ApplicationModel.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Injector.h"
#include "services/ServerDataService.h"
#include "view/slots/popups/elements/ScratchCard.h"

namespace velmar {

void ScratchCardMediator::inject(vp::Injector& injector) {
    mainModel = injector.get<ApplicationModel>();
    dataService = injector.get<ServerDataService>();
}

void ScratchCardMediator::onRegister() {
    listen(moduleBus(), SlotEvent::SCRATCH_CARD_RESULT, [this](vp::Event& e) {
        const vp::Json* d = static_cast<SlotEvent&>(e).eventData.json();
        if (!d) return;
        const std::uint32_t value = vp::json::uintField(*d, "moneyValue");
        auto& credits = mainModel->currentUser->credits;
        credits = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{credits} + value, UINT32_MAX));
        view<ScratchCard>().scratchResult(value, vp::json::uintField(*d, "itemId"), vp::json::flagField(*d, "hasAnotherCard"));
    });
    listen(view(), SlotEvent::SCRATCH_CARD_ITEM_SELECTED, [this](vp::Event& e) {
        const vp::Json* id = static_cast<SlotEvent&>(e).eventData.json();
        if (id) dataService->scratchRequest(vp::json::toUint(id));
    });
    view<ScratchCard>().initInstance();
}

void ScratchCardMediator::onRemove() {
    SlotEvent publish(SlotEvent::UPDATE_CREDITS_INFO, vp::Json(mainModel->currentUser->credits));
    dispatchToModules(publish);
    view<ScratchCard>().destroy();
}

}  // namespace velmar
