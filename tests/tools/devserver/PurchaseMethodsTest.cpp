// The stand-in's shop methods: packs and offers, store receipts verified with the
// store's key and credited once per order, and offer-wall points credited once.
#include <gtest/gtest.h>

#include "GameServer.h"
#include "platform/ext/Billing.h"
#include "platform/ext/OfferWallLedger.h"
#include "support/ScratchFolder.h"

using namespace velmar::devserver;
using vp::Json;

namespace {

// Default product of receipt(). With no earlier pick by the player, an order for it pays 14400.
constexpr const char* k499 = "velmar.play.price.coins.pack.4.99";

// Plays both store and client: it holds a private key, signs receipts with it, and gives the
// server the matching public key. Members initialise in declaration order, and each needs the one
// before: the key file lives in the scratch folder, and config() reads the key while the server is
// being built. Keep scratch, key and server in this order.
struct PurchaseServer : ::testing::Test {
    vt::ScratchFolder scratch{"purchase-methods"};
    std::string key = [this] {
        std::string error;
        return vp::signing::loadOrCreatePrivateKey(scratch.path() / "key.pem", error);
    }();
    ServerConfig config() {
        ServerConfig c;
        c.clock = [] { return std::int64_t{1772359200000}; };
        c.storePublicKey = vp::signing::publicKeyPem(key);
        // The one event with a configured offer; the tests see an empty list for "closeSlot".
        c.specialOffers["lockedSlot"] = Json::array({{{"id", 7}, {"gameMoney", 5000}}});
        return c;
    }
    GameServer server{config()};

    Json send(const std::string& method, Json fields, const std::string& uid = "guest-1") {
        Json r = {{"req", method}, {"app", "123456789"}, {"platform", "androidPlay"}, {"mode", "native"},
                  {"key", "abcdefgh_ijklmn"}, {"uid", uid}, {"time", 1}, {"rand", 3}, {"clientVersion", "v1.0003"}};
        // Overrides the defaults too: the pick-order test replaces "time" this way to place its
        // picks before or after a purchase.
        r.update(fields);
        return server.call(r);
    }
    Json ok(const std::string& method, Json fields, const std::string& uid = "guest-1") {
        Json env = send(method, std::move(fields), uid);
        EXPECT_EQ(env.value("err", -1), 0) << method << ": " << env.dump();
        return env["response"];
    }
    std::uint32_t credits(const std::string& uid = "guest-1") { return ok("userInfo", Json::object(), uid)["money"].get<std::uint32_t>(); }

    // Builds the validation request for one order. The changes go in before signing, so an altered
    // receipt still carries a good signature and is judged on its contents.
    Json receipt(const std::string& orderId, const std::string& product = k499, Json changes = Json::object()) {
        Json data = {{"orderId", orderId}, {"packageName", "com.velmar.slots"}, {"productId", product},
                     {"purchaseTime", 1}, {"purchaseState", 0}, {"developerPayload", product + "_1"}};
        data.update(changes);
        const std::string text = vp::json::write(data);
        // The signature covers these exact bytes, so the text that was signed must be sent
        // unchanged.
        return {{"itemId", product}, {"orderId", orderId}, {"signedData", text}, {"signature", vp::signing::sign(key, text)}};
    }
    // Goes through ok(), so even an invalid receipt must come back with err 0; the verdict is in
    // "isValid".
    Json validate(Json r, bool recheck, const std::string& uid = "guest-1") {
        r["recheck"] = recheck;
        return ok("googleValidateReceipt", r, uid);
    }
};

}  // namespace

TEST_F(PurchaseServer, TheShopsPacksAndOffers) {
    const Json packs = ok("getExchangeRate", Json::object());
    ASSERT_EQ(packs.size(), 7u);
    int tops = 0;
    for (const Json& p : packs) {
        tops += p["top"].get<bool>();
        const auto coins = p["gameMoney"].get<std::uint32_t>();
        // The division comes first and drops the remainder: 1250 coins with a bonus of 10 would
        // give 1250 + 12 * 10 = 1370, not 1375.
        EXPECT_EQ(p["totalValue"], coins + coins / 100 * p["bonusValue"].get<std::uint32_t>()) << "bonus in percent";
        // rfind with position 0 tests for a prefix.
        EXPECT_EQ(p["shopId"].get<std::string>().rfind("velmar.play.price.coins.pack.", 0), 0u);
        EXPECT_EQ(p["timeToNextOffer"], 0);
    }
    EXPECT_EQ(tops, 1);
    // Every product id the shop and the offers use, once each.
    const Json ids = ok("getPlatformPurchases", Json::object());
    EXPECT_EQ(ids.size(), 7u);

    EXPECT_EQ(ok("getSpecialOffer", {{"event", "closeSlot"}, {"sid", nullptr}}), Json::array());
    EXPECT_EQ(ok("getSpecialOffer", {{"event", "lockedSlot"}, {"sid", "3"}}).size(), 1u);

    const Json offer = ok("getOfferForUser", Json::object());
    for (const char* k : {"id", "bonusValue", "gameMoney", "realMoney", "totalValue", "shopId"}) EXPECT_TRUE(offer.contains(k)) << k;
    EXPECT_EQ(ok("cancelOffer", Json::object()), true);
}

