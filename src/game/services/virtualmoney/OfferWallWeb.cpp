/*
 * Shows an offer wall by calling a function of the hosting page and refreshes the player's data
 * when the page reports completion. The constructor picks the wall's row from a fixed table,
 * inject() supplies the bridge and services, and showOffers() ties the page's callback to
 * completeOffer().
 */
#include "services/virtualmoney/OfferWallWeb.h"

#include "model/ApplicationModel.h"
#include "model/vo/UserVO.h"
#include "platform/ext/PageBridge.h"
#include "platform/mvc/Injector.h"
#include "services/ServerDataService.h"

namespace velmar {

const WebWallPage& webWallPage(WebWall wall) {
    // Rows must keep the order of WebWall, whose value is the index: WebWall::SponsorPay is 2 and
    // picks the third row. The table is static, so the reference kept in page_ stays valid.
    static constexpr WebWallPage kPages[] = {
        {true, "showTrialPayOfferWall", "completeTrialPayOffer"},
        {true, "showTrialPayDealSpot", "completeTrialPayDealSpot"},
        {false, "showSponsorPayOfferWall", "completeSponsorPayOfferWall"},
        {false, "showSuperSonicAdsOfferWall", "completeSuperSonicAdsOfferWall"},
    };
    return kPages[static_cast<int>(wall)];
}

OfferWallWeb::OfferWallWeb(WebWall wall) : page_(webWallPage(wall)) {}
OfferWallWeb::~OfferWallWeb() = default;

void OfferWallWeb::inject(vp::Injector& injector) {
    model = injector.get<ApplicationModel>();
    dataService = injector.get<ServerDataService>();
    bridge_ = injector.hasMapping<vp::PageBridge>() ? injector.get<vp::PageBridge>() : vp::hostPage();
}

void OfferWallWeb::showOffers() {
    if (!bridge_ || !bridge_->available()) return;
    // Registered before the page function is called, so a completion reported during that call is
    // still heard.
    completion_ = bridge_->addCallback(page_.completion, [this](const vp::Json&) { completeOffer(); });
    bridge_->call(page_.function, vp::Json::array());
}

void OfferWallWeb::completeOffer() {
    if (model && model->currentUser) dataService->getUserInfo(model->currentUser->uid);
}

}  // namespace velmar
