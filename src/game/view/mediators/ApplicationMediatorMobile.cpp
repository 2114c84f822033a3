#include "view/mediators/ApplicationMediatorMobile.h"

#include "mobile/IStore.h"
#include "mobile/adverts/IAdvertService.h"
#include "mobile/notifications/ILocalNotificationsService.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Injector.h"
#include "services/virtualmoney/ITapJoyMoneyService.h"
#include "framework/managers/PopupManager.h"
#include "view/slots/SlotMovieCache.h"
#include "view/slots/popups/SmallPopup.h"

namespace velmar {

void ApplicationMediatorMobile::inject(vp::Injector& injector) {
    ApplicationMediator::inject(injector);
    store = optionalInstance<IStore>(injector);
    advertService = optionalInstance<IAdvertService>(injector);
    tapJoy = optionalInstance<ITapJoyMoneyService>(injector);
    localNotifications = optionalInstance<ILocalNotificationsService>(injector);
    defaultIdleThreshold = userIdleThreshold_;
}

void ApplicationMediatorMobile::onRegister() {
    ApplicationMediator::onRegister();
    if (localNotifications) localNotifications->registration();
    copyResourcesFromBundle();
}

void ApplicationMediatorMobile::copyResourcesFromBundle() {
    SlotMovieCache().copyResourcesFromBundle(store && store->isUpdate());
}

void ApplicationMediatorMobile::loadAssetsForGame() {
    ApplicationMediator::loadAssetsForGame();
    screenType_ = LOADING_SCREEN;
    userIdleThreshold_ = 600;
}

void ApplicationMediatorMobile::addSlot() {
    ApplicationMediator::addSlot();
    screenType_ = SLOT_SCREEN;
}

void ApplicationMediatorMobile::openingFailed() {
    ApplicationMediator::openingFailed();
    screenType_ = LOBBY_SCREEN;
    userIdleThreshold_ = defaultIdleThreshold;
}

void ApplicationMediatorMobile::gameRemovedHandler(vp::Event& e) {
    const bool shown = slotShown_;
    ApplicationMediator::gameRemovedHandler(e);
    if (!shown) return;
    screenType_ = LOBBY_SCREEN;
    userIdleThreshold_ = defaultIdleThreshold;
    if (store && store->readyToRate()) showRatePrompt();
    if (tapJoy) tapJoy->updateVirtualBalance();
    if (advertService) advertService->postEvent(SlotEvent::SLOT_GAME_CLOSED);
}

}  // namespace velmar

namespace velmar {

void ApplicationMediatorMobile::showRatePrompt() {
    auto popup = std::make_shared<SmallPopup>();
    popup->initInstance(SmallPopup::RATE_APP_CONTENT, nullptr);
    PopupManager::showPopup(popup);
}

}  // namespace velmar
