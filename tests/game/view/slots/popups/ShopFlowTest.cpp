// The shops from the device build's own composition root against the stand-in
// game server over HTTPS and the store stand-in, played with pointer input on the
// virtual clock: the coin shop from the top panel, the short offers of a locked
// slot, and the personal offer.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "DevServer.h"
#include "VelmarSlotsAndroidPlay.h"
#include "events/ServerEvent.h"
#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/BuyCoinVO.h"
#include "model/vo/SlotVO.h"
#include "modules/base_slot/view/ControlPanel.h"
#include "platform/display/InputEvents.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/view/TwinButton.h"
#include "platform/display/InputRouter.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/ext/Billing.h"
#include "platform/io/Settings.h"
#include "platform/movie/ClipLibrary.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Context.h"
#include "platform/render/PngFile.h"
#include "services/ServerDataService.h"
#include "support/Golden.h"
#include "support/NetPump.h"
#include "support/Pointer.h"
#include "support/ScratchFolder.h"
#include "support/FindView.h"
#include "support/game/DeviceFlow.h"
#include "support/game/StandInGame.h"
#include "utils/GameSettings.h"
#include "velmar/BuildSettings.h"
#include "view/ApplicationView.h"
#include "view/components/Lobby.h"
#include "view/components/TopPanel.h"
#include "view/slots/elements/SlotIcon.h"
#include "view/slots/elements/SlotSelector.h"
#include "view/slots/popups/BuyCoinsPopup.h"
#include "view/slots/popups/ShortBuyCoinsPopupMobile.h"
#include "view/slots/popups/SmallPopup.h"
#include "view/slots/popups/SpecialOfferPopup.h"
#include "view/slots/popups/elements/BuyCoinsItem.h"
#include "view/slots/popups/elements/BuyCoinsItemBig.h"
#include "view/slots/popups/elements/ShortBuyCoinsItem.h"
#include "framework/utils/NumberUtil.h"

using namespace velmar;
namespace fs = std::filesystem;
using vp::Json;

namespace {

// Coins of the $4.99 pack in the coin shop: 12,000 plus its 20% bonus.
constexpr std::uint32_t k499Coins = 14400;

struct ShopFlow : vt::DeviceFlow {
    std::shared_ptr<vp::BillingStandIn> billing;

    void SetUp() override {
        // The game's views are built from generated art, so without it the tests are skipped, not
        // failed.
        if (!hasArt()) GTEST_SKIP() << "no generated art";
        makeFolders("shop-flow");
        vp::BillingStandIn::Config c;
        c.products = vp::BillingStandIn::defaultProducts();
        // The store's key is kept in the test's own scratch folder.
        c.keyFile = scratch->path() / "store-key.pem";
        billing = std::make_shared<vp::BillingStandIn>(c);
        auto o = servingArt();
        // The server has to know the store's key before it starts, since it checks the signature
        // of each receipt with it. The test of an invalid receipt swaps this key for another.
        vt::shareStoreKey(*billing, o);
        // Only the locked slot has an offer from the start. Tests that need one at other moments
        // add it to the running server.
        o.game.specialOffers["lockedSlot"] = devserver::shortOfferPacks();
        startGame(o, [this](vp::Injector& injector) { injector.mapValue<vp::Billing>(billing); });
    }

