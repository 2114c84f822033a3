/*
 * Prices the offer's packs from their product ids and holds back a buy until the store's purchases
 * are loaded. With them loaded a buy starts at once; otherwise the pack is kept in buyItem, the
 * platform purchases are requested, and their answer starts the purchase. Only one pack can wait:
 * a later buy replaces it.
 */
#include "view/slots/popups/mediators/ShortBuyCoinsPopupMediatorMobile.h"

#include <string_view>

#include "model/vo/BuyCoinVO.h"
#include "modules/common/events/SlotEvent.h"
#include "services/InAppPurchaseService.h"
#include "services/ServerDataService.h"

namespace velmar {

void ShortBuyCoinsPopupMediatorMobile::onRegister() {
    ShortBuyCoinsPopupMediator::onRegister();
    listen(moduleBus(), SlotEvent::PLATFORM_PURCHASES_RESULT, [this](vp::Event&) {
        if (buyItem && inAppsService && inAppsService->isSupported()) {
            auto pack = std::move(buyItem);  // one purchase per buy, however many answers follow
            buyItem.reset();
            startPurchase(pack);
        }
    });
}

// For example, the prefix followed by 4.99 gives realMoney 4.99; an id without the prefix, or with
// nothing after it, leaves the pack's price unchanged.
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
    ShortBuyCoinsPopupMediator::onPackList(std::move(packs));
}

void ShortBuyCoinsPopupMediatorMobile::buy(const std::shared_ptr<BuyCoinVO>& pack) {
    buyItem = pack;
    if (inAppsService && inAppsService->isSupported() && inAppsService->isPurchasesLoaded()) {
        // Cleared first so that a later purchases answer cannot start the same purchase again.
        buyItem.reset();
        startPurchase(pack);
        return;
    }
    if (dataService) dataService->getPlatformPurchases();
}

}  // namespace velmar
