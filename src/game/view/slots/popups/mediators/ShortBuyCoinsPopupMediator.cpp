/*
 * Adds to the coin shop the waiting state of a popup that starts hidden. Packs that arrive are put
 * in the popup and it is revealed; an empty list closes it. While it waits, server events schedule
 * a check whether the pack request has ended, and offerSettled_ stops that check from acting once
 * either outcome is reached.
 */
#include "view/slots/popups/mediators/ShortBuyCoinsPopupMediator.h"

#include "events/ServerEvent.h"
#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/BuyCoinVO.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "services/ServerDataService.h"
#include "view/slots/popups/ShortBuyCoinsPopup.h"

namespace velmar {

const char* ShortBuyCoinsPopupMediator::listEvent() const { return SlotEvent::SPECIAL_OFFER_DATA_RESULT; }

ShortBuyCoinsPopup& ShortBuyCoinsPopupMediator::shop() const { return view<ShortBuyCoinsPopup>(); }

void ShortBuyCoinsPopupMediator::onRegister() {
    BuyCoinsPopupMediator::onRegister();
    listen(shop(), listEvent(), [this](vp::Event& e) { onPackListEvent(e); });
    const auto& user = model ? model->currentUser : nullptr;
    if (user && user->socialProfile) shop().setUserName(user->socialProfile->firstName.value_or(""));
    if (!shop().hiddenUntilPacks()) return;
    // Checked once each server event has been handled, and once the opener has
    // handed on an answer that came before the popup showed.
    for (const char* type : {ServerEvent::REQUEST, ServerEvent::RESPONSE, ServerEvent::ERROR})
        listen(bus(), type, [this](vp::Event&) { tasks().callLater(0, [this] { closeIfNoPacksCanCome(); }); });
    tasks().callLater(0, [this] { closeIfNoPacksCanCome(); });
}

void ShortBuyCoinsPopupMediator::closeIfNoPacksCanCome() {
    const std::uint64_t request = shop().packsRequest();
    // A request number of 0 means there is no request to judge by, and a pending one can still
    // bring packs; in both cases the shop stays.
    if (offerSettled_ || request == 0 || !dataService || dataService->isPending(request)) return;
    logger_.debug("the special offer brought no packs: the hidden shop closes");
    offerSettled_ = true;
    shop().closePopup();
}

void ShortBuyCoinsPopupMediator::onPackList(std::vector<std::shared_ptr<BuyCoinVO>> packs) {
    // Set before anything else, so a check already queued by callLater finds the offer settled and
    // does not close the shop.
    offerSettled_ = true;
    if (packs.empty()) {
        shop().closePopup();
        return;
    }
    shop().initItems(packs);
    PopupManager::revealPopup(shop());  // under another popup it waits for that one to go
}

}  // namespace velmar