    // One tap can set off a chain of requests and store calls, each started by the answer before
    // it. Three rounds of moving the clock and letting the network settle carry such a chain to
    // its end. A failed assertion leaves only this helper, and the calling test runs on.
    void runOut() {
        for (int i = 0; i < 3; ++i) {
            loop.advance(0.4);
            ASSERT_TRUE(settle());
        }
    }
    void shoot(const std::string& name) {
        EXPECT_TRUE(vt::keepForReview(vt::renderScene(*stage, 1024, 768), name));
    }
    // The "buy coins" messages on the popup layer.
    int coinsMessages() const {
        // Other small popups and messages already closed are left out, so the count shows how many
        // times a credit was announced.
        int n = 0;
        for (const auto& child : PopupManager::layer()->children())
            if (auto m = std::dynamic_pointer_cast<SmallPopup>(child)) n += m->popupType == SmallPopup::COIN_BUY_CONTENT && !m->closed();
        return n;
    }
    // The balance shown once the panel has counted up, with the server's.
    void expectServersBalanceShown() {
        loop.advance(3);
        // Three values have to agree: the credits in the model, the server's own count and the
        // text on the panel. A credit added twice on the client would show up here as a difference
        // from the server.
        EXPECT_EQ(model->currentUser->credits, serverCredits());
        EXPECT_EQ(creditsShown(), NumberUtil::splitNumberWithComma(serverCredits()));
    }
    // The personal offer over whatever is open, filled and bought.
    std::shared_ptr<SpecialOfferPopup> buyPersonalOffer() {
        // The popup is shown first and the offer asked for afterwards, so the answer fills a popup
        // that is already open.
        auto offer = std::make_shared<SpecialOfferPopup>();
        PopupManager::showPopup(offer);
        data->getOfferForUser();
        runOut();
        EXPECT_TRUE(offer->offerItem());
        // The function returns a value, so a fatal assertion cannot be used here. The check is
        // repeated to keep a missing offer from being tapped.
        if (offer->offerItem()) vt::tap(*input, *offer->buyButton()->base());
        runOut();
        return offer;
    }
};

}  // namespace

// Follows one purchase the whole way: price list, check with the server, store, receipt, credit,
// message and the counted-up balance.
TEST_F(ShopFlow, TheCoinShopFromTheTopPanelBuysAPackAndTheBalanceRisesByTheServersCoins) {
    ASSERT_EQ(creditsShown(), "10,000");
    vt::tap(*input, *view->topPanel()->buyCreditsButton()->base());
    // The shop is already open right after the tap, but its packs and prices come only with the
    // answers that runOut waits for.
    auto shop = top<BuyCoinsPopup>();
    ASSERT_TRUE(shop);
    runOut();
    loop.advance(0.5);
    // The store priced the server's packs: the top pack in the panel, five rows,
    // the product the store lacks left out.
    ASSERT_TRUE(shop->topPanel());
    EXPECT_TRUE(shop->topPanel()->buyable());
    EXPECT_EQ(text(*shop->topPanel()->clip(), "tfPrice"), "$29.99");
    EXPECT_EQ(text(*shop->topPanel()->clip(), "tfTotal"), "100,000");
    // The rows are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(shop->rows().size(), 5u);
    auto& row = *shop->rows()[3];  // the packs run from the largest down: 49.99, 19.99, 9.99, 4.99, 1.99
    EXPECT_EQ(text(*row.clip(), "tfPrice"), "$4.99");
    EXPECT_EQ(text(*row.clip(), "tfCoins"), "12,000");
    EXPECT_EQ(text(*row.clip(), "tfBonus"), "+20%=");
    EXPECT_EQ(text(*row.clip(), "tfTotal"), "14,400");
    EXPECT_EQ(text(*row.clip(), "tfKeys"), "+1");
    shoot("coin_shop");

    // The balance is read before the tap, so the check below measures what this purchase added and
    // does not depend on the starting balance.
    const std::uint32_t before = serverCredits();
    vt::tap(*input, *row.buyButton()->base());
    runOut();
    ASSERT_TRUE(last("exchangeSpecialOffer"));
    // The shop asks the server about the chosen pack by its id, and the receipt follows after the
    // store's purchase.
    EXPECT_EQ((*last("exchangeSpecialOffer"))["offerId"], 103);
    ASSERT_TRUE(last("googleValidateReceipt"));
    EXPECT_EQ(serverCredits(), before + k499Coins);
    // The store no longer holds the item as owned, so it was consumed once the server had credited
    // it.
    EXPECT_TRUE(billing->owned().empty());
    // The shop closed; the "buy coins" message says what came in; the panel counts up to it.
    loop.advance(3);
    auto message = top<SmallPopup>();
    ASSERT_TRUE(message);
    // One popup in all: the shop has gone and only the message is left.
    EXPECT_EQ(PopupManager::popupCount(), 1u);
    // 10,000 at the start plus 14,400 from the pack.
    EXPECT_EQ(creditsShown(), "24,400");
    EXPECT_EQ(model->currentUser->credits, serverCredits());
    shoot("coin_shop_bought");
    message->dispatchEvent("close");
    loop.advance(1);
    // Closing the message must not add the coins again, so the balance is the same as before.
    EXPECT_EQ(creditsShown(), "24,400");
    shoot("coin_shop_balance");
}

