/*
 * Turns the popup's close event into a bus message chosen by the popup's type: a connection
 * problem closes the slot game, and other types publish the current user's credits to the modules.
 */
#include "view/slots/popups/mediators/SmallPopupMediator.h"

#include "model/ApplicationModel.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Injector.h"
#include "view/slots/popups/SmallPopup.h"

namespace velmar {

void SmallPopupMediator::inject(vp::Injector& injector) { model = injector.get<ApplicationModel>(); }

SmallPopup& SmallPopupMediator::popup() const { return view<SmallPopup>(); }

void SmallPopupMediator::onRegister() {
    listen(popup(), "close", [this](vp::Event&) { onClose(); });
}

void SmallPopupMediator::onClose() {
    if (popup().popupType == SmallPopup::CONNECTION_PROBLEMS) {
        dispatch(SlotEvent(SlotEvent::SLOT_GAME_CLOSED));
        return;
    }
    // Before a player is known there is no balance to publish, so the close passes silently.
    if (!model || !model->currentUser) return;
    dispatchToModules(SlotEvent(SlotEvent::UPDATE_CREDITS_INFO, EventData(vp::Json(model->currentUser->credits))));
}

}  // namespace velmar
