/*
 * Adds no methods; it lets this wall be requested by type.
 */
#pragma once

#include "services/virtualmoney/IVirtualMoneyService.h"

namespace velmar {

class ITrialPayService : public virtual IVirtualMoneyService {};

}  // namespace velmar
