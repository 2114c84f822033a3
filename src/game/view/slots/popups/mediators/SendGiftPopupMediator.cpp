/*
 * Fills the gift list from the model and turns the popup's send request into a module-wide one.
 * The popup's event carries friend objects; the relayed event has the same type but carries only
 * their uid strings.
 */
#include "view/slots/popups/mediators/SendGiftPopupMediator.h"

#include "events/PopupEvent.h"
#include "model/ApplicationModel.h"
#include "model/vo/FriendVO.h"
#include "platform/mvc/Injector.h"
#include "view/slots/popups/SendGiftPopup.h"

namespace velmar {

void SendGiftPopupMediator::inject(vp::Injector& injector) { mainModel = injector.get<ApplicationModel>(); }

void SendGiftPopupMediator::onRegister() {
    listen(view(), PopupEvent::SEND_GIFT_REQUEST, [this](vp::Event& e) {
        using Friends = std::vector<std::shared_ptr<FriendVO>>;
        const Friends* chosen = static_cast<PopupEvent&>(e).eventData.get<Friends>();
        if (!chosen || chosen->empty()) return;
        mainModel->recordFriendsGiftSent(*chosen);
        std::vector<std::string> uids;
        // The relay skips null entries and friends without a uid, so it can be shorter than the
        // recorded list, even empty.
        for (const auto& f : *chosen)
            if (f && f->uid) uids.push_back(*f->uid);
        PopupEvent relay(PopupEvent::SEND_GIFT_REQUEST, EventData::of(uids));
        dispatchToModules(relay);
    });
    auto& popup = view<SendGiftPopup>();
    popup.initInstance();
    popup.initItems(mainModel->getFriendsForSendGiftPopup());
}

void SendGiftPopupMediator::onRemove() { view<SendGiftPopup>().destroy(); }

}  // namespace velmar
