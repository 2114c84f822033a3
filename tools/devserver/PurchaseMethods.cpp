// The shop's methods: coin packs, short and personal offers, the exchange check,
// store receipts (verified with the store's public key, each order credited once),
// web payments and offer-wall points. Every amount comes from the server's ledger.
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "GameServer.h"
#include "platform/ext/OfferWallLedger.h"

namespace velmar::devserver {

namespace {
using vp::Json;
namespace json = vp::json;

// A product id is this prefix plus the price text, such as "velmar.play.price.coins.pack.4.99", so
// packs of equal price share one product.
constexpr const char* kPrefix = "velmar.play.price.coins.pack.";

// A row of the price tables. The price is text because it serves twice: parsed as the realMoney
// number and appended to the product prefix.
struct Pack {
    int id;
    std::uint32_t coins;
    std::uint32_t bonusPercent;
    const char* price;
    const char* label;
    bool top;
    std::uint32_t keys;
};

Json packJson(const Pack& p, const std::string& shopId) {
    // totalValue, the coins really credited, divides before it multiplies: 12000 coins with 20
    // percent give 12000 / 100 * 20 = 2400 extra, 14400 in all. A coin count that is no multiple
    // of 100 would lose its remainder in the bonus.
    return {{"id", p.id},
            {"gameMoney", p.coins},
            {"realMoney", std::stod(p.price)},
            {"bonusValue", p.bonusPercent},
            {"totalValue", p.coins + p.coins / 100 * p.bonusPercent},
            {"shopId", shopId},
            {"currencySymbol", ""},  // the store's price text carries its currency
            {"keys", p.keys},
            {"specialType", p.label},
            {"top", p.top},
            {"timeToNextOffer", 0}};
}

// The shop's own state of a player, kept in the player's record: the orders and web
// payments credited, the packs on offer to the player now (by where they were offered:
// "shop", "short", "personal") and the player's last picks, each with the device time
// of its request.
Json& shopOf(Player& p) {
    // Missing or wrongly typed parts are replaced by empty ones and good ones are left alone, so
    // callers can index the lists without checks. The result refers into the player's record, so
    // changes through it are kept.
    if (!p.shop.is_object()) p.shop = Json::object();
    for (const char* list : {"orders", "payments", "picks"})
        if (!p.shop.contains(list) || !p.shop[list].is_array()) p.shop[list] = Json::array();
    if (!p.shop.contains("offered") || !p.shop["offered"].is_object()) p.shop["offered"] = Json::object();
    return p.shop;
}

constexpr std::size_t kPicksKept = 16;

bool listed(const Json& list, const std::string& id) {
    for (const Json& v : list)
        if (v.is_string() && v.get<std::string>() == id) return true;
    return false;
}

// Tells an absent number from a zero, and takes only values stored as integers: 101 passes, while
// 101.0 counts as a float and gives none.
std::optional<std::int64_t> wholeNumber(const Json& o, std::string_view key) {
    const Json* v = json::find(o, key);
    if (!v || !v->is_number_integer()) return std::nullopt;
    return v->get<std::int64_t>();
}

// The request's device time, which the store's purchase times are told in too.
std::int64_t deviceTime(const Call& c) { return wholeNumber(c.request, "time").value_or(c.nowMs); }

// The packs in `where` are on offer to the player until that place offers others.
void offer(Player& p, const char* where, const Json& packs) { shopOf(p)["offered"][where] = packs; }

// Searches the lists of all places where packs were offered. The pointer leads into the player's
// record and dies when that place's list is replaced, so copy the pack before changing offers.
const Json* offeredPack(Player& p, std::int64_t id) {
    for (const auto& [where, packs] : shopOf(p)["offered"].items())
        if (packs.is_array())
            for (const Json& pack : packs)
                if (pack.is_object() && wholeNumber(pack, "id") == id) return &pack;
    return nullptr;
}

// Remembers the whole pack and not just its id, so coinsFor pays what the player was shown even if
// the configured offers change later. The device time makes picks comparable with the receipt's
// purchaseTime.
void pick(Call& c, const Json& pack) {
    Json& picks = shopOf(*c.player)["picks"];
    picks.push_back({{"pack", pack}, {"time", deviceTime(c)}});
    // The newest pick is at the back, so the 17th pushes out the oldest.
    if (picks.size() > kPicksKept) picks.erase(picks.begin());
}

// Every pack a player may be offered: the shop's, the short offers', the personal one.
std::vector<Json> allPacks(const GameServer& server) {
    // The packs are copied because coinPacks() and personalOffer() build new values on each call.
    // The order counts: coinsFor takes the first match, so shop packs come before special offers.
    std::vector<Json> out;
    for (const Json& p : coinPacks()) out.push_back(p);
    for (const auto& [event, list] : server.config().specialOffers)
        if (list.is_array())
            for (const Json& p : list) out.push_back(p);
    out.push_back(personalOffer());
    return out;
}

// The pointer leads into the vector passed in, so the caller must keep that vector alive while
// using the pack.
const Json* packById(const std::vector<Json>& packs, std::int64_t id) {
    for (const Json& p : packs)
        if (p.is_object() && json::intField(p, "id") == id) return &p;
    return nullptr;
}

bool ofProduct(const Json& pack, const std::string& productId) {
    return pack.is_object() && json::textField(pack, "shopId").value_or("") == productId;
}

// The coins of an order of a store product bought at `boughtAt` (device time): the
// pack of that product the player picked last before buying. Several packs share a
// product (a price), so a pick made after the purchase never decides. Without such a
// pick, the shop's pack of that product; none for an unknown product.
std::optional<std::uint32_t> coinsFor(Call& c, const std::string& productId, std::optional<std::int64_t> boughtAt) {
    const Json& picks = shopOf(*c.player)["picks"];
    // Goes from the newest pick back. Say pack 103 was picked at 1000 and pack 301, also 4.99, at
    // 2000. A purchase at 1500 skips 301 and pays the 14400 of 103; with no purchase time the
    // newest pick decides and pays the 15000 of 301.
    for (auto it = picks.rbegin(); it != picks.rend(); ++it) {
        const Json* pack = json::find(*it, "pack");
        const auto at = it->is_object() ? wholeNumber(*it, "time") : std::nullopt;
        if (pack && ofProduct(*pack, productId) && at && (!boughtAt || *at <= *boughtAt))
            return json::uintField(*pack, "totalValue");
    }
    // The top pack is passed over in this first search, so an ordinary shop pack of the same
    // product goes first.
    for (const Json& p : coinPacks())
        if (ofProduct(p, productId) && !json::flagField(p, "top")) return json::uintField(p, "totalValue");
    // Reached for products sold only as the top pack or in an offer: 29.99 finds pack 101 and pays
    // 80000 + 800 * 25 = 100000.
    for (const Json& p : allPacks(c.server))
        if (ofProduct(p, productId)) return json::uintField(p, "totalValue");
    return std::nullopt;
}

// An empty result stands for malformed text as well as for empty text, so callers treat it as a
// failure.
std::vector<unsigned char> base64Decode(const std::string& text) {
    if (text.empty() || text.size() % 4 != 0) return {};
    std::vector<unsigned char> out(text.size() / 4 * 3);
    // EVP_DecodeBlock turns each four characters into three bytes and counts the padding as zero
    // bytes. For "TQ==" it reports 3, and the loop below takes off one for each "=", leaving the
    // single real byte.
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return {};
    std::size_t size = static_cast<std::size_t>(n);
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --size;
    out.resize(size);
    return out;
}

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// An empty, unreadable or wrongly formatted key gives a null Key, with no separate error. The
// memory BIO reads the text in place, so pem must outlive it, which it does within this call.
Key readPublicKey(const std::string& pem) {
    Key none(nullptr, EVP_PKEY_free);
    if (pem.empty()) return none;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    if (!bio) return none;
    return Key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
}

// SHA1 with RSA (PKCS #1 v1.5) over `data` with the store's PEM public key.
bool signatureValid(const std::string& publicKeyPem, const std::string& data, const std::string& signature) {
    const Key key = readPublicKey(publicKeyPem);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const auto sig = base64Decode(signature);
    // A server without a usable store key ends here, so it accepts no receipt at all.
    if (!key || !ctx || sig.empty()) return false;
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1) return false;
    // The result is compared with 1 because OpenSSL may also return a negative number on an error,
    // which would count as true in a plain test.
    return EVP_DigestVerify(ctx.get(), sig.data(), sig.size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size()) == 1;
}

Outcome getExchangeRate(Call& c) {
    const Json packs = coinPacks();
    // The list recorded is the one sent, so exchangeSpecialOffer accepts exactly the shop packs
    // the player was last shown.
    offer(*c.player, "shop", packs);
    return Outcome::ok(packs);
}

Outcome getPlatformPurchases(Call& c) {
    Json list = Json::array();
    std::vector<std::string> seen;
    for (const Json& p : allPacks(c.server)) {
        const auto id = json::textField(p, "shopId");
        // rfind with position 0 is a starts-with test. Packs sharing a product, such as 103 and
        // 201 at 4.99, yield one entry, since the answer lists products and not packs.
        if (!id || id->rfind(kPrefix, 0) != 0 || std::find(seen.begin(), seen.end(), *id) != seen.end()) continue;
        seen.push_back(*id);
        list.push_back({{"shopId", *id}});
    }
    return Outcome::ok(list);
}

Outcome getSpecialOffer(Call& c) {
    const auto event = json::textField(c.request, "event").value_or("");
    const auto& offers = c.server.config().specialOffers;
    auto it = offers.find(event);
    // An unknown event gives an empty list, which is recorded as well, so short offers shown
    // earlier stop being exchangeable.
    const Json packs = it != offers.end() && it->second.is_array() ? it->second : Json::array();
    offer(*c.player, "short", packs);
    return Outcome::ok(packs);
}

// The check made before a purchase. It moves no coins; on success it records the pick that
// coinsFor later uses to tell packs of one price apart. A malformed id is refused, whereas an
// unavailable pack is a normal answer with a reason in result.
Outcome exchangeSpecialOffer(Call& c) {
    const Json* id = json::find(c.request, "offerId");
    if (!id || !id->is_number_integer()) return Outcome::refuse(kBadArguments, "offerId must be a whole number");
    // Only a pack on offer to this player now: a shop's list or the personal offer.
    const Json* pack = offeredPack(*c.player, id->get<std::int64_t>());
    if (!pack) return Outcome::ok({{"result", "unknown_offer"}});
    if (json::flagField(*pack, "top") && json::intField(*pack, "timeToNextOffer") != 0) return Outcome::ok({{"result", "not_yet"}});
    if (c.server.config().refuseExchange) return Outcome::ok({{"result", "sold_out"}});
    // pack points into the same shop record that pick writes to, so a copy is handed over.
    pick(c, Json(*pack));
    return Outcome::ok({{"result", "ok"}});
}

Outcome getOfferForUser(Call& c) {
    const Json pack = personalOffer();
    // Wrapped in a list because offeredPack searches only lists.
    offer(*c.player, "personal", Json::array({pack}));
    pick(c, pack);  // the personal offer is bought without the exchange check
    return Outcome::ok({{"id", pack["id"]}, {"bonusValue", pack["bonusValue"]}, {"gameMoney", pack["gameMoney"]},
                        {"realMoney", pack["realMoney"]}, {"totalValue", pack["totalValue"]}, {"shopId", pack["shopId"]}});
}

Outcome cancelOffer(Call& c) {
    // Only the offer is withdrawn. The pick made when it was shown stays, so a purchase already
    // under way can still be matched to this pack.
    shopOf(*c.player)["offered"].erase("personal");
    return Outcome::ok(true);
}

// Checks the signature first, then the receipt's contents, then finds the coins, and last looks
// for an earlier credit. A receipt failing a check gets a normal answer with isValid false and 0
// coins; one credited before gets isValid true and 0 coins.
Outcome googleValidateReceipt(Call& c) {
    const auto itemId = json::textField(c.request, "itemId").value_or("");
    const auto orderId = json::textField(c.request, "orderId").value_or("");
    const auto signedData = json::textField(c.request, "signedData").value_or("");
    const auto signature = json::textField(c.request, "signature").value_or("");
    const bool recheck = json::flagField(c.request, "recheck");
    auto answer = [&](bool valid, std::uint32_t coins) {
        return Outcome::ok({{"recheck", recheck}, {"isValid", valid}, {"moneyCount", coins}, {"itemId", itemId}});
    };
    // The signature covers the exact text received, so it is checked on the raw string; a receipt
    // parsed and written out again could differ in spacing or key order.
    if (!signatureValid(c.server.config().storePublicKey, signedData, signature)) return answer(false, 0);
    const auto receipt = json::parse(signedData);
    if (!receipt || !receipt->is_object()) return answer(false, 0);
    // The request's ids are unsigned, so they must equal those in the signed receipt. An empty
    // orderId is rejected because that id is what marks an order as credited. In Google Play
    // receipts a purchaseState of 0 means purchased.
    if (json::textField(*receipt, "productId").value_or("") != itemId ||
        json::textField(*receipt, "orderId").value_or("") != orderId || orderId.empty() ||
        json::intField(*receipt, "purchaseState") != 0 ||
        json::textField(*receipt, "packageName").value_or("") != c.server.config().storePackage)
        return answer(false, 0);
    const auto coins = coinsFor(c, itemId, wholeNumber(*receipt, "purchaseTime"));
    // Leaving before the order is recorded means that an order with no matching pack is not used
    // up and can be presented again.
    if (!coins) return answer(false, 0);
    // Once per order, however often and with whatever flag it is presented.
    for (const auto& [key, other] : c.server.players().all())
        if (other.shop.is_object() && other.shop.contains("orders") && listed(other.shop["orders"], orderId))
            return answer(true, 0);
    Json& shop = shopOf(*c.player);
    shop["orders"].push_back(orderId);
    c.player->credit(*coins);
    return answer(true, *coins);
}

std::string base64UrlDecode(std::string text) {
    // The URL form of Base64 uses "-" and "_" where the plain form has "+" and "/", and it usually
    // omits padding, so six characters get two "=" added before decoding.
    for (char& ch : text) ch = ch == '-' ? '+' : ch == '_' ? '/' : ch;
    while (text.size() % 4) text.push_back('=');
    const auto bytes = base64Decode(text);
    return std::string(bytes.begin(), bytes.end());
}

// A web payment's signed request: Base64url(HMAC-SHA256(payload)) "." Base64url(payload JSON).
std::optional<Json> signedPayment(const std::string& secret, const std::string& signedRequest) {
    const auto dot = signedRequest.find('.');
    // With no secret configured, no payment is accepted.
    if (secret.empty() || dot == std::string::npos) return std::nullopt;
    // The MAC is computed over the payload as sent, still encoded, so decoding waits until it has
    // matched.
    const std::string payload = signedRequest.substr(dot + 1);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
              reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), mac, &n))
        return std::nullopt;
    const std::string given = base64UrlDecode(signedRequest.substr(0, dot));
    // The size test must come first, because CRYPTO_memcmp reads n bytes from both sides, 32 for
    // SHA-256. Its running time does not depend on where the bytes differ.
    if (given.size() != n || CRYPTO_memcmp(given.data(), mac, n) != 0) return std::nullopt;
    auto data = json::parse(base64UrlDecode(payload));
    if (!data || !data->is_object()) return std::nullopt;
    return *data;
}