// A pick is accepted only for a pack that is on offer to that player at that moment.
TEST_F(PurchaseServer, APickIsAcceptedOnlyForAPackOnOffer) {
    // A declined pick is a normal answer with err 0 and a reason in "result", so ok() suits both
    // outcomes.
    auto exchange = [&](int id, const std::string& uid = "guest-1") {
        return ok("exchangeSpecialOffer", {{"offerId", id}}, uid)["result"].get<std::string>();
    };
    // Has to run before getExchangeRate, since sending the list is what puts its packs on offer.
    EXPECT_EQ(exchange(103), "unknown_offer") << "the shop's list was never sent";
    ok("getExchangeRate", Json::object());
    EXPECT_EQ(exchange(103), "ok");
    EXPECT_EQ(exchange(103, "guest-2"), "unknown_offer") << "offered to another player";
    EXPECT_EQ(exchange(999), "unknown_offer");

    EXPECT_EQ(exchange(201), "unknown_offer") << "a personal offer never offered";
    ok("getOfferForUser", Json::object());
    EXPECT_EQ(exchange(201), "ok");
    ok("cancelOffer", Json::object());
    EXPECT_EQ(exchange(201), "unknown_offer") << "the offer was withdrawn";

    // Being in the server's config is not enough: offer 7 must first be sent to this player.
    EXPECT_EQ(exchange(7), "unknown_offer");
    ok("getSpecialOffer", {{"event", "lockedSlot"}, {"sid", "3"}});
    EXPECT_EQ(exchange(7), "ok");
    // This answer is an empty list, and it still withdraws offer 7.
    ok("getSpecialOffer", {{"event", "closeSlot"}, {"sid", nullptr}});
    EXPECT_EQ(exchange(7), "unknown_offer") << "the next short offer replaces it";
    EXPECT_EQ(exchange(103), "ok") << "the shop's list still stands";

    // Changes the running server's config. Offer 103 was accepted just above, so "sold_out" can
    // only come from this switch.
    server.config().refuseExchange = true;
    EXPECT_EQ(exchange(103), "sold_out");
}

TEST_F(PurchaseServer, AReceiptIsCreditedOncePerOrderWhateverTheFlag) {
    const std::uint32_t before = credits();
    const Json first = validate(receipt("A.1"), false);
    EXPECT_EQ(first, (Json{{"recheck", false}, {"isValid", true}, {"moneyCount", 14400}, {"itemId", k499}}));
    EXPECT_EQ(credits(), before + 14400);
    // Repeated, re-checked, or presented by another player: valid, nothing more.
    EXPECT_EQ(validate(receipt("A.1"), false)["moneyCount"], 0);
    EXPECT_EQ(validate(receipt("A.1"), true), (Json{{"recheck", true}, {"isValid", true}, {"moneyCount", 0}, {"itemId", k499}}));
    // Orders are remembered across players, not per player.
    EXPECT_EQ(validate(receipt("A.1"), false, "guest-2")["moneyCount"], 0);
    EXPECT_EQ(credits(), before + 14400);
    // A re-check of an order never credited pays it (the store took the money).
    EXPECT_EQ(validate(receipt("A.2"), true)["moneyCount"], 14400);
}

