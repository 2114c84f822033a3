/*
 * Runs the login popup from the start settings to the player's choice. onRegister attaches the
 * listeners, sets up the content and then asks for the startup data, whose answer initialises the
 * content and may bring up an update popup. A login request goes to Facebook, while a demo request
 * loads the user and game data without a login.
 */
#include "view/slots/popups/mediators/LoginPopupContentMediator.h"

#include "events/PopupEvent.h"
#include "framework/managers/PopupManager.h"
#include "mobile/IStore.h"
#include "model/ApplicationModel.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Injector.h"
#include "services/FBService.h"
#include "services/ServerDataService.h"
#include "view/mediators/ApplicationMediator.h"
#include "view/slots/popups/SmallPopup.h"
#include "view/slots/popups/elements/LoginPopupContent.h"

namespace velmar {

namespace {
// The start settings' "demoAvailable" compared loosely with 1: the number, the text or true.
bool isOne(const vp::Json* v) {
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    // The number 1 passes and 2 does not; as text only "1" passes, so "01" and "true" fail.
    if (v->is_number()) return v->get<double>() == 1;
    if (v->is_string()) return v->get<std::string>() == "1";
    return false;
}
}  // namespace

void LoginPopupContentMediator::inject(vp::Injector& injector) {
    dataService = injector.get<ServerDataService>();
    mainModel = injector.get<ApplicationModel>();
    fbService = injector.get<FBService>();
    // store may be null, which is why the version is read through a check in onRegister.
    store = optionalInstance<IStore>(injector);
}

void LoginPopupContentMediator::onRegister() {
    auto& content = view<LoginPopupContent>();
    listen(moduleBus(), PopupEvent::LOGIN_RESPONSE, [this](vp::Event&) { view<LoginPopupContent>().closeLoginPopup(); });
    listen(moduleBus(), SlotEvent::STARTUP_PARAMS_RECEIVED, [this](vp::Event& e) {
        const vp::Json* data = static_cast<SlotEvent&>(e).eventData.json();
        const vp::Json* result = data ? vp::json::find(*data, "result") : nullptr;
        // Without a result object neither the content nor the update popup is touched.
        if (!result || !result->is_object()) return;
        view<LoginPopupContent>().initContent(isOne(vp::json::find(*result, "demoAvailable")));
        if (vp::json::flagField(*result, "needUpdate")) {
            auto update = std::make_shared<SmallPopup>();
            update->initInstance(SmallPopup::UPDATE_APP_CONTENT, vp::Json::object());
            PopupManager::showPopup(update);
        }
    });
    listen(content, PopupEvent::LOGIN_REQUEST, [this](vp::Event&) { fbService->loginFacebook(); });
    listen(content, PopupEvent::DEMO_REQUEST, [this](vp::Event&) {
        // The demo road waits for no login response: both requests go out and the popup closes at
        // once.
        dataService->getUserInitData();
        dataService->getSlotGames();
        view<LoginPopupContent>().closeLoginPopup();
    });
    content.initInstance();
    // Asked for last, so the startup listener and the content are ready before an answer can come.
    dataService->getStartupData(store ? store->applicationVersion() : std::string());
}

void LoginPopupContentMediator::onRemove() { view<LoginPopupContent>().destroy(); }

}  // namespace velmar
