#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/mvc/Mediator.h"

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
// the purchase through the store, and the credit. Of all the shops open when a
// credit is announced, only the one that started the purchase adds the coins;
// the others close without them. Base of the short shop's mediator.
class BuyCoinsPopupMediator : public vp::Mediator {
public:
    static constexpr const char* COMPLETED = "completed";

    void inject(vp::Injector& injector);
    void onRegister() override;

protected:
    // The event that brings the pack list.
    virtual const char* listEvent() const;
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
    vp::Logger logger_{"BuyCoinsPopup"};

private:
    void onPick(vp::Event& e);
    void onExchangeResult(vp::Event& e);
    void onCredit(vp::Event& e);
    void onFreeCoins();

    vp::ScopedConnection exchangeAnswer_;
    bool purchasing_ = false;  // this shop started the purchase whose credit comes next
};

}  // namespace velmar