// Several packs share a product (a price): an order pays the pack of its product the
// player picked last before buying it, never one picked later.
TEST_F(PurchaseServer, AReceiptPaysThePackPickedBeforeItsPurchase) {
    const std::uint32_t personal = personalOffer()["totalValue"];
    // If both packs were worth the same, the amounts below could not show which one was paid.
    ASSERT_NE(personal, 14400u);
    const std::uint32_t before = credits();
    ok("getExchangeRate", Json::object(), "guest-1");
    // The pick is dated 1000 by the request's "time", which is later compared with the receipt's
    // purchaseTime.
    ASSERT_EQ(ok("exchangeSpecialOffer", {{"offerId", 103}, {"time", 1000}})["result"], "ok");
    // Bought at 2000, its validation lost; then the personal offer came (a pick of the same product).
    ok("getOfferForUser", {{"time", 3000}});
    // Picks stand at 1000 (pack 103) and 3000 (personal offer). A purchase at 2000 takes the first
    // although the second is already known; one at 4000 takes the second.
    EXPECT_EQ(validate(receipt("C.1", k499, {{"purchaseTime", 2000}}), true)["moneyCount"], 14400);
    EXPECT_EQ(validate(receipt("C.2", k499, {{"purchaseTime", 4000}}), false)["moneyCount"], personal);
    EXPECT_EQ(validate(receipt("C.2", k499, {{"purchaseTime", 4000}}), false)["moneyCount"], 0) << "replayed";
    // Another product pays its own pack, whatever was picked.
    EXPECT_EQ(validate(receipt("C.3", "velmar.play.price.coins.pack.1.99", {{"purchaseTime", 5000}}), false)["moneyCount"], 5000);
    // Three orders paid once each; the replay of C.2 added nothing.
    EXPECT_EQ(credits(), before + 14400 + personal + 5000);
}

TEST_F(PurchaseServer, ReceiptsThatAreNotTheStoresAreInvalid) {
    const std::uint32_t before = credits();
    Json forged = receipt("B.1");
    // A trailing space leaves the JSON and its fields intact, so nothing but the signature check
    // can reject it.
    forged["signedData"] = forged["signedData"].get<std::string>() + " ";
    Json otherOrder = receipt("B.2");
    // The signed data still says B.2, so the request and its receipt disagree; the next case does
    // the same with the item.
    otherOrder["orderId"] = "B.3";
    Json otherItem = receipt("B.4");
    otherItem["itemId"] = "velmar.play.price.coins.pack.99.99";
    const Json cases[] = {
        forged,
        otherOrder,
        otherItem,
        receipt("B.5", k499, {{"purchaseState", 1}}),
        receipt("B.6", k499, {{"packageName", "com.other"}}),
        receipt("B.7", "velmar.play.price.coins.pack.retired.not.sold"),
        {{"itemId", k499}, {"orderId", "B.8"}, {"signedData", "{}"}, {"signature", "!!"}},
    };
    for (const Json& c : cases) {
        const Json answer = validate(c, false);
        EXPECT_EQ(answer["isValid"], false) << c.dump();
        EXPECT_EQ(answer["moneyCount"], 0);
        EXPECT_EQ(answer["recheck"], false);
    }
    // One balance check covers all seven cases, since a credit from any of them would show here.
    EXPECT_EQ(credits(), before);
}

TEST_F(PurchaseServer, OfferWallPointsAreCreditedOnceFromTheWallsLedger) {
    auto points = [&](int asked) { return ok("appVirtualMoney", {{"points", asked}, {"virtualType", "tapjoyMoney"}})["points"]; };
    const std::uint32_t before = credits();
    // Without a configured ledger the answer is zero points, not an error.
    EXPECT_EQ(points(100), 0) << "no ledger: nothing is known earned";

    const vp::OfferWallLedger wall(scratch.path() / "wall.jsonl");
    // The test earns points through wall while the server reads and credits the same file.
    server.config().offerWallLedger = wall.file();
    ASSERT_TRUE(wall.earn(120));
    ASSERT_TRUE(wall.earn(180));
    // 120 + 180 = 300 earned; taking 200 leaves 100, which is all the request for 300 below can
    // get.
    EXPECT_EQ(ok("appVirtualMoney", {{"points", 200}, {"virtualType", "tapjoyMoney"}}), (Json{{"points", 200}, {"virtualType", "tapjoyMoney"}}));
    // A repeat after a lost answer asks for the whole balance again: only the rest is new.
    EXPECT_EQ(points(300), 100);
    EXPECT_EQ(points(300), 0);
    EXPECT_EQ(credits(), before + 300);
    // Read back through the test's own object, which shows that the server recorded its credits in
    // the file.
    EXPECT_EQ(wall.totals()->credited, 300);
    // A missing "err" reads as 0 here, so the check passes only on an explicit error.
    EXPECT_NE(send("appVirtualMoney", {{"points", -5}}).value("err", 0), 0);

    // A ledger that cannot be read is the server's failure, and credits nothing.
    server.config().offerWallLedger = scratch.path();
    EXPECT_NE(send("appVirtualMoney", {{"points", 100}}).value("err", 0), 0);
    EXPECT_EQ(credits(), before + 300);
}
