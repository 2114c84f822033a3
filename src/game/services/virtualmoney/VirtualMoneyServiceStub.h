#pragma once

#include "services/virtualmoney/ISponsorPayService.h"
#include "services/virtualmoney/ISupersonicAdsService.h"
#include "services/virtualmoney/ITapJoyMoneyService.h"
#include "services/virtualmoney/ITrialPayService.h"

namespace velmar {

// The binding of every wall a build does not offer: not supported, does nothing.
class VirtualMoneyServiceStub : public ITapJoyMoneyService,
                                public ITrialPayService,
                                public ISupersonicAdsService,
                                public ISponsorPayService {
public:
    bool isSupported() override { return false; }
    void showOffers() override {}
    void virtualPointsAdded(int, const std::string&) override {}
    void updateVirtualBalance() override {}
    void init(const std::string&) override {}
};

}  // namespace velmar
