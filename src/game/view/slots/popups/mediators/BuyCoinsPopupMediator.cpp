/*
 * Carries a coin purchase from the pack list to the credit. A pick is first confirmed by the
 * server; an "ok" makes the popup dispatch a buy request, which this mediator hears itself and
 * passes to buy. The purchase goes through store billing or the hosting page and leaves its order
 * number in order_. The later credit event is matched against that number before coins are added.
 */
#include "view/slots/popups/mediators/BuyCoinsPopupMediator.h"

#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/BuyCoinVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Injector.h"
#include "services/AnalyticsTracker.h"
#include "services/AnalyticsTrackerBase.h"
#include "services/InAppPurchaseService.h"
#include "services/PaymentCredit.h"
#include "services/ServerDataService.h"
#include "view/slots/popups/BuyCoinsPopup.h"
#include "view/slots/popups/FreeCoinsOffersPopup.h"

namespace velmar {

BuyCoinsPopupMediator::~BuyCoinsPopupMediator() = default;

void BuyCoinsPopupMediator::inject(vp::Injector& in) {
    pagePayment_ = std::make_unique<PagePayment>(in, logger_);
    model = in.get<ApplicationModel>();
    dataService = in.get<ServerDataService>();
    // Billing and analytics are optional: without a mapping the pointers stay null, and the code
    // tests them before choosing that route or logging.
    if (in.hasMapping<InAppPurchaseService>()) inAppsService = in.get<InAppPurchaseService>();
    if (in.hasMapping<AnalyticsTracker>()) analyticsTracker = in.get<AnalyticsTracker>();
}

BuyCoinsPopup& BuyCoinsPopupMediator::popup() const { return view<BuyCoinsPopup>(); }

const char* BuyCoinsPopupMediator::listEvent() const { return SlotEvent::EXCHANGE_DATA_RESULT; }

void BuyCoinsPopupMediator::onRegister() {
    // listEvent is virtual and read once, at registration, so a subclass can take its packs from
    // another event while the parsing stays the same.
    listen(moduleBus(), listEvent(), [this](vp::Event& e) { onPackListEvent(e); });
    listen(popup(), SlotEvent::EXCHANGE_ITEM_SELECTED, [this](vp::Event& e) { onPick(e); });
    listen(popup(), SlotEvent::EXCHANGE_BUY_REQUEST, [this](vp::Event& e) {
        if (auto pack = static_cast<SlotEvent&>(e).eventData.record<BuyCoinVO>()) buy(pack);
    });
    listen(moduleBus(), SlotEvent::ACCEPT_PAYMENT_FINISH, [this](vp::Event& e) { onCredit(e); });
    listen(moduleBus(), SlotEvent::CLOSE_BUYCOINS_DAILOG, [this](vp::Event&) { onOfferWallCredit(); });
    listen(popup(), SlotEvent::EXCHANGE_FREE_MONEY, [this](vp::Event&) { onFreeCoins(); });
    popup().initInstance();
    if (analyticsTracker && announcesCredit()) analyticsTracker->logPopupOpen(AnalyticsTrackerBase::BUY_COINS_POPUP);
}

// Entries that are not objects are dropped, and an answer without a "result" array hands an empty
// list to onPackList, which a subclass may override.
void BuyCoinsPopupMediator::onPackListEvent(vp::Event& e) {
    std::vector<std::shared_ptr<BuyCoinVO>> packs;
    const vp::Json* data = static_cast<SlotEvent&>(e).eventData.json();
    const vp::Json* list = data ? vp::json::find(*data, "result") : nullptr;
    if (list && list->is_array())
        for (const vp::Json& raw : *list)
            if (raw.is_object()) packs.push_back(BuyCoinVO::parse(raw));
    onPackList(std::move(packs));
}

void BuyCoinsPopupMediator::onPackList(std::vector<std::shared_ptr<BuyCoinVO>> packs) { popup().initItems(packs); }

void BuyCoinsPopupMediator::onPick(vp::Event& e) {
    auto pack = static_cast<SlotEvent&>(e).eventData.record<BuyCoinVO>();
    if (!pack || !dataService) return;
    // Listening starts before the request goes out, so the answer cannot arrive unheard. The
    // connection is held apart from the others because onExchangeResult ends it after one answer.
    exchangeAnswer_ = listen(moduleBus(), SlotEvent::EXCHANGE_SPECIAL_OFFER_RESULT, [this](vp::Event& ev) { onExchangeResult(ev); });
    dataService->requestExchangeSpecialOffer(static_cast<std::int32_t>(pack->id));
}

void BuyCoinsPopupMediator::onExchangeResult(vp::Event& e) {
    exchangeAnswer_.disconnect();
    const vp::Json* data = static_cast<SlotEvent&>(e).eventData.json();
    const vp::Json* answer = data ? vp::json::find(*data, "result") : nullptr;
    // Only the nested shape {"result": {"result": "ok"}} confirms the pick; a missing object or
    // another text counts as a refusal.
    const bool ok = answer && answer->is_object() && vp::json::textField(*answer, "result").value_or("") == "ok";
    if (!ok) {
        // Said on the hosting page where there is one; otherwise the shop stays as it is.
        logger_.debug("the special offer was refused");
        pagePayment_->alert(OFFER_REFUSED_TEXT);
        return;
    }
    // The pack is the popup's selection at the time of the answer, and the event returns to the
    // listener from onRegister that calls buy.
    popup().dispatchEvent(SlotEvent(SlotEvent::EXCHANGE_BUY_REQUEST, EventData(popup().itemSelected())));
}

// Store billing comes first, and the page is tried only when billing is absent or unsupported. The
// store returns its order number directly while the page reports it through the callback; both end
// in order_.
void BuyCoinsPopupMediator::buy(const std::shared_ptr<BuyCoinVO>& pack) {
    if (inAppsService && inAppsService->isSupported()) startPurchase(pack);
    else if (pagePayment_->available()) pagePayment_->pay(*pack, [this](std::uint64_t order) { order_ = order; });
    else logger_.debug("no store billing and no page to pay through: the buy does nothing");
}

void BuyCoinsPopupMediator::startPurchase(const std::shared_ptr<BuyCoinVO>& pack) {
    order_ = inAppsService->makePurchase(pack, nullptr);
}

void BuyCoinsPopupMediator::onCredit(vp::Event& e) {
    auto& shop = popup();
    const auto credit = PaymentCredit::of(static_cast<SlotEvent&>(e).eventData);
    // With order_ at 7, a credit for order 9 closes the shop without adding coins, and a credit
    // with order 0 leaves it open.
    if (!credit.pays(order_)) {
        // Another shop bought: it adds the coins; this one only goes.
        if (credit.order != 0) shop.closePopup();
        return;
    }
    // Cleared before the coins are added, so a repeated event for the same order no longer
    // matches.
    order_ = 0;
    const std::uint32_t coins = credit.coins;
    shop.closePopup();
    if (model) model->addCredits(coins);
    shop.showSuccessPopup(coins);
    // Coins are added by whichever shop owns the order, but the update event is fired here only
    // where announcesCredit is true.
    if (announcesCredit() && model) model->fireUpdateEvent();
    if (analyticsTracker) analyticsTracker->logMoneyBuy(coins);
}

void BuyCoinsPopupMediator::onOfferWallCredit() {
    if (!picksAfterOfferWall()) popup().listenForPicks(false);
    // A selected pack keeps the shop open; only a shop without a selection is closed and logged as
    // closed.
    if (popup().itemSelected()) return;
    popup().closePopup();
    if (analyticsTracker) analyticsTracker->logPopupClose(AnalyticsTrackerBase::BUY_COINS_POPUP);
}

void BuyCoinsPopupMediator::onFreeCoins() {
    if (analyticsTracker) analyticsTracker->logPopupOpen(AnalyticsTrackerBase::FREE_COINS_POPUP);
    auto offers = std::make_shared<FreeCoinsOffersPopup>();
    offers->initInstance();
    // Closing the offers popup also closes the shop that opened it.
    listen(*offers, "close", [this](vp::Event&) {
        popup().closePopup();
        if (analyticsTracker) analyticsTracker->logPopupClose(AnalyticsTrackerBase::FREE_COINS_POPUP);
    });
    PopupManager::showPopup(offers);
}

}  // namespace velmar