Outcome acceptPayment(Call& c) {
    if (json::textField(c.request, "status").value_or("") != "completed") return Outcome::refuse(kRefused, "payment not completed");
    const auto payment = signedPayment(c.server.config().paymentSecret, json::textField(c.request, "signed_request").value_or(""));
    if (!payment) return Outcome::refuse(kRefused, "the payment's signature is wrong");
    const auto paymentId = json::textField(*payment, "payment_id").value_or("");
    // The id in the request must match the signed one, and it may not be empty since it is the key
    // under which the payment is recorded.
    if (paymentId.empty() || paymentId != json::textField(c.request, "payment_id").value_or(""))
        return Outcome::refuse(kBadArguments, "payment_id does not match");
    // Held in a local because pack below points into it; passing the call's result straight to
    // packById would leave that pointer dangling.
    const auto packs = allPacks(c.server);
    const Json* pack = packById(packs, json::intField(*payment, "offerId"));
    if (!pack) return Outcome::refuse(kBadArguments, "unknown pack");
    // A payment already recorded for any player is answered with 0 coins and not refused, so a
    // client repeating a lost request still gets a normal answer.
    for (const auto& [key, other] : c.server.players().all())
        if (other.shop.is_object() && other.shop.contains("payments") && listed(other.shop["payments"], paymentId))
            return Outcome::ok(0);
    shopOf(*c.player)["payments"].push_back(paymentId);
    // The amount comes from the server's pack and not from the payment: offer 104 gives 25000 +
    // 250 * 30 = 32500.
    const std::uint32_t coins = json::uintField(*pack, "totalValue");
    c.player->credit(coins);
    return Outcome::ok(coins);
}

