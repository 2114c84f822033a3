#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Log.h"
#include "platform/mvc/Mediator.h"
#include "view/slots/popups/mediators/PagePayment.h"

namespace vp {
class Injector;
}

namespace velmar {

class ApplicationModel;
class BuyCoinVO;
class InAppPurchaseService;
class ServerDataService;

// The personal offer's road: filled from the first offer answer after it opened
// (a later answer belongs to a later popup), bought without an exchange check,
// declined with "cancelOffer"; paid through the store or, in the web build, the
// hosting page. Credits only the order it started itself; closes on a credit of
// another shop's order.
class SpecialOfferPopupMediator : public vp::Mediator {
public:
    static constexpr const char* COMPLETED = PagePayment::COMPLETED;

    SpecialOfferPopupMediator();
    ~SpecialOfferPopupMediator() override;
    void inject(vp::Injector& injector);
    void onRegister() override;

private:
    void onOffer(vp::Event& e);
    void onCredit(vp::Event& e);
    void buy(const std::shared_ptr<BuyCoinVO>& pack);

    std::shared_ptr<ApplicationModel> model;
    std::shared_ptr<ServerDataService> dataService;
    std::shared_ptr<InAppPurchaseService> inAppsService;
    vp::ScopedConnection offerAnswer_;
    std::uint64_t order_ = 0;  // the order of its latest purchase (0: none)
    vp::Logger logger_{"SpecialOfferPopup"};
    std::unique_ptr<PagePayment> pagePayment_;
};

}  // namespace velmar
