/*
 * Runs this wall through OfferWallWeb, which implements the shared virtual base, and fills in the
 * extra setup step.
 */
#pragma once

#include <string>

#include "services/virtualmoney/ISupersonicAdsService.h"
#include "services/virtualmoney/OfferWallWeb.h"

namespace velmar {

class SupersonicAdsServiceWeb : public ISupersonicAdsService, public OfferWallWeb {
public:
    SupersonicAdsServiceWeb() : OfferWallWeb(WebWall::SupersonicAds) {}
    // The id is unused: showOffers() passes the page an empty argument list.
    void init(const std::string&) override {}
};

}  // namespace velmar