// Credits what the wall's ledger holds as earned and not yet credited, at most the
// points asked for: a repeat after a lost answer or a failed spend brings nothing new.
Outcome appVirtualMoney(Call& c) {
    const Json* points = json::find(c.request, "points");
    if (!points || !points->is_number_integer() || points->get<std::int64_t>() < 0)
        return Outcome::refuse(kBadArguments, "points must be a whole number");
    std::int64_t credited = 0;
    // Without a configured ledger file credited stays 0, and the request succeeds with no points.
    if (const auto& file = c.server.config().offerWallLedger; !file.empty()) {
        std::string error;
        const auto now = vp::OfferWallLedger(file).credit(points->get<std::int64_t>(), &error);
        // A ledger failure is refused before the player's balance is touched; the details go to
        // the server's log and not to the client.
        if (!now) {
            std::fprintf(stderr, "velmar-devserver: offer-wall ledger: %s\n", error.c_str());
            return Outcome::refuse(kRefused, "the offer wall's points cannot be read");
        }
        credited = *now;
    }
    c.player->credit(static_cast<std::uint64_t>(credited));
    return Outcome::ok({{"points", credited}, {"virtualType", "tapjoyMoney"}});
}

Outcome notSent(Call&) { return Outcome::refuse(kUnknownMethod, "not offered by this server"); }

}  // namespace

