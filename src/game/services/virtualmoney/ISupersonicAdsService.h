/*
 * Extends the common wall interface with a setup step that takes the user id.
 */
#pragma once

#include <string>

#include "services/virtualmoney/IVirtualMoneyService.h"

namespace velmar {

class ISupersonicAdsService : public virtual IVirtualMoneyService {
public:
    virtual void init(const std::string& userId) = 0;
};

}  // namespace velmar
