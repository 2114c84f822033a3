/*
 * Binds the deal-spot interface to OfferWallWeb, whose methods implement both through the shared
 * virtual base.
 */
#pragma once

#include "services/virtualmoney/ITrialPayDealSpotService.h"
#include "services/virtualmoney/OfferWallWeb.h"

namespace velmar {

class TrialPayDealSpotServiceWeb : public ITrialPayDealSpotService, public OfferWallWeb {
public:
    TrialPayDealSpotServiceWeb() : OfferWallWeb(WebWall::TrialPayDealSpot) {}
};

}  // namespace velmar
