/*
 * Joins two lists that arrive separately, the server's packs and the store's prices, and delivers
 * the result to the shop. processServerInApps keeps the packs and delivers at once if store
 * details are known; otherwise it asks the server for the platform's ids, and the store binding
 * completes the work when details arrive. Delivery also ends the lock period, whose counter is
 * shared with the binding.
 */
#include "services/BasePurchaseService.h"

#include <algorithm>

#include "events/SystemEvent.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"
#include "services/ServerDataService.h"

namespace velmar {

namespace {
double numberOf(const vp::Json& pack, const char* key) {
    const vp::Json* v = vp::json::find(pack, key);
    if (!v) return 0;
    if (v->is_number()) return v->get<double>();
    if (v->is_string()) {
        try {
            // Text is read up to its first character that is not part of a number, so "12abc"
            // gives 12. Text without a leading number gives 0.
            return std::stod(v->get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}
}  // namespace

void BasePurchaseService::inject(vp::Injector& in) {
    dataService_ = in.get<ServerDataService>();
    moduleBus_ = in.get<vp::ModuleBus>();
    contextBus_ = in.get<vp::ContextBus>();
}

void BasePurchaseService::processServerInApps(SlotEvent& e) {
    const vp::Json* data = e.eventData.json();
    const vp::Json* list = data ? vp::json::find(*data, "result") : nullptr;
    // A missing or malformed list becomes an empty array, so the shop still gets a delivery.
    uiPurchases_ = list && list->is_array() ? *list : vp::Json::array();
    if (isPurchasesLoaded()) makeRequestToValidatePurchases(validPurchases(*uiPurchases_));
    else if (dataService_) dataService_->getPlatformPurchases();
}

vp::Json BasePurchaseService::validPurchases(vp::Json& list) const {
    vp::Json kept = vp::Json::array();
    if (!list.is_array()) return kept;
    for (vp::Json& pack : list) {
        if (!pack.is_object()) continue;
        const auto shopId = vp::json::textField(pack, "shopId");
        const PurchaseParams* params = nullptr;
        if (shopId && purchaseProperties_) {
            auto it = purchaseProperties_->find(*shopId);
            if (it != purchaseProperties_->end()) params = &it->second;
        }
        if (params) {
            // Written before the copy is taken, so both the caller's list and the result carry the
            // price. An empty store value leaves the server's own field in place.
            if (!params->price.empty()) pack["realMoney"] = params->price;
            if (!params->currencySymbol.empty()) pack["currencySymbol"] = params->currencySymbol;
            kept.push_back(pack);
        } else if (vp::json::flagField(pack, "top")) {
            kept.push_back(pack);
        }
    }
    // Packs of equal value keep the server's order, and those without a readable value count as 0.
    std::stable_sort(kept.begin(), kept.end(), [](const vp::Json& a, const vp::Json& b) {
        return numberOf(a, "totalValue") > numberOf(b, "totalValue");
    });
    return kept;
}

void BasePurchaseService::makeRequestToValidatePurchases(vp::Json list) {
    validPurchases_ = std::move(list);
    deliverPurchases();
}

void BasePurchaseService::deliverPurchases() {
    fullUnlockApp();
    canLockApp_ = false;
    toModule(SlotEvent::EXCHANGE_DATA_RESULT, vp::Json{{"result", validPurchases_}});
    // Sent in addition to the counted unlocks, even when the counter was already 0.
    if (contextBus_) contextBus_->dispatchEvent(SystemEvent(SystemEvent::UNLOCK_APP));
}

void BasePurchaseService::toModule(const char* type, EventData payload) {
    if (moduleBus_ && moduleBus_->hasEventListener(type)) moduleBus_->dispatchEvent(SlotEvent(type, std::move(payload)));
}

void BasePurchaseService::lockApp() {
    if (!canLockApp_) return;
    ++locksCounter_;
    if (contextBus_) contextBus_->dispatchEvent(SystemEvent(SystemEvent::LOCK_APP));
}

void BasePurchaseService::unlockOne() {
    if (!canLockApp_ || locksCounter_ <= 0) return;
    --locksCounter_;
    if (contextBus_) contextBus_->dispatchEvent(SystemEvent(SystemEvent::UNLOCK_APP));
}

void BasePurchaseService::fullUnlockApp() {
    while (locksCounter_ > 0) {
        // Lowered before the event, so a listener that calls back in sees the remaining count.
        // Three held locks give three unlock events, whatever canLockApp_ says.
        --locksCounter_;
        if (contextBus_) contextBus_->dispatchEvent(SystemEvent(SystemEvent::UNLOCK_APP));
    }
}

}  // namespace velmar
