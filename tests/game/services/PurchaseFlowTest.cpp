// Coin packs bought through the store stand-in from the device build's own
// composition root, every receipt validated by the stand-in game server over
// HTTPS, on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>

#include "events/ServerEvent.h"
#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/BuyCoinVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/display/Stage.h"
#include "platform/ext/Billing.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Context.h"
#include "services/AppPurchaseServiceGooglePlay.h"
#include "services/ServerDataService.h"
#include "support/Pointer.h"
#include "support/game/DeviceFlow.h"
#include "framework/utils/NumberUtil.h"
#include "modules/common/view/TwinButton.h"
#include "view/components/LobbyPopups.h"
#include "view/slots/popups/ShortBuyCoinsPopupMobile.h"
#include "view/slots/popups/SmallPopup.h"
#include "view/slots/popups/elements/ShortBuyCoinsItem.h"

using namespace velmar;
namespace fs = std::filesystem;
using vp::Json;

namespace {

struct PurchaseFlow : vt::DeviceFlow {
    std::shared_ptr<vp::BillingStandIn> billing;
    std::vector<Json> credits;      // payloads of "SlotEvent.ACCEPT_PAYMENT_FINISH"
    std::vector<Json> packLists;    // payloads of "SlotEvent.EXCHANGE_DATA_RESULT"

    void SetUp() override {
        if (!hasArt()) GTEST_SKIP() << "no generated art";
        makeFolders("purchase-flow");
        billing = makeBilling();
        devserver::DevServerOptions o;
        vt::shareStoreKey(*billing, o);
        startServer(o);
        if (HasFatalFailure()) return;
        start();
    }

    std::shared_ptr<vp::BillingStandIn> makeBilling() {
        vp::BillingStandIn::Config c;
        c.products = vp::BillingStandIn::defaultProducts();
        c.keyFile = scratch->path() / "store-key.pem";
        return std::make_shared<vp::BillingStandIn>(c);
    }
    // A run of the game: its root made, the start requests answered.
    void start() {
        makeRoot([this](vp::Injector& injector) { injector.mapValue<vp::Billing>(billing); });
        if (HasFatalFailure()) return;
        auto& bus = *root->context()->injector().get<vp::ModuleBus>();
        bag += bus.addEventListener(SlotEvent::ACCEPT_PAYMENT_FINISH,
                                    [this](vp::Event& e) { credits.push_back(*static_cast<SlotEvent&>(e).eventData.json()); });
        bag += bus.addEventListener(SlotEvent::EXCHANGE_DATA_RESULT,
                                    [this](vp::Event& e) { packLists.push_back(*static_cast<SlotEvent&>(e).eventData.json()); });
        ASSERT_TRUE(pump([&] { return model->currentUser && model->currentUser->uid && count("startSession") > 0; }));
        ASSERT_TRUE(settle());
    }
    void restart() {
        dropRoot();
        sent.clear();
        credits.clear();
        billing = makeBilling();  // the store's purchases outlive the run, in the device's store
        start();
    }
    // The bags of "googleValidateReceipt" sent in this run.
    std::vector<Json> validations() const {
        std::vector<Json> bags;
        for (const auto& [method, request] : sent)
            if (method == "googleValidateReceipt") bags.push_back(request);
        return bags;
    }