TEST_F(ShopFlow, ARefusedPickBuysNothingAndAWaitingTopPackCannotBeBought) {
    // The server's settings are changed through locked, which gives the callback the running game
    // server to work on.
    server->game().locked([](devserver::GameServer& g) { g.config().refuseExchange = true; });
    vt::tap(*input, *view->topPanel()->buyCreditsButton()->base());
    auto shop = top<BuyCoinsPopup>();
    runOut();
    ASSERT_EQ(shop->rows().size(), 5u);
    vt::tap(*input, *shop->rows()[0]->buyButton()->base());
    runOut();
    // The exchange is asked for once and refused, so no receipt is ever sent for checking.
    EXPECT_EQ(count("exchangeSpecialOffer"), 1);
    EXPECT_EQ(count("googleValidateReceipt"), 0);
    EXPECT_EQ(top<BuyCoinsPopup>(), shop) << "the shop stays";

    // A top pack still waiting, or with a time below 0, is no offer.
    for (std::int32_t t : {3599, -5}) {
        auto pack = std::make_shared<BuyCoinVO>();
        pack->isTopItem = true;
        pack->timeToNextOffer = t;
        BuyCoinsItemBig panel;
        panel.init(pack);
        EXPECT_FALSE(panel.buyable());
        // Waiting times are rounded up: 3599 s is 59.98 minutes and reads as 60. A negative time
        // has no number to show and reads as "soon".
        EXPECT_EQ(text(*panel.clip(), "tfNoOfferMsg"), t > 0 ? "Next offer comes in 60 minutes..." : "Next offer comes soon...");
    }
}

TEST_F(ShopFlow, ALockedSlotOpensTheShortOfferWhichBuysAPackOnce) {
    auto tile = view->lobby()->slotSelector()->items()[2];
    // The test depends on the third slot being locked for this player, so that is checked before
    // the tap.
    ASSERT_FALSE(tile->isUnlocked());
    vt::tap(*input, *tile);
    auto offer = top<ShortBuyCoinsPopupMobile>();
    ASSERT_TRUE(offer);
    runOut();
    ASSERT_EQ(offer->tiles().size(), 4u);
    auto& first = *offer->tiles()[0]->clip();
    EXPECT_EQ(text(first, "tfPrice"), "$4.99") << "the price from the product id";
    EXPECT_EQ(text(first, "tfCoins"), "15,000");
    // Unlike the coin shop's pack of the same price, this one carries a 50% bonus and brings
    // 15,000 coins. The credit check below relies on that difference.
    EXPECT_EQ(text(first, "tfBonus"), "+50%");
    EXPECT_EQ(text(*offer->tiles()[3]->clip(), "tfBonus"), "SPECIAL");
    loop.advance(0.5);
    shoot("short_offer");

    // The store's prices are not known yet: the buy waits for them, then buys once.
    const std::uint32_t before = serverCredits();
    // The tap comes before any price list has been fetched. The choice is kept, the list is asked
    // for, and the purchase starts when it arrives.
    vt::tap(*input, *offer->tiles()[0]->buyButton()->base());
    runOut();
    EXPECT_EQ(count("getPlatformPurchases"), 1);
    // The store's call log is counted by product, which shows that the waiting choice was used
    // once and that the right product was bought.
    EXPECT_EQ(std::count(billing->calls().begin(), billing->calls().end(), "purchase:velmar.play.price.coins.pack.4.99"), 1);
    EXPECT_EQ(serverCredits(), before + 15000);
    loop.advance(0.5);
    EXPECT_TRUE(top<SmallPopup>());
    // A later price list while nothing waits starts no second purchase.
    data->getMoneyRate();
    runOut();
    // The count is still one, so the waiting choice was cleared when it was used. If it were kept,
    // each new price list would buy the pack again.
    EXPECT_EQ(std::count(billing->calls().begin(), billing->calls().end(), "purchase:velmar.play.price.coins.pack.4.99"), 1);
    EXPECT_EQ(model->currentUser->credits, serverCredits());
}

