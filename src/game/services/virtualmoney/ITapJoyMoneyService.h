#pragma once

#include <string>

#include "services/virtualmoney/IVirtualMoneyService.h"

namespace velmar {

class ITapJoyMoneyService : public virtual IVirtualMoneyService {
public:
    // The "appVirtualMoney" answer: the points the server credited.
    virtual void virtualPointsAdded(int points, const std::string& virtualMoneyType) = 0;
    // Polls the wall's point balance.
    virtual void updateVirtualBalance() = 0;
};

}  // namespace velmar
