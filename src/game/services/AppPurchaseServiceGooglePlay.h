#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/ext/Billing.h"
#include "services/BasePurchaseService.h"

namespace velmar {

// The device binding: packs bought through the store billing extension (the
// desktop stand-in unless the injector maps one), every receipt validated by the
// game server before the item is consumed.
class AppPurchaseServiceGooglePlay : public BasePurchaseService {
public:
    // Seconds after an inventory with owned purchases at which the initial loading ends.
    static constexpr double INITIAL_LOADING_SECONDS = 10;

    AppPurchaseServiceGooglePlay();
    ~AppPurchaseServiceGooglePlay() override;
    void inject(vp::Injector& injector);

    bool isSupported() override;
    std::uint64_t makePurchase(const std::shared_ptr<BuyCoinVO>& purchase, std::function<void(const vp::Json&)> callBack) override;
    void platformPurchases(SlotEvent& e) override;
    void transactionValidated(ServerEvent& event) override;

    bool paymentsLoaded() const { return paymentsLoaded_; }
    std::int32_t locksCounter() const { return locksCounter_; }
    const std::vector<vp::BillingPurchase>& inventory() const { return inventory_; }

private:
    void init();
    void onBillingEvent(const vp::BillingEvent& e);
    void onInventoryLoaded(const std::vector<vp::BillingPurchase>& purchases);
    void onItemDetails(const std::vector<vp::BillingItemDetails>& details);
    void onPurchaseFailed();
    void finishInitialLoading();
    void loadPurchasesList(const std::vector<std::string>& ids);
    void validatePurchase(const vp::BillingPurchase& p, bool recheck);

    struct Validation {
        std::string orderId;
        bool recheck = false;
        // The shop's order that this validation's answer ends (0: none): a purchase
        // made now, or one that asked again for an order whose validation was out.
        std::uint64_t purchase = 0;
    };

    std::shared_ptr<vp::Billing> billing_;
    std::string publicKey_;
    bool paymentsLoaded_ = false;
    std::optional<std::vector<std::string>> checkList_;
    std::vector<vp::BillingPurchase> inventory_;
    // Validations sent and not yet answered, by request ticket.
    std::map<std::uint64_t, Validation> validating_;
    // Orders whose credit was announced in this run.
    std::set<std::string> announced_;
    // The order of the latest purchase, and the last order given.
    std::uint64_t purchase_ = 0;
    std::uint64_t orders_ = 0;
    vp::ScopedConnection subscription_;
    vp::TaskScope tasks_;
};

}  // namespace velmar
