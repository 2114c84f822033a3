/*
 * Serves the middle bar's buttons through one handler that picks a popup by event type.
 * Achievements and gift-list events also go on to the module bus, where LobbyMediator fetches the
 * data. A guest gets the login prompt instead, and nothing is forwarded.
 */
#include "view/mediators/MiddleBarLobbyMediator.h"

#include <string_view>

#include "events/ModelEvent.h"
#include "events/PopupEvent.h"
#include "model/ApplicationModel.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Injector.h"
#include "view/components/LobbyPopups.h"
#include "view/slots/elements/MiddleBarLobby.h"

namespace velmar {

void MiddleBarLobbyMediator::inject(vp::Injector& injector) { mainModel = injector.get<ApplicationModel>(); }

MiddleBarLobby& MiddleBarLobbyMediator::bar() const { return view<MiddleBarLobby>(); }

void MiddleBarLobbyMediator::onRegister() {
    for (const char* type : {SlotEvent::ACHIEVMENT_DATA_REQUEST, PopupEvent::GIFTS_LIST_REQUEST, PopupEvent::USERS_LIST_REQUEST})
        listen(bar(), type, this, &MiddleBarLobbyMediator::onButton);
    listen(bus(), ModelEvent::MODEL_UPDATED, [this](vp::Event&) { bar().giftCountUpdate(mainModel->currentUser->giftsCount); });
    bar().initInstance();
}

void MiddleBarLobbyMediator::onRemove() { bar().destroy(); }

void MiddleBarLobbyMediator::onButton(vp::Event& e) {
    if (mainModel->isDemoUser) {
        LobbyPopups::showGuestPrompt();
        return;
    }
    // A string_view compares the characters; comparing raw char pointers would compare addresses.
    const std::string_view type = e.type();
    if (type == SlotEvent::ACHIEVMENT_DATA_REQUEST) {
        LobbyPopups::showAchievements();
        dispatchToModules(e);
    } else if (type == PopupEvent::GIFTS_LIST_REQUEST) {
        LobbyPopups::showCollectGifts();
        dispatchToModules(e);
    } else {
        // USERS_LIST_REQUEST is the one type left, since onRegister attaches this handler to just
        // three. It opens its popup without forwarding the event.
        LobbyPopups::showSendGift();
    }
}

}  // namespace velmar
