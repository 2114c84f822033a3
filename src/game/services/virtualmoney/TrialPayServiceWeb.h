/*
 * Supplies this wall's interface with the page-driven behaviour of OfferWallWeb, selecting its
 * table row.
 */
#pragma once

#include "services/virtualmoney/ITrialPayService.h"
#include "services/virtualmoney/OfferWallWeb.h"

namespace velmar {

class TrialPayServiceWeb : public ITrialPayService, public OfferWallWeb {
public:
    TrialPayServiceWeb() : OfferWallWeb(WebWall::TrialPay) {}
};

}  // namespace velmar
