/*
 * Joins the wall's interface to OfferWallWeb; their shared virtual base lets OfferWallWeb's
 * methods implement the interface.
 */
#pragma once

#include "services/virtualmoney/ISponsorPayService.h"
#include "services/virtualmoney/OfferWallWeb.h"

namespace velmar {

class SponsorPayServiceWeb : public ISponsorPayService, public OfferWallWeb {
public:
    SponsorPayServiceWeb() : OfferWallWeb(WebWall::SponsorPay) {}
};

}  // namespace velmar
