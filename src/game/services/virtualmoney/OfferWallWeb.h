#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "services/virtualmoney/IVirtualMoneyService.h"

namespace vp {
class Injector;
class PageBridge;
}  // namespace vp

namespace velmar {

class ApplicationModel;
class ServerDataService;

// The web build's offer walls, each run by a script of the hosting page.
enum class WebWall { TrialPay, TrialPayDealSpot, SponsorPay, SupersonicAds };

// What the page knows of a wall: the function that shows it and the callback by
// which it reports a finished offer.
struct WebWallPage {
    bool supported;
    const char* function;
    const char* completion;
};
const WebWallPage& webWallPage(WebWall wall);

// One web wall: `showOffers` (only while the page bridge is available) listens for the
// completion callback and calls the page function; a completed offer asks the game
// server for the player's data, which brings the new balance. Only the last showing
// listens, so one completion makes one request.
class OfferWallWeb : public virtual IVirtualMoneyService {
public:
    explicit OfferWallWeb(WebWall wall);
    ~OfferWallWeb() override;
    // Uses the page bridge the injector binds, else the page that hosts the run.
    void inject(vp::Injector& injector);

    bool isSupported() override { return page_.supported; }
    void showOffers() override;
    // What the page passes is not read.
    void completeOffer();

private:
    const WebWallPage& page_;
    std::shared_ptr<vp::PageBridge> bridge_;
    std::shared_ptr<ApplicationModel> model;
    std::shared_ptr<ServerDataService> dataService;
    vp::ScopedConnection completion_;
};

}  // namespace velmar
