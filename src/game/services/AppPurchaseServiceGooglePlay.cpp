/*
 * Turns billing events into server validations, and the server's answers into coin credits. The
 * first isSupported() call starts billing, Ready asks for the inventory, and owned purchases found
 * there are re-checked before the initial loading ends. Pack ids that arrive earlier wait in
 * checkList_; their details later price the list kept by the base class. makePurchase opens an
 * order number that travels with the validation, so the answer can end that order, release the
 * screen and name the order in the credit. A valid answer leads to consuming the item, after which
 * the inventory is loaded again.
 */
#include "services/AppPurchaseServiceGooglePlay.h"

#include "events/ServerEvent.h"
#include "model/vo/BuyCoinVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Injector.h"
#include "services/PaymentCredit.h"
#include "services/ServerDataService.h"
#include "utils/GameSettings.h"

namespace velmar {

AppPurchaseServiceGooglePlay::AppPurchaseServiceGooglePlay() = default;
AppPurchaseServiceGooglePlay::~AppPurchaseServiceGooglePlay() = default;

void AppPurchaseServiceGooglePlay::inject(vp::Injector& in) {
    BasePurchaseService::inject(in);
    if (in.hasMapping<vp::Billing>()) billing_ = in.get<vp::Billing>();
    publicKey_ = GameSettings::current().storePublicKey;
}

// The first call starts billing as a side effect. loadPurchasesList drops its ids while the flag
// is false, so this must run before pack ids arrive. Later calls return the flag as the Ready and
// Unsupported events left it.
bool AppPurchaseServiceGooglePlay::isSupported() {
    if (!init_) init();
    return isSupported_;
}

void AppPurchaseServiceGooglePlay::init() {
    // Set before the attempt, so a start that fails or throws is not tried again by the next
    // isSupported().
    init_ = true;
    try {
        if (!billing_) billing_ = std::make_shared<vp::BillingStandIn>(vp::BillingStandIn::configFromEnvironment());
        if (!billing_->isSupported()) {
            isSupported_ = false;
            return;
        }
        billing_->create();
        // Set before billing starts: an Unsupported event raised inside startBilling would
        // otherwise be overwritten with true.
        isSupported_ = true;
        subscription_ = billing_->subscribe([this](const vp::BillingEvent& e) { onBillingEvent(e); });
        billing_->startBilling(publicKey_);
    } catch (const std::exception& ex) {
        logger_.debug("billing did not start: {}", ex.what());
    }
}

void AppPurchaseServiceGooglePlay::onBillingEvent(const vp::BillingEvent& e) {
    using K = vp::BillingEventKind;
    switch (e.kind) {
    case K::Ready:
        isSupported_ = true;
        billing_->loadInventory();
        break;
    case K::Unsupported:
        logger_.debug("billing is not supported");
        isSupported_ = false;
        unlockOne();
        break;
    case K::InventoryLoaded: onInventoryLoaded(e.purchases); break;
    case K::InventoryFailed:
        logger_.debug("inventory failed: {} {}", e.errorId, e.message);
        unlockOne();
        break;
    case K::ItemDetails: onItemDetails(e.details); break;
    case K::DetailsFailed:
        logger_.debug("item details failed: {}", e.message);
        unlockOne();
        toModule(SlotEvent::EXCHANGE_DATA_RESULT, vp::Json{{"result", vp::Json::array()}});
        break;
    case K::PurchaseSucceeded:
        billing_->loadInventory();
        // With recheck false the validation carries purchase_, so its answer ends the player's
        // order.
        for (const auto& p : e.purchases) validatePurchase(p, false);
        break;
    case K::PurchaseFailed:
        logger_.debug("purchase of {} failed: {} {}", e.itemId, e.errorId, e.message);
        onPurchaseFailed();
        break;
    // The reload takes the consumed item out of inventory_. While it is still listed there,
    // makePurchase validates the old purchase instead of starting a new one.
    case K::ItemConsumed: billing_->loadInventory(); break;
    case K::ConsumeFailed:
        logger_.debug("consume of {} failed: {}", e.itemId, e.message);
        unlockOne();
        billing_->loadInventory();
        break;
    }
}

void AppPurchaseServiceGooglePlay::onInventoryLoaded(const std::vector<vp::BillingPurchase>& purchases) {
    inventory_ = purchases;
    // After the initial loading an inventory only replaces the stored copy. Before that, an empty
    // one ends the loading at once, while owned purchases go out as re-checks and a timer ends the
    // loading whether or not their answers have come.
    if (paymentsLoaded_) return;
    if (inventory_.empty()) return finishInitialLoading();
    for (const auto& p : inventory_) validatePurchase(p, true);
    tasks_.callLater(INITIAL_LOADING_SECONDS, [this] { finishInitialLoading(); });
}

void AppPurchaseServiceGooglePlay::finishInitialLoading() {
    // Several early inventories can each leave a timer behind; the first to arrive here does the
    // work.
    if (paymentsLoaded_) return;
    paymentsLoaded_ = true;
    if (checkList_ && !checkList_->empty()) {
        // Gives back the lock taken when the ids were queued; the details request takes its own
        // below, so the count stays level.
        unlockOne();
        auto ids = std::move(*checkList_);
        checkList_.reset();
        billing_->loadItemDetails(ids);
        lockApp();
    }
    checkList_.reset();
}

void AppPurchaseServiceGooglePlay::platformPurchases(SlotEvent& e) {
    std::vector<std::string> ids;
    const vp::Json* data = e.eventData.json();
    const vp::Json* list = data ? vp::json::find(*data, "result") : nullptr;
    if (list && list->is_array())
        for (const vp::Json& item : *list) {
            // Entries that are no object or have no shopId are skipped: [{"shopId":"a"}, 5, {}]
            // gives just "a".
            auto id = item.is_object() ? vp::json::textField(item, "shopId") : std::nullopt;
            if (id) ids.push_back(*id);
        }
    loadPurchasesList(ids);
}

void AppPurchaseServiceGooglePlay::loadPurchasesList(const std::vector<std::string>& ids) {
    if (!isSupported_) return;
    // Once loading is over, details are requested for the whole list. Before that, ids already
    // priced are filtered out and the rest replace any earlier queue: with "a" priced, a request
    // for "a" and "b" queues "b".
    if (paymentsLoaded_) {
        billing_->loadItemDetails(ids);
        lockApp();
        return;
    }
    std::vector<std::string> queue;
    for (const auto& id : ids)
        if (!purchaseProperties_ || !purchaseProperties_->count(id)) queue.push_back(id);
    if (queue.empty()) {
        checkList_.reset();
        return;
    }
    checkList_ = std::move(queue);
    lockApp();
}

void AppPurchaseServiceGooglePlay::onItemDetails(const std::vector<vp::BillingItemDetails>& details) {
    // Creating the map is what makes isPurchasesLoaded() true, even when the store returned no
    // details. From then on processServerInApps delivers without asking for the ids again. An id
    // already present keeps its first price.
    if (!purchaseProperties_) purchaseProperties_.emplace();
    for (const auto& d : details)
        if (!purchaseProperties_->count(d.itemId)) (*purchaseProperties_)[d.itemId] = PurchaseParams{{}, d.price};
    if (uiPurchases_) makeRequestToValidatePurchases(validPurchases(*uiPurchases_));
    toModule(SlotEvent::PLATFORM_PURCHASES_RESULT, vp::Json{{"result", vp::Json::array()}});
}

std::uint64_t AppPurchaseServiceGooglePlay::makePurchase(const std::shared_ptr<BuyCoinVO>& purchase,
                                                         std::function<void(const vp::Json&)>) {
    if (!purchase || !billing_) return 0;
    canLockApp_ = true;
    lockApp();
    // Counting up before use makes the first order 1, which leaves 0 free to mean that no shop
    // order is involved.
    purchase_ = ++orders_;
    const std::string shopId = purchase->shopId.value_or("");
    for (const auto& owned : inventory_)
        if (owned.itemId == shopId) {
            // Bought earlier and never consumed: the player gets that one, not a second charge.
            validatePurchase(owned, false);
            return purchase_;
        }
    const std::int64_t now = vp::Scheduler::hasInstance() ? vp::Scheduler::instance().wallMillis() : 0;
    billing_->purchase(shopId, shopId + "_" + std::to_string(now));
    return purchase_;
}

void AppPurchaseServiceGooglePlay::onPurchaseFailed() {
    for (const auto& p : inventory_) validatePurchase(p, true);
    unlockOne();
    // A store that answers "already owned" knows a purchase the last inventory did
    // not hold: with the inventory fresh, the next buy of the pack validates it.
    billing_->loadInventory();
}

void AppPurchaseServiceGooglePlay::validatePurchase(const vp::BillingPurchase& p, bool recheck) {
    if (!dataService_) return;
    const std::uint64_t purchase = recheck ? 0 : purchase_;
    // One validation of an order at a time: the inventory reload after a purchase
    // would otherwise send the same order again while the first answer is out. A
    // purchase that asks for an order already out is joined to it: that answer ends it.
    for (auto& [ticket, v] : validating_)
        if (v.orderId == p.orderId && dataService_->isPending(ticket)) {
            // Only a real order number is written, so a later re-check cannot erase the order
            // already waiting on this ticket. The entry's recheck flag stays as sent, which is why
            // transactionValidated looks at the order number as well.
            if (purchase) v.purchase = purchase;
            return;
        }
    std::erase_if(validating_, [&](const auto& entry) { return !dataService_->isPending(entry.first); });
    const auto ticket = dataService_->validatePlaymarketReceipt(p.itemId, p.orderId, p.jsonData, p.signature, recheck);
    validating_[ticket] = {p.orderId, recheck, purchase};
}

void AppPurchaseServiceGooglePlay::transactionValidated(ServerEvent& event) {
    const vp::Json* data = event.serverData.json();
    // For a ticket not found below, the defaults apply: no order id, no re-check and order 0. Such
    // an answer still ends the purchase lock unless it carries a true recheck flag.
    Validation request;
    if (auto it = validating_.find(event.ticket); it != validating_.end()) {
        request = it->second;
        validating_.erase(it);
    }
    auto endPurchase = [this] {
        fullUnlockApp();
        canLockApp_ = false;
    };
    if (!data || !data->is_object()) {
        logger_.debug("a validation answer that is no object");
        if (!request.recheck || request.purchase) endPurchase();
        return;
    }
    // An answer without the flag is read with the flag its request carried.
    const vp::Json* flag = vp::json::find(*data, "recheck");
    const bool recheck = flag ? vp::json::truthy(flag) : request.recheck;
    try {
        const bool valid = vp::json::flagField(*data, "isValid");
        const std::uint32_t coins = vp::json::uintField(*data, "moneyCount");
        // The server's coins reach the player whether the order was bought now or
        // is re-checked (a purchase of an earlier run that the server credits only now);
        // the credit names the shop's order, 0 when no shop asked for it.
        if (valid && coins > 0) {
            // The insertion doubles as the duplicate test. If order "A1" is answered twice with
            // 500 coins, the first answer announces 500 and the second is only logged, yet both go
            // on to consume the item.
            if (request.orderId.empty() || announced_.insert(request.orderId).second)
                toModule(SlotEvent::ACCEPT_PAYMENT_FINISH, PaymentCredit{coins, request.purchase}.payload());
            else
                logger_.debug("order {} was credited before", request.orderId);
        }
        if (valid) {
            const auto itemId = vp::json::textField(*data, "itemId");
            if (itemId && billing_) billing_->consume(*itemId);
        }
    } catch (const std::exception& ex) {
        logger_.debug("validation answer: {}", ex.what());
    }
    // Placed after the catch, so an answer whose fields cannot be read still releases the screen.
    // A plain re-check leaves the locks alone, because another purchase may be holding them.
    if (!recheck || request.purchase) endPurchase();
}

}  // namespace velmar
