#include "view/slots/popups/mediators/ShortBuyCoinsPopupMediator.h"

#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/BuyCoinVO.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "view/slots/popups/ShortBuyCoinsPopup.h"

namespace velmar {

const char* ShortBuyCoinsPopupMediator::listEvent() const { return SlotEvent::SPECIAL_OFFER_DATA_RESULT; }

ShortBuyCoinsPopup& ShortBuyCoinsPopupMediator::shop() const { return view<ShortBuyCoinsPopup>(); }

void ShortBuyCoinsPopupMediator::onRegister() {
    BuyCoinsPopupMediator::onRegister();
    listen(shop(), listEvent(), [this](vp::Event& e) { onPackListEvent(e); });
    const auto& user = model ? model->currentUser : nullptr;
    if (user && user->socialProfile) shop().setUserName(user->socialProfile->firstName.value_or(""));
}

void ShortBuyCoinsPopupMediator::onPackList(std::vector<std::shared_ptr<BuyCoinVO>> packs) {
    if (packs.empty()) {
        shop().closePopup();
        return;
    }
    shop().initItems(packs);
    PopupManager::revealPopup(shop());  // under another popup it waits for that one to go
}

}  // namespace velmar
