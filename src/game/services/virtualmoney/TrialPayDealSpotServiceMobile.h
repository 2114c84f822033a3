#pragma once

#include "services/virtualmoney/ITrialPayDealSpotService.h"

namespace velmar {

// The device build has no deal spot.
class TrialPayDealSpotServiceMobile : public ITrialPayDealSpotService {
public:
    bool isSupported() override { return false; }
    void showOffers() override {}
};

}  // namespace velmar
