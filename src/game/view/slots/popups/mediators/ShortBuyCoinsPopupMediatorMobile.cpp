#include "view/slots/popups/mediators/ShortBuyCoinsPopupMediatorMobile.h"

#include <string_view>

#include "model/ApplicationModel.h"
#include "model/vo/BuyCoinVO.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "services/InAppPurchaseService.h"
#include "services/ServerDataService.h"
#include "view/slots/popups/ShortBuyCoinsPopupMobile.h"

namespace velmar {

const char* ShortBuyCoinsPopupMediatorMobile::listEvent() const { return SlotEvent::SPECIAL_OFFER_DATA_RESULT; }

void ShortBuyCoinsPopupMediatorMobile::onRegister() {
    BuyCoinsPopupMediator::onRegister();
    listen(moduleBus(), SlotEvent::PLATFORM_PURCHASES_RESULT, [this](vp::Event&) {
        if (buyItem && inAppsService && inAppsService->isSupported()) {
            auto pack = std::move(buyItem);  // one purchase per buy, however many answers follow
            buyItem.reset();
            startPurchase(pack);
        }
    });
    auto& shop = view<ShortBuyCoinsPopupMobile>();
    const auto& user = model ? model->currentUser : nullptr;
    if (user && user->socialProfile) shop.setUserName(user->socialProfile->firstName.value_or(""));
}

void ShortBuyCoinsPopupMediatorMobile::priceFromShopId(BuyCoinVO& pack) {
    std::string_view prefix;
    for (const auto& [platform, p] : ShopIdPrefix)
        if (std::string_view(platform) == "androidPlay") prefix = p;
    const std::string shopId = pack.shopId.value_or("");
    const auto at = shopId.find(prefix);
    if (at == std::string::npos) return;
    const std::string rest = shopId.size() > prefix.size() ? shopId.substr(prefix.size()) : std::string();
    if (rest.empty()) return;
    pack.realMoney = rest;
    pack.currencySymbol = std::string("$");
}

void ShortBuyCoinsPopupMediatorMobile::onPackList(std::vector<std::shared_ptr<BuyCoinVO>> packs) {
    for (auto& p : packs) priceFromShopId(*p);
    auto& shop = popup();
    if (packs.empty()) {
        shop.closePopup();
        return;
    }
    shop.initItems(packs);
    shop.setVisible(true);
}

void ShortBuyCoinsPopupMediatorMobile::buy(const std::shared_ptr<BuyCoinVO>& pack) {
    buyItem = pack;
    if (inAppsService && inAppsService->isSupported() && inAppsService->isPurchasesLoaded()) {
        buyItem.reset();
        startPurchase(pack);
        return;
    }
    if (dataService) dataService->getPlatformPurchases();
}

}  // namespace velmar
