/*
 * Adds no methods; the separate type keeps this wall's binding distinct.
 */
#pragma once

#include "services/virtualmoney/IVirtualMoneyService.h"

namespace velmar {

class ITrialPayDealSpotService : public virtual IVirtualMoneyService {};

}  // namespace velmar
