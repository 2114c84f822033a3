#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "events/EventData.h"
#include "platform/core/Log.h"
#include "services/InAppPurchaseService.h"

namespace vp {
class EventDispatcher;
class Injector;
}  // namespace vp

namespace velmar {

class ServerDataService;

// The store's details of one product id.
struct PurchaseParams {
    std::string currencySymbol;  // shown before the price; the device store never sets it
    std::string price;           // the store's display price
};

// What every store binding shares: pricing and filtering the server's pack list
// with the store's details, handing it to the shop and the module-bus events.
class BasePurchaseService : public InAppPurchaseService {
public:
    void inject(vp::Injector& injector);

    void processServerInApps(SlotEvent& e) override;
    void deliverPurchases() override;
    bool isPurchasesLoaded() override { return purchaseProperties_.has_value(); }

    // The packs of `list` that the store can sell (top packs always), priced in
    // place from the store's details, largest `totalValue` first.
    vp::Json validPurchases(vp::Json& list) const;

    bool supported() const { return isSupported_; }

protected:
    void makeRequestToValidatePurchases(vp::Json list);
    // Sends `type` on the module bus only when something there waits for it.
    void toModule(const char* type, EventData payload);
    // The screen lock, counted while the purchase-lock period is on.
    void lockApp();
    void unlockOne();
    void fullUnlockApp();

    bool isSupported_ = false;
    bool init_ = false;
    bool canLockApp_ = false;
    std::int32_t locksCounter_ = 0;
    std::optional<vp::Json> uiPurchases_;
    std::optional<std::map<std::string, PurchaseParams>> purchaseProperties_;
    vp::Json validPurchases_ = vp::Json::array();

    std::shared_ptr<ServerDataService> dataService_;
    std::shared_ptr<vp::EventDispatcher> moduleBus_;
    std::shared_ptr<vp::EventDispatcher> contextBus_;
    vp::Logger logger_{"AppPurchaseService"};
};

}  // namespace velmar
