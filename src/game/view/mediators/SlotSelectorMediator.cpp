/*
 * Feeds the slot carousel from the application model and acts on the player's choice. A playable
 * slot's event is dispatched onward unchanged, while a locked slot opens a coin offer and requests
 * its contents. Model updates are heard on the model's own dispatcher, so appModel must be
 * injected before registration.
 */
#include "view/mediators/SlotSelectorMediator.h"

#include <string>

#include "events/ModelEvent.h"
#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Injector.h"
#include "services/ServerDataService.h"
#include "view/components/LobbyPopups.h"
#include "view/slots/elements/SlotSelector.h"
#include "view/slots/popups/ShortBuyCoinsPopup.h"

namespace velmar {

void SlotSelectorMediator::inject(vp::Injector& injector) {
    appModel = injector.get<ApplicationModel>();
    dataService = injector.get<ServerDataService>();
    // The offer is optional; without a mapping the pointer stays null and onLockedSlot passes that
    // null to makeShortCoinOffer.
    if (injector.hasMapping<ShortCoinOffer>()) shortCoinOffer = injector.get<ShortCoinOffer>();
}

SlotSelector& SlotSelectorMediator::selector() const { return view<SlotSelector>(); }

void SlotSelectorMediator::onRegister() {
    listen(appModel->eventDispatcher(), ModelEvent::MODEL_UPDATED, [this](vp::Event&) {
        selector().init(appModel->slotGames, appModel->currentUser->level, appModel->currentUser->keys);
    });
    listen(selector(), SlotEvent::SLOT_GAME_SELECTED, [this](vp::Event& e) { dispatch(e); });
    listen(selector(), SlotEvent::LOCKED_SLOT_GAME_SELECTED, this, &SlotSelectorMediator::onLockedSlot);
    selector().initInstance();
}

void SlotSelectorMediator::onRemove() { selector().destroy(); }

void SlotSelectorMediator::onLockedSlot(vp::Event& e) {
    auto slot = static_cast<SlotEvent&>(e).eventData.record<SlotVO>();
    auto popup = LobbyPopups::makeShortCoinOffer(shortCoinOffer.get());
    // The server gets the slot id as text: slot 12 sends "12", and an event without a slot record
    // sends "0".
    LobbyPopups::awaitOffers(popup, dataService->getSpecialOffer(ShortBuyCoinsPopup::SPECIAL_EVENT_LOCKED_SLOT,
                                                                 std::to_string(slot ? slot->slotId : 0)));
    LobbyPopups::show(popup);
}

}  // namespace velmar
