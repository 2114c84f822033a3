/*
 * Links the guest prompt to the login service: its login request starts a merge with "facebook",
 * and a login response on the module bus closes it.
 */
#include "view/slots/popups/mediators/DemoLoginPopupContentMediator.h"

#include "events/PopupEvent.h"
#include "platform/mvc/Injector.h"
#include "services/FBService.h"
#include "view/slots/popups/elements/DemoLoginPopupContent.h"

namespace velmar {

void DemoLoginPopupContentMediator::inject(vp::Injector& injector) { fbService = injector.get<FBService>(); }

void DemoLoginPopupContentMediator::onRegister() {
    auto& content = view<DemoLoginPopupContent>();
    // The response's data is not read: its arrival alone closes the prompt.
    listen(moduleBus(), PopupEvent::LOGIN_RESPONSE, [this](vp::Event&) { view<DemoLoginPopupContent>().closeLoginPopup(); });
    listen(content, PopupEvent::LOGIN_REQUEST, [this](vp::Event&) { fbService->mergeGuestWith("facebook"); });
    content.initInstance();
}

void DemoLoginPopupContentMediator::onRemove() { view<DemoLoginPopupContent>().destroy(); }

}  // namespace velmar
