#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/io/Json.h"

namespace vp {

class KeyValueStore;

// One owned store purchase: the product, the store's order id, the purchase's JSON
// text exactly as the store signed it, and the store's signature of that text (Base64).
struct BillingPurchase {
    std::string itemId;
    std::string orderId;
    std::string jsonData;
    std::string signature;
};

// A product's details as the store shows them: the price text is ready for display.
struct BillingItemDetails {
    std::string itemId;
    std::string price;
};

enum class BillingEventKind {
    Ready,
    Unsupported,
    InventoryLoaded,
    InventoryFailed,
    ItemDetails,
    DetailsFailed,
    PurchaseSucceeded,
    PurchaseFailed,
    ItemConsumed,
    ConsumeFailed,
};

struct BillingEvent {
    BillingEventKind kind = BillingEventKind::Ready;
    std::vector<BillingPurchase> purchases;   // InventoryLoaded, PurchaseSucceeded
    std::vector<BillingItemDetails> details;  // ItemDetails
    std::string itemId;                       // PurchaseFailed, ItemConsumed, ConsumeFailed
    std::string errorId;                      // the failures
    std::string message;
};

using BillingHandler = std::function<void(const BillingEvent&)>;

// The device's store billing. Every answer arrives later as an event on the UI
// thread, never inside the call that caused it.
class Billing {
public:
    virtual ~Billing() = default;
    virtual bool isSupported() const = 0;
    virtual void create() = 0;
    // Starts the billing service with the application's public key (Base64 of the DER key).
    virtual void startBilling(const std::string& publicKey) = 0;
    virtual void loadInventory() = 0;
    virtual void loadItemDetails(const std::vector<std::string>& itemIds) = 0;
    virtual void purchase(const std::string& itemId, const std::string& developerPayload) = 0;
    virtual void consume(const std::string& itemId) = 0;
    [[nodiscard]] virtual Connection subscribe(BillingHandler handler) = 0;
};

// RSA signing of the stand-in store: SHA1 with RSA, PKCS #1 v1.5, as app stores sign.
namespace signing {
// A private key read from a PEM file; made (2048 bits) and written there, mode 0600,
// when the file does not exist. Empty text on failure, with the reason in `error`.
std::string loadOrCreatePrivateKey(const std::filesystem::path& file, std::string& error);
// The Base64 of the DER public key of a PEM private key; empty on failure.
std::string publicKeyBase64(const std::string& privateKeyPem);
// Whether the text is the Base64 of a DER RSA public key, as an application holds its store's key.
bool readablePublicKey(const std::string& base64Der);
// The PEM public key of a PEM private key; empty on failure.
std::string publicKeyPem(const std::string& privateKeyPem);
// The Base64 signature of `data`; empty on failure.
std::string sign(const std::string& privateKeyPem, const std::string& data);
}  // namespace signing

// The store of the desktop and the tests. It sells a catalogue of products, keeps
// the owned, unconsumed purchases in a local store (so they outlive a restart, as
// a real store's do) and signs every purchase with its own key, made at run time
// and kept in a file that is never part of the sources. A test (or the
// environment) can make the next purchase cancel, fail or find the item owned.
class BillingStandIn final : public Billing {
public:
    enum class PurchaseOutcome { Buy, Cancel, Fail, AlreadyOwned };
    struct Product {
        std::string itemId;
        std::string price;
    };
    struct Config {
        bool supported = true;
        std::vector<Product> products;
        std::filesystem::path keyFile;      // the signing key (PEM); empty: "billing/signing-key.pem" in storage
        std::filesystem::path storeFolder;  // the owned purchases' store; empty: the device's stores
        std::string packageName = "com.velmar.slots";
        PurchaseOutcome nextPurchase = PurchaseOutcome::Buy;
        bool inventoryFails = false;
        bool detailsFail = false;
        bool consumeFails = false;
    };
    static constexpr const char* kStoreName = "billing_owned";
    // VELMAR_BILLING_SUPPORTED ("0" turns billing off), VELMAR_BILLING_KEY_FILE and
    // VELMAR_BILLING_OUTCOME ("cancel", "fail" or "owned" for every purchase).
    static Config configFromEnvironment();
    // The coin packs of the game's catalogue.
    static std::vector<Product> defaultProducts();

    explicit BillingStandIn(Config c);
    ~BillingStandIn() override;

    bool isSupported() const override { return config_.supported; }
    void create() override;
    void startBilling(const std::string& publicKey) override;
    void loadInventory() override;
    void loadItemDetails(const std::vector<std::string>& itemIds) override;
    void purchase(const std::string& itemId, const std::string& developerPayload) override;
    void consume(const std::string& itemId) override;
    [[nodiscard]] Connection subscribe(BillingHandler handler) override;

    Config& config() { return config_; }
    // The Base64 public key matching the signatures (what the game server verifies with).
    std::string publicKey() const;
    std::string publicKeyPem() const;
    std::vector<BillingPurchase> owned() const;
    // Every call, as "name" or "name:argument".
    const std::vector<std::string>& calls() const { return calls_; }

private:
    BillingPurchase makePurchase(const std::string& itemId, const std::string& developerPayload);
    void keep(const BillingPurchase& p);
    void post(BillingEvent e);

    Config config_;
    std::string key_;  // PEM private key
    std::shared_ptr<KeyValueStore> store_;
    bool started_ = false;  // started with a readable key
    std::vector<std::string> calls_;
    std::shared_ptr<EventDispatcher> events_ = std::make_shared<EventDispatcher>();
    TaskScope posted_;  // last: pending events go first
};

}  // namespace vp