// The table is fixed, but a new list is built on each call, so a caller may change its copy
// freely.
Json coinPacks() {
    static const Pack packs[] = {
        {101, 80000, 25, "29.99", "best_deal", true, 10}, {102, 5000, 0, "1.99", "starter_pack", false, 0},
        {103, 12000, 20, "4.99", "none", false, 1},       {104, 25000, 30, "9.99", "most_popular", false, 2},
        {105, 55000, 40, "19.99", "best_deal", false, 5}, {106, 150000, 50, "49.99", "last_offer", false, 10},
        {107, 320000, 60, "99.99", "none", false, 25},
    };
    Json list = Json::array();
    for (const Pack& p : packs) list.push_back(packJson(p, std::string(kPrefix) + p.price));
    // This replaces the product id of pack 107, so no pack in this list is sold under the 99.99
    // product.
    list.back()["shopId"] = std::string(kPrefix) + "retired";  // a product the store no longer sells
    return list;
}

// These prices repeat those of the shop: pack 301 costs 4.99 like 103 and shares its product, so
// only the recorded pick tells which was bought.
Json shortOfferPacks() {
    static const Pack packs[] = {
        {301, 10000, 50, "4.99", "last_offer", false, 2},
        {302, 20000, 60, "9.99", "best_deal", false, 4},
        {303, 45000, 80, "19.99", "most_popular", false, 8},
        {304, 100000, 0, "49.99", "none", false, 15},
    };
    Json list = Json::array();
    for (const Pack& p : packs) list.push_back(packJson(p, std::string(kPrefix) + p.price));
    return list;
}

