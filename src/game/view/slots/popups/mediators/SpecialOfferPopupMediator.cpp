/*
 * Fills the offer popup from one server answer, starts the purchase on accept and adds the coins
 * when the matching credit arrives. A buy leaves its order in order_, at once through the store or
 * when the page's payment is reported, and onCredit checks incoming credits against that number to
 * decide whether the coins belong to this popup. The listeners are in place before initInstance
 * starts the popup.
 */
#include "view/slots/popups/mediators/SpecialOfferPopupMediator.h"

#include "events/PopupEvent.h"
#include "model/ApplicationModel.h"
#include "model/vo/BuyCoinVO.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Injector.h"
#include "services/InAppPurchaseService.h"
#include "services/PaymentCredit.h"
#include "services/ServerDataService.h"
#include "view/slots/popups/SpecialOfferPopup.h"

namespace velmar {

SpecialOfferPopupMediator::SpecialOfferPopupMediator() = default;
SpecialOfferPopupMediator::~SpecialOfferPopupMediator() = default;

void SpecialOfferPopupMediator::inject(vp::Injector& in) {
    pagePayment_ = std::make_unique<PagePayment>(in, logger_);
    model = in.get<ApplicationModel>();
    dataService = in.get<ServerDataService>();
    // Store billing may be unbound; inAppsService then stays null and a buy turns to the page.
    if (in.hasMapping<InAppPurchaseService>()) inAppsService = in.get<InAppPurchaseService>();
}

void SpecialOfferPopupMediator::onRegister() {
    auto& popup = view<SpecialOfferPopup>();
    offerAnswer_ = listen(moduleBus(), SlotEvent::OFFER_DATA_RECIEVED, [this](vp::Event& e) { onOffer(e); });
    listen(moduleBus(), SlotEvent::ACCEPT_PAYMENT_FINISH, [this](vp::Event& e) { onCredit(e); });
    listen(popup, PopupEvent::OFFER_CANCEL_REQUEST, [this](vp::Event&) {
        if (dataService) dataService->cancelOffer();
    });
    listen(popup, PopupEvent::OFFER_ACCEPT_REQUEST, [this](vp::Event& e) {
        if (auto pack = static_cast<PopupEvent&>(e).eventData.record<BuyCoinVO>()) buy(pack);
    });
    popup.initInstance();
}

void SpecialOfferPopupMediator::buy(const std::shared_ptr<BuyCoinVO>& pack) {
    if (inAppsService && inAppsService->isSupported()) {
        order_ = inAppsService->makePurchase(pack, nullptr);
    } else if (pagePayment_->available()) {
        // The order is known only once the page reports the completed payment; until then order_
        // keeps its earlier value.
        pagePayment_->pay(*pack, [this](std::uint64_t order) { order_ = order; });
    } else {
        logger_.debug("no store billing and no page to pay through: the buy does nothing");
    }
}

void SpecialOfferPopupMediator::onOffer(vp::Event& e) {
    // Dropped at the first answer even when it holds no usable offer, so a later answer cannot
    // fill this popup.
    offerAnswer_.disconnect();
    const vp::Json* data = static_cast<SlotEvent&>(e).eventData.json();
    const vp::Json* offer = data ? vp::json::find(*data, "result") : nullptr;
    if (!offer || !offer->is_object()) return;
    auto pack = std::make_shared<BuyCoinVO>();
    pack->id = vp::json::uintField(*offer, "id");
    pack->bonusValue = vp::json::uintField(*offer, "bonusValue");
    pack->gameMoney = vp::json::uintField(*offer, "gameMoney");
    pack->realMoney = vp::json::textField(*offer, "realMoney");
    pack->totalValue = vp::json::uintField(*offer, "totalValue");
    pack->shopId = vp::json::textField(*offer, "shopId");
    // Without a social profile the offer is still shown, with an empty name and picture.
    std::string name, picture;
    if (model && model->currentUser && model->currentUser->socialProfile) {
        name = model->currentUser->socialProfile->fullName();
        picture = model->currentUser->socialProfile->smallAvatar();
    }
    view<SpecialOfferPopup>().initItem(pack, name, picture);
}

void SpecialOfferPopupMediator::onCredit(vp::Event& e) {
    auto& popup = view<SpecialOfferPopup>();
    const auto credit = PaymentCredit::of(static_cast<SlotEvent&>(e).eventData);
    if (!credit.pays(order_)) {
        // A credit that does not match and whose order is 0 points to no other shop's purchase, so
        // the popup stays open.
        if (credit.order != 0) popup.closePopupFromMediator();  // another shop bought and adds the coins
        return;
    }
    // Forgets the order before crediting, so a repeated credit for order 7, say, is then compared
    // with 0.
    order_ = 0;
    popup.closePopupFromMediator();
    if (model) model->addCredits(credit.coins);
    popup.showSuccessPopup(credit.coins);
}

}  // namespace velmar
