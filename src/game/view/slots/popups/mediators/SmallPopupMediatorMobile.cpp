#include "view/slots/popups/mediators/SmallPopupMediatorMobile.h"

#include "events/PopupEvent.h"
#include "mobile/IStore.h"
#include "model/ApplicationModel.h"
#include "model/vo/UserVO.h"
#include "platform/mvc/Injector.h"
#include "services/ServerDataService.h"
#include "view/slots/popups/SmallPopup.h"

namespace velmar {

void SmallPopupMediatorMobile::inject(vp::Injector& injector) {
    SmallPopupMediator::inject(injector);
    store = injector.get<IStore>();
    dataService = injector.get<ServerDataService>();
}

void SmallPopupMediatorMobile::onRegister() {
    SmallPopupMediator::onRegister();
    listen(popup(), PopupEvent::RATE_APP_REQUEST, [this](vp::Event&) {
        if (store) store->redirectToApplicationRatePage();
    });
    listen(popup(), PopupEvent::UPDATE_APP_CONTENT, [this](vp::Event&) {
        if (store) store->redirectToApplicationUpdatePage();
    });
}

void SmallPopupMediatorMobile::onRemove() {
    // Without a player yet (a start that failed before the profile came) there is nothing
    // to refresh, and a request without a uid would only fail again.
    if (dataService && model && model->currentUser && model->currentUser->uid)
        dataService->getUserInfo(model->currentUser->uid);
}

}  // namespace velmar