// Covers the personal offer from the server's flag to the purchase, and then a second offer that
// the player turns down.
TEST_F(ShopFlow, ThePersonalOfferNamesThePlayerAndIsBoughtOrDeclined) {
    // An answer flagged with `hasSpecial` opens the offer 4.5 s later.
    server->game().locked([](devserver::GameServer& g) { return g.faults().setFromText("userInfo=post:hasSpecial=1"); });
    data->getUserInfo(model->currentUser->uid);
    ASSERT_TRUE(settle());
    // The flag is taken off again, so later answers do not open further offers in the middle of
    // the test.
    server->game().locked([](devserver::GameServer& g) { g.faults().clearAll(); });
    // 4.6 s just passes the 4.5 s delay. The offer's content comes from another request, which
    // runOut then completes.
    loop.advance(4.6);
    runOut();
    auto offer = top<SpecialOfferPopup>();
    ASSERT_TRUE(offer);
    ASSERT_TRUE(offer->offerItem());
    EXPECT_TRUE(offer->content()->visible());
    EXPECT_EQ(text(*offer->content(), "tfCoins"), "40000 coins = for $4.99!");
    shoot("personal_offer");

    const std::uint32_t before = serverCredits();
    vt::tap(*input, *offer->buyButton()->base());
    runOut();
    EXPECT_EQ(count("exchangeSpecialOffer"), 0) << "bought without a check";
    // Buying must not count as declining, although the popup closes in both cases.
    EXPECT_EQ(count("cancelOffer"), 0);
    EXPECT_EQ(serverCredits(), before + 60000) << "the offer's coins, not the shop's pack of that product";
    loop.advance(0.5);
    EXPECT_TRUE(top<SmallPopup>());
    EXPECT_EQ(model->currentUser->credits, serverCredits());

    // A second offer is declined with its close button.
    PopupManager::closeAllPopups();
    auto declined = std::make_shared<SpecialOfferPopup>();
    PopupManager::showPopup(declined);
    data->getOfferForUser();
    runOut();
    // The close button is sent a click event directly, with no pointer involved. This is the way
    // to decline, and the server is told of it once.
    declined->frame()->getChildByName("closeBtn")->dispatchEvent("click");
    runOut();
    EXPECT_EQ(count("cancelOffer"), 1);
}

