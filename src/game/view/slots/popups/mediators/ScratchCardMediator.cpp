#include "view/slots/popups/mediators/ScratchCardMediator.h"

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
        // Only the answer to this card's own pick: one to a card closed before it
        // came is not this card's.
        if (pick_ == 0 || dataService->currentTicket() != pick_) return;
        pick_ = 0;
        const vp::Json* d = static_cast<SlotEvent&>(e).eventData.json();
        if (!d) return;
        const std::uint32_t value = vp::json::uintField(*d, "moneyValue");
        mainModel->addCredits(value);
        view<ScratchCard>().scratchResult(value, vp::json::uintField(*d, "itemId"), vp::json::flagField(*d, "hasAnotherCard"));
    });
    listen(view(), SlotEvent::SCRATCH_CARD_ITEM_SELECTED, [this](vp::Event& e) {
        const vp::Json* id = static_cast<SlotEvent&>(e).eventData.json();
        if (id) pick_ = dataService->scratchRequest(vp::json::toUint(id));
    });
    view<ScratchCard>().initInstance();
}

void ScratchCardMediator::onRemove() {
    // A pick still out when the card closes is credited by the server all the same:
    // the player's data asked behind it brings that balance.
    if (pick_ != 0 && dataService->isPending(pick_)) dataService->getUserInfo(mainModel->currentUser->uid);
    SlotEvent publish(SlotEvent::UPDATE_CREDITS_INFO, vp::Json(mainModel->currentUser->credits));
    dispatchToModules(publish);
    view<ScratchCard>().destroy();
}

}  // namespace velmar