    // Lets the store's events and every request they cause run out.
    void runOut(double seconds = 1) {
        loop.advance(seconds);
        ASSERT_TRUE(settle());
        loop.advance(0.1);
        ASSERT_TRUE(settle());
    }
    // The balance shown once the panel has counted up, with the server's.
    void expectServersBalanceShown() {
        loop.advance(3);
        EXPECT_EQ(model->currentUser->credits, serverCredits());
        EXPECT_EQ(creditsShown(), NumberUtil::splitNumberWithComma(serverCredits()));
    }
    AppPurchaseServiceGooglePlay& purchases() {
        auto s = root->context()->injector().get<InAppPurchaseService>();
        return dynamic_cast<AppPurchaseServiceGooglePlay&>(*s);
    }
    void fault(const std::string& text) {
        server->game().locked([&](devserver::GameServer& g) { return g.faults().setFromText(text); });
    }
    // The shop's pack list asked for and priced by the store.
    Json openShop() {
        packLists.clear();
        data->getMoneyRate();
        // With owned items the store's prices wait for the initial loading to end.
        EXPECT_NO_FATAL_FAILURE(runOut(AppPurchaseServiceGooglePlay::INITIAL_LOADING_SECONDS + 1));
        EXPECT_EQ(packLists.size(), 1u);
        return packLists.empty() ? Json() : packLists.back()["result"];
    }
    std::shared_ptr<BuyCoinVO> pack(const Json& list, const std::string& shopId) {
        for (const Json& p : list)
            if (p.value("shopId", "") == shopId && !p.value("top", false)) return BuyCoinVO::parse(p);
        ADD_FAILURE() << "no pack " << shopId;
        return std::make_shared<BuyCoinVO>();
    }
    void buy(const std::string& shopId) {
        const Json list = openShop();
        purchases().makePurchase(pack(list, shopId), nullptr);
        runOut();
    }
};

constexpr const char* k499 = "velmar.play.price.coins.pack.4.99";
constexpr std::uint32_t k499Coins = 14400;

}  // namespace

TEST_F(PurchaseFlow, TheShopsPacksArePricedByTheStoreSortedAndFilteredOnce) {
    const Json list = openShop();
    ASSERT_EQ(count("getPlatformPurchases"), 1);
    ASSERT_EQ(list.size(), 6u);  // the retired product is dropped
    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1]["totalValue"], list[i]["totalValue"]);
    for (const Json& p : list) {
        EXPECT_NE(p["shopId"], "velmar.play.price.coins.pack.retired");
        const std::string suffix = p["shopId"].get<std::string>().substr(29);
        EXPECT_EQ(p["realMoney"], "$" + suffix) << "the store's price text";
    }
    // The store's details are loaded once per run: a second list asks for none.
    openShop();
    EXPECT_EQ(count("getPlatformPurchases"), 1);
    EXPECT_EQ(std::count(billing->calls().begin(), billing->calls().end(), "loadItemDetails"), 1);
}

TEST_F(PurchaseFlow, APurchaseIsValidatedConsumedAndCreditedOnce) {
    const std::uint32_t before = serverCredits();
    buy(k499);
    ASSERT_EQ(validations().size(), 1u);
    const Json v = validations()[0];
    EXPECT_EQ(v["itemId"], k499);
    EXPECT_EQ(v["recheck"], false);
    EXPECT_NE(v["signedData"].get<std::string>().find("\"developerPayload\":\"" + std::string(k499) + "_"), std::string::npos);
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(credits[0]["result"], k499Coins);
    EXPECT_EQ(serverCredits(), before + k499Coins);
    EXPECT_TRUE(billing->owned().empty()) << "consumed after the valid answer";
    EXPECT_EQ(purchases().locksCounter(), 0);

    // The same receipt presented again is valid but brings nothing more.
    data->validatePlaymarketReceipt(v["itemId"], v["orderId"], v["signedData"], v["signature"], false);
    runOut();
    EXPECT_EQ(credits.size(), 1u);
    EXPECT_EQ(serverCredits(), before + k499Coins);
}

TEST_F(PurchaseFlow, ADelayedAnswerIsNotMetByASecondValidationOfTheSameOrder) {
    const std::uint32_t before = serverCredits();
    const Json list = openShop();
    fault("googleValidateReceipt=slow:300");
    purchases().makePurchase(pack(list, k499), nullptr);
    loop.advance(0.5);  // bought; the validation is out, the inventory reloaded
    ASSERT_EQ(purchases().inventory().size(), 1u);
    EXPECT_GT(purchases().locksCounter(), 0);
    // A second buy of the pack finds the owned item, whose validation is still out.
    purchases().makePurchase(pack(list, k499), nullptr);
    runOut(5);
    EXPECT_EQ(validations().size(), 1u);
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(serverCredits(), before + k499Coins);
    EXPECT_TRUE(billing->owned().empty());
    EXPECT_EQ(purchases().locksCounter(), 0);
}