// Checks two moments that open the same kind of popup. The event name in the last request tells
// them apart.
TEST_F(ShopFlow, RunningOutOfCoinsInASlotAndClosingItOpenTheShortOffer) {
    server->game().locked([](devserver::GameServer& g) {
        // The offers are added to the running server, which looks them up by the name of the
        // moment when the game asks.
        g.config().specialOffers["outOfMoney"] = devserver::shortOfferPacks();
        g.config().specialOffers["closeSlot"] = devserver::shortOfferPacks();
    });
    std::shared_ptr<SlotVO> slot;
    for (auto& s : model->slotGames)
        if (s->slotName.value_or("") == "slotfruit") slot = s;
    ASSERT_TRUE(slot);
    // The slot is opened by sending the selection event on the game's own bus, which skips the
    // lobby and its tiles.
    root->context()->bus().dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_SELECTED, EventData(slot)));
    std::shared_ptr<ControlPanel> panel;
    // Opening a slot takes an unknown number of steps, so the flow is pumped until the control
    // panel is found on the stage. The condition also stores the panel for use below.
    ASSERT_TRUE(pump([&] { return (panel = vt::findView<ControlPanel>(stage)) != nullptr; }));
    loop.advance(1);

    // The bet is more than the coins: the offer for that moment opens, once per visit.
    model->currentUser->credits = 5;
    // The panel is given the low balance as well as the model, so both agree that 5 coins are left
    // when the spin is asked for.
    panel->setUserCredits(5);
    // The space key asks for a spin. With too few coins it leads to the offer instead.
    input->keyDown(vp::KeyEvent::SPACE);
    runOut();
    auto offer = top<ShortBuyCoinsPopupMobile>();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->tiles().size(), 4u);
    EXPECT_EQ((*last("getSpecialOffer"))["event"], "outOfMoney");
    PopupManager::closeAllPopups();
    // The first offer is closed and given time to leave, so the popup found after the back button
    // can only be the new one.
    loop.advance(0.5);

    // Closing the slot opens the offer of that moment.
    vt::tap(*input, *view->topPanel()->backButton()->base());
    runOut();
    EXPECT_EQ((*last("getSpecialOffer"))["event"], "closeSlot");
    offer = top<ShortBuyCoinsPopupMobile>();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->tiles().size(), 4u);
}

// The shop and the offer are open together when the coins arrive. Only the popup that made the
// purchase may add them, or the client would have 120,000 more while the server has 60,000.
TEST_F(ShopFlow, ACreditHeardByTwoOpenShopsIsAddedOnce) {
    vt::tap(*input, *view->topPanel()->buyCreditsButton()->base());
    runOut();
    auto shop = top<BuyCoinsPopup>();
    ASSERT_TRUE(shop);
    // The personal offer opens over the shop and is bought.
    auto offer = std::make_shared<SpecialOfferPopup>();
    PopupManager::showPopup(offer);
    data->getOfferForUser();
    runOut();
    ASSERT_TRUE(offer->offerItem());
    const std::uint32_t before = serverCredits();
    vt::tap(*input, *offer->buyButton()->base());
    runOut();
    loop.advance(3);
    EXPECT_EQ(serverCredits(), before + 60000);
    EXPECT_EQ(model->currentUser->credits, serverCredits()) << "added once, by the offer that bought";
    // The shop closes although the purchase was not its own, which leaves the message on top.
    EXPECT_TRUE(shop->closed());
    EXPECT_TRUE(top<SmallPopup>());
}