Json personalOffer() {
    // Worth 40000 + 400 * 50 = 60000 coins under the 4.99 product, which the shop pack 103 and the
    // short offer 301 also use.
    Json p = packJson({201, 40000, 50, "4.99", "none", false, 0}, std::string(kPrefix) + "4.99");
    // Here the price is text, while the other packs carry a number in realMoney.
    p["realMoney"] = "4.99";
    return p;
}

// Uses the same reader as the receipt check, so a key accepted here can also be loaded there; an
// empty one gives false.
bool storeKeyReadable(const std::string& publicKeyPem) { return readPublicKey(publicKeyPem) != nullptr; }

void addPurchaseMethods(GameServer& server) {
    server.addMethod("getExchangeRate", {true, getExchangeRate});
    server.addMethod("getPlatformPurchases", {true, getPlatformPurchases});
    server.addMethod("getSpecialOffer", {true, getSpecialOffer});
    server.addMethod("exchangeSpecialOffer", {true, exchangeSpecialOffer});
    server.addMethod("getOfferForUser", {true, getOfferForUser});
    server.addMethod("cancelOffer", {true, cancelOffer});
    server.addMethod("googleValidateReceipt", {true, googleValidateReceipt});
    server.addMethod("acceptPayment", {true, acceptPayment});
    // This only acknowledges the request. Coins are credited by googleValidateReceipt,
    // acceptPayment and appVirtualMoney.
    server.addMethod("buyCoins", {true, [](Call&) { return Outcome::ok(true); }});
    server.addMethod("iphoneValidateReceiptFix", {true, notSent});
    server.addMethod("amazonValidateReceipt", {true, notSent});
    server.addMethod("appVirtualMoney", {true, appVirtualMoney});
    server.addMethod("appInstNotifier", {true, [](Call&) { return Outcome::ok(true); }});
}

}  // namespace velmar::devserver