TEST_F(PurchaseFlow, ALostAnswerIsMadeGoodAtTheNextStartAndCreditedOnce) {
    struct Case {
        const char* lost;
        bool creditedAtRecheck;  // the method did not run: the server credits the order only then
    };
    for (auto [lost, atRecheck] : {Case{"googleValidateReceipt=drop", false}, Case{"googleValidateReceipt=err:100:down", true}}) {
        SCOPED_TRACE(lost);
        const std::uint32_t before = serverCredits();
        const Json list = openShop();
        fault(lost);
        purchases().makePurchase(pack(list, k499), nullptr);
        runOut();
        EXPECT_TRUE(credits.empty());
        ASSERT_EQ(billing->owned().size(), 1u) << "paid and not consumed";
        server->game().locked([](devserver::GameServer& g) { g.faults().clearAll(); });

        restart();
        expectServersBalanceShown();
        openShop();  // billing starts with the first shop answer and re-checks what is owned
        ASSERT_EQ(validations().size(), 1u);
        EXPECT_EQ(validations().back()["recheck"], true);
        EXPECT_TRUE(billing->owned().empty());
        EXPECT_EQ(serverCredits(), before + k499Coins) << "the server credits the order once";
        if (atRecheck) {
            // No shop asked for these coins: they reach the balance shown, with the message.
            ASSERT_EQ(credits.size(), 1u);
            EXPECT_EQ(credits[0], (Json{{"result", k499Coins}, {"order", 0}}));
            auto message = std::dynamic_pointer_cast<SmallPopup>(PopupManager::getLastPopup());
            ASSERT_TRUE(message);
            EXPECT_EQ(message->popupType, SmallPopup::COIN_BUY_CONTENT);
            loop.advance(3);
            saveStage("recheck_credit");
        } else {
            EXPECT_TRUE(credits.empty()) << "credited in the earlier run";
        }
        expectServersBalanceShown();
        PopupManager::closeAllPopups();
        runOut();
        expectServersBalanceShown();
    }
}

TEST_F(PurchaseFlow, ABuyOfAnOwnedPackWhoseReCheckIsOutEndsWithThatAnswer) {
    const std::uint32_t before = serverCredits();
    const Json list = openShop();
    fault("googleValidateReceipt=err:100:down");
    purchases().makePurchase(pack(list, k499), nullptr);
    runOut();
    ASSERT_EQ(billing->owned().size(), 1u);
    server->game().locked([](devserver::GameServer& g) {
        g.faults().clearAll();
        g.config().specialOffers["lockedSlot"] = devserver::shortOfferPacks();
    });

    // The next run: the short offer's pack of that product is bought before the
    // store's prices are known, so billing starts and re-checks the owned item,
    // whose answer is slow to come.
    restart();
    fault("googleValidateReceipt=slow:4000");
    auto offer = std::dynamic_pointer_cast<ShortBuyCoinsPopupMobile>(LobbyPopups::makeShortCoinOffer(nullptr));
    LobbyPopups::show(offer);
    data->getSpecialOffer("lockedSlot", std::string("3"));
    ASSERT_TRUE(settle());
    ASSERT_FALSE(offer->tiles().empty());
    EXPECT_EQ(text(*offer->tiles()[0]->clip(), "tfPrice"), "$4.99");
    vt::tap(*input, *offer->tiles()[0]->buyButton()->base());
    ASSERT_TRUE(pump([&] { return validations().size() == 1; }));
    EXPECT_EQ(validations()[0]["recheck"], true);
    // The initial loading ends while that answer is out; the store's prices come and
    // the waiting pack is bought: the item is owned, its validation already out.
    loop.advance(AppPurchaseServiceGooglePlay::INITIAL_LOADING_SECONDS + 0.5);
    ASSERT_TRUE(purchases().paymentsLoaded());
    EXPECT_EQ(purchases().locksCounter(), 1);
    // The answer comes within the idle time-out: virtual time stands while it is awaited.
    auto validated = [&] { return std::count(answered.begin(), answered.end(), "googleValidateReceipt") > 0; };
    ASSERT_FALSE(validated()) << "the answer is still out";
    ASSERT_TRUE(vt::pumpFrozen(loop, data->http(), validated, 10));
    runOut();
    EXPECT_EQ(validations().size(), 1u) << "one validation answers both";
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_NE(credits[0]["order"], 0) << "the shop's own order";
    EXPECT_EQ(purchases().locksCounter(), 0);
    EXPECT_FALSE(stage->getChildByName("appRequestBlocker"));
    EXPECT_TRUE(offer->closed());
    EXPECT_EQ(serverCredits(), before + credits[0]["result"].get<std::uint32_t>());
    EXPECT_EQ(model->currentUser->credits, serverCredits());
    // The short offer's message says so; the balance shows once it is read.
    auto message = std::dynamic_pointer_cast<SmallPopup>(PopupManager::getLastPopup());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->popupType, SmallPopup::COIN_BUY_CONTENT);
    message->dispatchEvent("close");
    runOut();
    expectServersBalanceShown();
}

