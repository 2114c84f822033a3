/*
 * Plays a billing store on the local machine: purchases are signed with an RSA key, kept in a
 * key-value store and reported as events. The constructor loads or makes the key, startBilling
 * opens the store and checks the application's key, and purchase is refused until that has
 * succeeded. A bought item stays owned until consume removes its order. Results are not returned
 * to the caller but go through post to the subscribed handlers.
 */
#include "platform/ext/Billing.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <cstdlib>

#include "platform/core/BoundedRecord.h"
#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/io/KeyValueStore.h"

namespace vp {

namespace {

const Logger& logger() {
    static Logger l("Billing");
    return l;
}

// These deleters let unique_ptr free the OpenSSL objects on each early return of the signing
// functions.
struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using Bio = std::unique_ptr<BIO, BioFree>;

Pkey readPrivate(const std::string& pem) {
    // The BIO reads the bytes of pem in place without copying them, so pem must outlive it. Text
    // that does not parse gives a null key.
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return nullptr;
    return Pkey(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
}

std::string bioText(BIO* bio) {
    char* data = nullptr;
    // data points into memory the BIO owns, so the text is copied out before the caller frees the
    // BIO.
    long n = BIO_get_mem_data(bio, &data);
    return n > 0 ? std::string(data, static_cast<std::size_t>(n)) : std::string();
}

std::string base64(const unsigned char* bytes, std::size_t n) {
    // Base64 writes 4 characters for each started group of 3 bytes: n = 4 gives 4 * (6 / 3) = 8.
    // EVP_EncodeBlock adds a closing NUL, which falls on the string's own terminator.
    std::string out(4 * ((n + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes, static_cast<int>(n));
    out.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return out;
}

BillingEvent event(BillingEventKind kind, std::string itemId = {}, std::string errorId = {}, std::string message = {}) {
    BillingEvent e;
    e.kind = kind;
    e.itemId = std::move(itemId);
    e.errorId = std::move(errorId);
    e.message = std::move(message);
    return e;
}

// An id that starts with the prefix carries its price at the end:
// "velmar.play.price.coins.pack.4.99" gives "$4.99". Other ids cost "$0.99".
std::string productPrice(const std::string& itemId) {
    static const std::string prefix = "velmar.play.price.coins.pack.";
    return itemId.rfind(prefix, 0) == 0 ? "$" + itemId.substr(prefix.size()) : std::string("$0.99");
}

}  // namespace

namespace signing {

// Returns an empty string on failure, with the reason in error. A file that exists but cannot be
// read or parsed is left as it is, since a new key would no longer match the public key already
// given to the application.
std::string loadOrCreatePrivateKey(const std::filesystem::path& file, std::string& error) {
    if (std::filesystem::exists(file)) {
        auto pem = files::readFile(file, &error);
        if (!pem) return {};
        if (!readPrivate(*pem)) {
            error = "not a PEM private key: " + file.string();
            return {};
        }
        return *pem;
    }
    Pkey key(EVP_RSA_gen(2048));
    if (!key) {
        error = "the key could not be made";
        return {};
    }
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        error = "the key could not be written";
        return {};
    }
    std::string pem = bioText(bio.get());
    // The new key is returned only once it is saved; otherwise the next run would make another one
    // and earlier signatures would not match it.
    if (!files::writeFileAtomic(file, pem, &error, files::WriteOptions{true})) return {};
    return pem;
}

std::string publicKeyBase64(const std::string& privateKeyPem) {
    Pkey key = readPrivate(privateKeyPem);
    if (!key) return {};
    // With a null pointer i2d_PUBKEY allocates the buffer itself, so it must be released with
    // OPENSSL_free after encoding.
    unsigned char* der = nullptr;
    int n = i2d_PUBKEY(key.get(), &der);
    if (n <= 0) return {};
    std::string out = base64(der, static_cast<std::size_t>(n));
    OPENSSL_free(der);
    return out;
}

bool readablePublicKey(const std::string& base64Der) {
    // EVP_DecodeBlock works on whole groups of 4 characters, each giving 3 bytes: 392 characters
    // need a buffer of 392 / 4 * 3 = 294.
    if (base64Der.empty() || base64Der.size() % 4 != 0) return false;
    std::vector<unsigned char> der(base64Der.size() / 4 * 3);
    const int n = EVP_DecodeBlock(der.data(), reinterpret_cast<const unsigned char*>(base64Der.data()),
                                  static_cast<int>(base64Der.size()));
    if (n <= 0) return false;
    const unsigned char* p = der.data();
    // DecodeBlock counts the padding's zero bytes too; the DER's own length ends it.
    Pkey key(d2i_PUBKEY(nullptr, &p, n));
    // A well-formed key of another type is refused too, because the purchases are signed with RSA.
    return key && EVP_PKEY_get_base_id(key.get()) == EVP_PKEY_RSA;
}

std::string publicKeyPem(const std::string& privateKeyPem) {
    Pkey key = readPrivate(privateKeyPem);
    Bio bio(BIO_new(BIO_s_mem()));
    if (!key || !bio || PEM_write_bio_PUBKEY(bio.get(), key.get()) != 1) return {};
    return bioText(bio.get());
}

// Signs with RSA over SHA-1 and returns the signature as Base64, or an empty string if a step
// fails. Whoever checks it must use the same digest and the exact bytes of data.
std::string sign(const std::string& privateKeyPem, const std::string& data) {
    Pkey key = readPrivate(privateKeyPem);
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!key || !ctx) return {};
    if (EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1) return {};
    std::size_t n = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    // The first call, without a buffer, only asks for the largest signature size; the second
    // writes the signature and sets n to the real length.
    if (EVP_DigestSign(ctx.get(), nullptr, &n, bytes, data.size()) != 1) return {};
    std::vector<unsigned char> sig(n);
    if (EVP_DigestSign(ctx.get(), sig.data(), &n, bytes, data.size()) != 1) return {};
    return base64(sig.data(), n);
}

}  // namespace signing

std::vector<BillingStandIn::Product> BillingStandIn::defaultProducts() {
    std::vector<Product> out;
    for (const char* suffix : {"1.99", "4.99", "9.99", "19.99", "29.99", "49.99", "99.99"}) {
        std::string id = std::string("velmar.play.price.coins.pack.") + suffix;
        // The price is derived from the id, so the two cannot drift apart.
        out.push_back({id, productPrice(id)});
    }
    return out;
}

BillingStandIn::Config BillingStandIn::configFromEnvironment() {
    Config c;
    c.products = defaultProducts();
    // Only the exact text "0" turns support off. An outcome that is not one of the three words
    // below likewise leaves the default in place.
    if (const char* v = std::getenv("VELMAR_BILLING_SUPPORTED"); v && std::string(v) == "0") c.supported = false;
    if (const char* v = std::getenv("VELMAR_BILLING_KEY_FILE"); v && *v) c.keyFile = v;
    if (const char* v = std::getenv("VELMAR_BILLING_OUTCOME"); v && *v) {
        const std::string o = v;
        if (o == "cancel") c.nextPurchase = PurchaseOutcome::Cancel;
        else if (o == "fail") c.nextPurchase = PurchaseOutcome::Fail;
        else if (o == "owned") c.nextPurchase = PurchaseOutcome::AlreadyOwned;
    }
    return c;
}

BillingStandIn::BillingStandIn(Config c) : config_(std::move(c)) {
    if (config_.keyFile.empty()) config_.keyFile = files::storageDir() / "billing" / "signing-key.pem";
    std::string error;
    key_ = signing::loadOrCreatePrivateKey(config_.keyFile, error);
    // Without a key no purchase could be signed. Clearing supported makes startBilling answer
    // Unsupported instead.
    if (key_.empty()) {
        logger().error("no signing key, billing is off: {}", error);
        config_.supported = false;
    }
}

BillingStandIn::~BillingStandIn() = default;

std::string BillingStandIn::publicKey() const { return signing::publicKeyBase64(key_); }
std::string BillingStandIn::publicKeyPem() const { return signing::publicKeyPem(key_); }

// startBilling and consume call this themselves when the store is not open, so calls_ then lists
// "create" after their own entry.
void BillingStandIn::create() {
    appendBounded(calls_, "create");
    store_ = KeyValueStore::open(kStoreName, StoreOptions{config_.storeFolder, false});
}

void BillingStandIn::startBilling(const std::string& publicKey) {
    appendBounded(calls_, "startBilling");
    // Cleared first, so that a restart that fails leaves billing off even if an earlier start had
    // succeeded.
    started_ = false;
    // The store is opened before the support check, so owned can list earlier purchases even when
    // billing is unsupported.
    if (!store_) create();
    if (!config_.supported) return post(event(BillingEventKind::Unsupported));
    // Without the application's key nothing the store signs can be checked: billing
    // stays off, as on a device whose store refuses to start.
    if (!signing::readablePublicKey(publicKey)) {
        logger().error("the application's store key is {}: billing is off (set VELMAR_STORE_PUBLIC_KEY)",
                       publicKey.empty() ? "empty" : "not a Base64 RSA public key");
        return post(event(BillingEventKind::Unsupported));
    }
    // A readable key that differs only causes a warning: billing starts, but the signatures made
    // here will not verify against that key.
    if (publicKey != this->publicKey()) logger().warn("the application's public key is not this store's");
    started_ = true;
    post(event(BillingEventKind::Ready));
}

// Rebuilds the purchases from the store, where the order id is the key and the other fields form
// the value. Missing fields become empty strings, and a store that is not open counts as owning
// nothing.
std::vector<BillingPurchase> BillingStandIn::owned() const {
    std::vector<BillingPurchase> out;
    if (!store_) return out;
    for (const auto& [order, p] : store_->data().items())
        out.push_back({p.value("itemId", ""), order, p.value("jsonData", ""), p.value("signature", "")});
    return out;
}

void BillingStandIn::loadInventory() {
    appendBounded(calls_, "loadInventory");
    if (config_.inventoryFails) return post(event(BillingEventKind::InventoryFailed, "", "6", "inventory failed"));
    BillingEvent e = event(BillingEventKind::InventoryLoaded);
    e.purchases = owned();
    post(std::move(e));
}

void BillingStandIn::loadItemDetails(const std::vector<std::string>& itemIds) {
    appendBounded(calls_, "loadItemDetails");
    if (config_.detailsFail) return post(event(BillingEventKind::DetailsFailed, "", "6", "details failed"));
    BillingEvent e = event(BillingEventKind::ItemDetails);
    // The outer loop runs over the request, so details follow its order. Ids without a product are
    // left out, and an id asked for twice is answered twice.
    for (const auto& id : itemIds)
        for (const auto& p : config_.products)
            if (p.itemId == id) e.details.push_back({p.itemId, p.price});
    post(std::move(e));
}

// Builds and signs a purchase but does not store it; that is the job of keep.
BillingPurchase BillingStandIn::makePurchase(const std::string& itemId, const std::string& developerPayload) {
    const std::int64_t now = Scheduler::hasInstance() ? Scheduler::instance().wallMillis() : 0;
    // Order ids unique across runs: the time and a count of this process.
    static std::uint64_t sequence = 0;
    // At time 1700000000000 the first purchase of the process gets "VEL.1700000000000.1". Without
    // a Scheduler the time is 0 and only the count tells orders apart.
    const std::string orderId = "VEL." + std::to_string(now) + "." + std::to_string(++sequence);
    Json data = {{"orderId", orderId},          {"packageName", config_.packageName},
                 {"productId", itemId},         {"purchaseTime", now},
                 {"purchaseState", 0},          {"developerPayload", developerPayload},
                 {"purchaseToken", "tok." + orderId}};
    BillingPurchase p{itemId, orderId, json::write(data), {}};
    // The signature covers this exact text, so jsonData is kept as a string; writing the JSON anew
    // could change its bytes and break the check.
    p.signature = signing::sign(key_, p.jsonData);
    return p;
}

// Needs an open store. It flushes at once, before purchase posts its result.
void BillingStandIn::keep(const BillingPurchase& p) {
    store_->set(p.orderId, Json{{"itemId", p.itemId}, {"jsonData", p.jsonData}, {"signature", p.signature}});
    store_->flush();
}

void BillingStandIn::purchase(const std::string& itemId, const std::string& developerPayload) {
    appendBounded(calls_, "purchase:" + itemId);
    if (!store_ || !started_) return post(event(BillingEventKind::PurchaseFailed, itemId, "3", "billing is not started"));
    bool known = false;
    for (const auto& p : config_.products) known = known || p.itemId == itemId;
    bool owned = false;
    // The local flag hides the method of the same name, hence this->.
    for (const auto& p : this->owned()) owned = owned || p.itemId == itemId;
    auto failed = [&](const char* code, const char* text) {
        post(event(BillingEventKind::PurchaseFailed, itemId, code, text));
    };
    // An unknown item fails first, whatever outcome is configured. Cancel and Fail come before the
    // ownership test, so they are reported for owned items too.
    if (!known) return failed("4", "item unavailable");
    switch (config_.nextPurchase) {
    case PurchaseOutcome::Cancel: return failed("1", "user cancelled");
    case PurchaseOutcome::Fail: return failed("6", "error");
    case PurchaseOutcome::AlreadyOwned:
        // Bought earlier (another device, an interrupted run) and never consumed.
        if (!owned) keep(makePurchase(itemId, developerPayload));
        return failed("7", "item already owned");
    case PurchaseOutcome::Buy: break;
    }
    // Keeps an item to one open order; it can be bought again after consume.
    if (owned) return failed("7", "item already owned");
    BillingPurchase p = makePurchase(itemId, developerPayload);
    keep(p);
    BillingEvent e = event(BillingEventKind::PurchaseSucceeded);
    e.purchases.push_back(std::move(p));
    post(std::move(e));
}

void BillingStandIn::consume(const std::string& itemId) {
    appendBounded(calls_, "consume:" + itemId);
    if (!store_) create();
    std::string order;
    for (const auto& p : owned())
        if (p.itemId == itemId) order = p.orderId;
    // The text depends on ownership first: an item that is not owned is reported as such even when
    // consumeFails is set.
    if (config_.consumeFails || order.empty())
        return post(event(BillingEventKind::ConsumeFailed, itemId, "8", order.empty() ? "item not owned" : "error"));
    store_->remove(order);
    store_->flush();
    post(event(BillingEventKind::ItemConsumed, itemId));
}

namespace {
constexpr const char* kBillingEvent = "billing";
// Carries a BillingEvent through the general event dispatcher. clone copies the whole carrier, so
// the billing data survives a copy made through the Event base.
struct BillingEventCarrier : Event {
    explicit BillingEventCarrier(BillingEvent b) : Event(kBillingEvent), billing(std::move(b)) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<BillingEventCarrier>(*this); }
    BillingEvent billing;
};
}  // namespace

Connection BillingStandIn::subscribe(BillingHandler handler) {
    return events_->addEventListener(kBillingEvent, [handler = std::move(handler)](Event& e) {
        // The cast relies on each event of this name being a BillingEventCarrier, as post makes
        // them.
        handler(static_cast<BillingEventCarrier&>(e).billing);
    });
}

void BillingStandIn::post(BillingEvent e) {
    // The event moves into the callback because the caller's copy ends with this call. The
    // callback holds a plain this, so it must not run after the object is destroyed.
    posted_.callLater(0, [this, e = std::move(e)] { events_->dispatchEvent(BillingEventCarrier(e)); });
}

}  // namespace vp