// After a purchase that came to nothing, the shop must forget that it was waiting for coins.
// Otherwise it would take the next credit, bought through the offer, as its own and add it a
// second time.
TEST_F(ShopFlow, APurchaseCancelledOrFailedInTheShopLaysNoClaimToALaterCredit) {
    for (auto outcome : {vp::BillingStandIn::PurchaseOutcome::Cancel, vp::BillingStandIn::PurchaseOutcome::Fail}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        vt::tap(*input, *view->topPanel()->buyCreditsButton()->base());
        runOut();
        auto shop = top<BuyCoinsPopup>();
        ASSERT_TRUE(shop);
        ASSERT_EQ(shop->rows().size(), 5u);
        // The outcome is set after the shop has its prices and just before the tap, so only the
        // purchase is affected.
        billing->config().nextPurchase = outcome;
        const std::uint32_t before = serverCredits();
        vt::tap(*input, *shop->rows()[3]->buyButton()->base());
        runOut();
        EXPECT_EQ(top<BuyCoinsPopup>(), shop) << "nothing bought: the shop stays";
        // The blocker that covers the screen during a request has to go after a cancelled or
        // failed purchase too, or the game would take no more input.
        EXPECT_FALSE(stage->getChildByName("appRequestBlocker"));
        expectServersBalanceShown();

        // The personal offer opens over the shop and is bought: its coins come once.
        billing->config().nextPurchase = vp::BillingStandIn::PurchaseOutcome::Buy;
        buyPersonalOffer();
        EXPECT_EQ(serverCredits(), before + 60000);
        EXPECT_EQ(model->currentUser->credits, serverCredits());
        // One message for one credit: the shop underneath closes without announcing the coins as
        // well.
        EXPECT_EQ(coinsMessages(), 1);
        EXPECT_TRUE(shop->closed()) << "the shop under it goes without the coins";
        // The offer's message says so; the balance shows once it is read.
        PopupManager::closeAllPopups();
        loop.advance(1);
        // The balance is checked again at the end of each round, and the next outcome starts from
        // this same state with no popup open.
        expectServersBalanceShown();
    }
}

TEST_F(ShopFlow, ACreditNearTheTopOfTheCountHoldsAtTheLargestBalance) {
    vt::tap(*input, *view->topPanel()->buyCreditsButton()->base());
    runOut();
    auto shop = top<BuyCoinsPopup>();
    ASSERT_TRUE(shop);
    // Only the client's balance is raised. Adding 14,400 gives 4,294,981,400, which is 14,105
    // above the largest 32-bit value, and a sum that wrapped round would leave 14,104.
    model->currentUser->credits = 4294967000u;
    vt::tap(*input, *shop->rows()[3]->buyButton()->base());
    runOut();
    EXPECT_EQ(model->currentUser->credits, 4294967295u) << "held at the bound, not wrapped round";
    // The panel has a very long way to count up from the old balance, so it is given 30 s and not
    // the usual 3.
    loop.advance(30);
    EXPECT_EQ(creditsShown(), "4,294,967,295");
}

TEST_F(ShopFlow, AnInvalidReceiptCreditsNothingLeavesTheItemOwnedAndTheScreenFree) {
    // The server checks receipts with a key that is not the store's.
    vp::BillingStandIn::Config other;
    other.keyFile = scratch->path() / "other-key.pem";
    const std::string otherKey = vp::BillingStandIn(other).publicKeyPem();
    server->game().locked([&](devserver::GameServer& g) { g.config().storePublicKey = otherKey; });
    vt::tap(*input, *view->topPanel()->buyCreditsButton()->base());
    runOut();
    auto shop = top<BuyCoinsPopup>();
    ASSERT_TRUE(shop);
    const std::uint32_t before = serverCredits();
    vt::tap(*input, *shop->rows()[3]->buyButton()->base());
    runOut();
    // The receipt does reach the server, once, and is turned down there. The checks below cover
    // what must not follow from it.
    ASSERT_EQ(count("googleValidateReceipt"), 1);
    // The item stays owned because consuming it waits for the server's approval. The player has
    // paid, so the purchase must not be used up without a credit.
    EXPECT_EQ(billing->owned().size(), 1u) << "not consumed";
    EXPECT_EQ(serverCredits(), before);
    EXPECT_EQ(coinsMessages(), 0);
    EXPECT_EQ(top<BuyCoinsPopup>(), shop) << "the shop stays for another pick";
    EXPECT_FALSE(stage->getChildByName("appRequestBlocker")) << "every lock released";
    expectServersBalanceShown();
    // The screen takes input: the shop's close button closes it.
    ASSERT_TRUE(shop->_closeBtn);
    vt::tap(*input, *shop->_closeBtn->base());
    loop.advance(1);
    // No popup is left, which shows that the tap got through and that nothing was hidden beneath
    // the shop.
    EXPECT_EQ(PopupManager::popupCount(), 0u);
}