TEST_F(PurchaseFlow, ACancelledOrFailedPurchaseValidatesNothingAndLeavesTheBalance) {
    for (auto outcome : {vp::BillingStandIn::PurchaseOutcome::Cancel, vp::BillingStandIn::PurchaseOutcome::Fail}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        const std::uint32_t before = serverCredits();
        billing->config().nextPurchase = outcome;
        buy(k499);
        EXPECT_TRUE(validations().empty());
        EXPECT_TRUE(credits.empty());
        EXPECT_EQ(purchases().locksCounter(), 0);
        EXPECT_EQ(serverCredits(), before);
        EXPECT_TRUE(billing->owned().empty());
    }
}

TEST_F(PurchaseFlow, AnItemTheStoreSaysIsOwnedIsDeliveredByTheNextBuy) {
    const std::uint32_t before = serverCredits();
    billing->config().nextPurchase = vp::BillingStandIn::PurchaseOutcome::AlreadyOwned;
    buy(k499);  // paid elsewhere, never consumed: the store refuses a second purchase
    EXPECT_TRUE(validations().empty());
    EXPECT_TRUE(credits.empty());
    EXPECT_EQ(purchases().locksCounter(), 0);

    billing->config().nextPurchase = vp::BillingStandIn::PurchaseOutcome::Buy;
    const auto calls = billing->calls().size();
    buy(k499);
    EXPECT_EQ(std::count(billing->calls().begin() + static_cast<long>(calls), billing->calls().end(), "purchase:" + std::string(k499)), 0);
    ASSERT_EQ(validations().size(), 1u);
    EXPECT_EQ(validations()[0]["recheck"], false);
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(credits[0]["result"], k499Coins);
    EXPECT_TRUE(billing->owned().empty());
    EXPECT_EQ(serverCredits(), before + k499Coins);
}

TEST_F(PurchaseFlow, AnOwnedItemIsRevalidatedAtStartAndBoughtAgainWithoutACharge) {
    // An earlier run paid for the item and left it unconsumed.
    billing->create();
    billing->config().consumeFails = true;
    buy(k499);
    ASSERT_EQ(credits.size(), 1u);
    ASSERT_EQ(billing->owned().size(), 1u);
    const std::uint32_t afterFirst = serverCredits();

    restart();
    billing->config().consumeFails = true;
    openShop();
    ASSERT_FALSE(validations().empty());
    EXPECT_EQ(validations().back()["recheck"], true);
    EXPECT_EQ(serverCredits(), afterFirst) << "credited once, however often re-checked";

    // Buying the same pack validates the owned purchase instead of charging again.
    billing->config().consumeFails = false;
    const auto purchasesBefore = std::count(billing->calls().begin(), billing->calls().end(), "purchase:" + std::string(k499));
    buy(k499);
    EXPECT_EQ(std::count(billing->calls().begin(), billing->calls().end(), "purchase:" + std::string(k499)), purchasesBefore);
    EXPECT_EQ(validations().back()["recheck"], false);
    EXPECT_TRUE(credits.empty()) << "the server answered no coins for an order it credited";
    EXPECT_TRUE(billing->owned().empty());
    EXPECT_EQ(purchases().locksCounter(), 0);
}

TEST_F(PurchaseFlow, AnAnswerWithoutItsFlagIsReadWithTheFlagOfItsRequest) {
    const std::uint32_t before = serverCredits();
    const Json list = openShop();
    fault("googleValidateReceipt=omit:recheck");
    purchases().makePurchase(pack(list, k499), nullptr);
    runOut();
    ASSERT_EQ(credits.size(), 1u) << "a purchase made now: credited";
    EXPECT_EQ(purchases().locksCounter(), 0) << "and its locks released";
    EXPECT_TRUE(billing->owned().empty());
    EXPECT_EQ(serverCredits(), before + k499Coins);
}
