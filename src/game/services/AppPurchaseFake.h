#pragma once

#include "services/InAppPurchaseService.h"

namespace velmar {

// The binding for builds without store billing: never supported, does nothing.
// Pack lists then go straight to the shop.
class AppPurchaseFake : public InAppPurchaseService {
public:
    bool isSupported() override { return false; }
    std::uint64_t makePurchase(const std::shared_ptr<BuyCoinVO>&, std::function<void(const vp::Json&)>) override { return 0; }
    void processServerInApps(SlotEvent&) override {}
    void platformPurchases(SlotEvent&) override {}
    void transactionValidated(ServerEvent&) override {}
    void deliverPurchases() override {}
    bool isPurchasesLoaded() override { return false; }
};

}  // namespace velmar
