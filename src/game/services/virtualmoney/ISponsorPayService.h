/*
 * Adds no methods; it gives this wall its own type to bind.
 */
#pragma once

#include "services/virtualmoney/IVirtualMoneyService.h"

namespace velmar {

class ISponsorPayService : public virtual IVirtualMoneyService {};

}  // namespace velmar
