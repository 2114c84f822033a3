#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/mvc/Mediator.h"
#include "view/slots/popups/mediators/PagePayment.h"

namespace vp {
class Injector;
}

namespace velmar {

class AnalyticsTracker;
class ApplicationModel;
class BuyCoinVO;
class BuyCoinsPopup;
class InAppPurchaseService;
class ServerDataService;

// The coin shop's road: the pack list, a pick confirmed by "exchangeSpecialOffer",
// the purchase through the store or, in the web build, through the hosting page
// (a completed payment goes to the server as "acceptPayment"), and the credit. A
// credit is added by the shop whose order it names; other shops close without it
// when it pays another shop's order, and stay when it pays none (a purchase of an
// earlier run, which the application credits). Base of the short shop's mediator.
class BuyCoinsPopupMediator : public vp::Mediator {
public:
    static constexpr const char* COMPLETED = PagePayment::COMPLETED;
    static constexpr const char* OFFER_REFUSED_TEXT = "Something is wrong with your special offer, please try again later.";

    BuyCoinsPopupMediator() : BuyCoinsPopupMediator("BuyCoinsPopup") {}
    ~BuyCoinsPopupMediator() override;
    void inject(vp::Injector& injector);
    void onRegister() override;

protected:
    explicit BuyCoinsPopupMediator(const char* loggerName) : logger_(loggerName) {}
    // The event that brings the pack list.
    virtual const char* listEvent() const;
    void onPackListEvent(vp::Event& e);
    virtual void onPackList(std::vector<std::shared_ptr<BuyCoinVO>> packs);
    virtual void buy(const std::shared_ptr<BuyCoinVO>& pack);
    // Whether the credit announces the model change (the full shop only).
    virtual bool announcesCredit() const { return true; }
    // Whether picks go on after an offer-wall credit.
    virtual bool picksAfterOfferWall() const { return false; }
    virtual void onOfferWallCredit();
    void startPurchase(const std::shared_ptr<BuyCoinVO>& pack);
    BuyCoinsPopup& popup() const;

    std::shared_ptr<ApplicationModel> model;
    std::shared_ptr<ServerDataService> dataService;
    std::shared_ptr<InAppPurchaseService> inAppsService;
    std::shared_ptr<AnalyticsTracker> analyticsTracker;
    vp::Logger logger_;
    std::unique_ptr<PagePayment> pagePayment_;

private:
    void onPick(vp::Event& e);
    void onExchangeResult(vp::Event& e);
    void onCredit(vp::Event& e);
    void onFreeCoins();

    vp::ScopedConnection exchangeAnswer_;
    std::uint64_t order_ = 0;  // the order of this shop's latest purchase (0: none)
};

}  // namespace velmar
