/*
 * Links the gift popup and the module bus in both directions. Collect and remove requests from the
 * view go out again to the modules, and the gift list answer comes back as records for the popup.
 * When the popup goes, the balance is published before its content is destroyed.
 */
#include "view/slots/popups/mediators/CollectGiftsPopupMediator.h"

#include "events/PopupEvent.h"
#include "model/ApplicationModel.h"
#include "model/vo/PresentVO.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Injector.h"
#include "view/slots/popups/CollectGiftsPopup.h"

namespace velmar {

void CollectGiftsPopupMediator::inject(vp::Injector& injector) { mainModel = injector.get<ApplicationModel>(); }

void CollectGiftsPopupMediator::onRegister() {
    for (const char* type : {PopupEvent::RECIEVE_GIFT_REQUEST, PopupEvent::REMOVE_PRESENT_REQUEST})
        listen(view(), type, [this](vp::Event& e) {
            // The relay keeps the type and data of the event it heard, so one handler serves both
            // requests.
            PopupEvent relay(e.type(), static_cast<PopupEvent&>(e).eventData);
            dispatchToModules(relay);
        });
    listen(moduleBus(), PopupEvent::GIFTS_LIST_RESPONSE, [this](vp::Event& e) {
        const vp::Json* data = static_cast<PopupEvent&>(e).eventData.json();
        const vp::Json* list = data ? vp::json::find(*data, "result") : nullptr;
        std::vector<std::shared_ptr<PresentVO>> gifts;
        if (list && list->is_array())
            for (const vp::Json& g : *list) {
                if (!g.is_object()) continue;
                auto p = std::make_shared<PresentVO>();
                // The sender object is made for each gift, so it exists even when the name and uid
                // are missing.
                p->user = std::make_shared<SocialDataVO>();
                p->user->firstName = vp::json::textField(g, "senderName");
                p->user->uid = vp::json::textField(g, "senderUid");
                p->giftValue = vp::json::uintField(g, "amount");
                p->presentId = vp::json::uintField(g, "id");
                const vp::Json* answerable = vp::json::find(g, "isResponseAvailable");
                // An absent flag counts as available; only a flag that is present and not truthy
                // turns the response off.
                p->isResponseAvailable = !answerable || vp::json::truthy(answerable);
                gifts.push_back(std::move(p));
            }
        view<CollectGiftsPopup>().initItems(std::move(gifts));
    });
    view<CollectGiftsPopup>().initInstance();
}

void CollectGiftsPopupMediator::onRemove() {
    // Needs a model with a current user, and reads the credits at removal, so the event carries
    // the balance as it stands then.
    SlotEvent publish(SlotEvent::UPDATE_CREDITS_INFO, vp::Json(mainModel->currentUser->credits));
    dispatchToModules(publish);
    view<CollectGiftsPopup>().destroy();
}

}  // namespace velmar
