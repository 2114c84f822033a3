#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/io/Json.h"

namespace velmar {

class BuyCoinVO;
class ServerEvent;
class SlotEvent;

// Coin packs bought through the app store, every receipt validated by the game
// server. One binding per build, a singleton created at its first injection.
class InAppPurchaseService {
public:
    virtual ~InAppPurchaseService() = default;

    // Whether store billing works; the first call starts billing.
    virtual bool isSupported() = 0;
    // Buys the store product of the pack and returns the purchase's order (0 when none
    // started); the credit arrives as "SlotEvent.ACCEPT_PAYMENT_FINISH" with that order.
    virtual std::uint64_t makePurchase(const std::shared_ptr<BuyCoinVO>& purchase, std::function<void(const vp::Json&)> callBack) = 0;
    // The "getExchangeRate" answer as an undispatched "SlotEvent.EXCHANGE_DATA_RESULT" {result}.
    virtual void processServerInApps(SlotEvent& e) = 0;
    // The "getPlatformPurchases" answer as an undispatched "SlotEvent.PLATFORM_PURCHASES_RESULT" {result}.
    virtual void platformPurchases(SlotEvent& e) = 0;
    // The whole answer of a receipt validation.
    virtual void transactionValidated(ServerEvent& event) = 0;
    virtual void deliverPurchases() = 0;
    virtual bool isPurchasesLoaded() = 0;
};

}  // namespace velmar
