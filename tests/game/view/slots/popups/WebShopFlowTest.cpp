// The web build's shops from its own document root against the stand-in game server
// over HTTPS, paid through the stand-in hosting page ("fbPay" and its payment
// report, signed as the server checks it), played with pointer input on the virtual
// clock: the coin shop, the short special-offer shop at each of its moments, and
// the personal offer.
#include <gtest/gtest.h>

#include <typeinfo>

#include "framework/managers/PopupManager.h"
#include "model/vo/BuyCoinVO.h"
#include "model/vo/SlotVO.h"
#include "modules/base_slot/view/ControlPanel.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/view/TwinButton.h"
#include "platform/display/InputEvents.h"
#include "platform/display/TextField.h"
#include "support/Golden.h"
#include "support/Pointer.h"
#include "support/game/WebFlow.h"
#include "view/components/Lobby.h"
#include "view/components/TopPanel.h"
#include "view/mediators/TopPanelMediator.h"
#include "view/slots/elements/SlotIcon.h"
#include "view/slots/elements/SlotSelector.h"
#include "view/slots/popups/BuyCoinsPopup.h"
#include "view/slots/popups/ShortBuyCoinsPopup.h"
#include "view/slots/popups/SmallPopup.h"
#include "view/slots/popups/SpecialOfferPopup.h"
#include "view/slots/popups/elements/BuyCoinsItem.h"
#include "view/slots/popups/elements/BuyCoinsItemBig.h"
#include "view/slots/popups/elements/ShortBuyCoinsItem.h"
#include "view/slots/popups/mediators/BuyCoinsPopupMediator.h"
#include "view/slots/popups/mediators/ShortBuyCoinsPopupMediator.h"

using namespace velmar;
using vp::Json;

namespace {

// Starts the web game afresh in each test, with packs for the locked-slot offer already in place.
// A test that needs other server settings assigns configure before it calls start(), since start()
// runs that hook before the game begins.
struct WebShopFlow : vt::WebFlow {
    void SetUp() override {
        // A skip raised in SetUp() also keeps the test body from running, so no body has to check
        // for the art itself.
        if (!hasArt()) GTEST_SKIP() << "no generated art";
    }
    // The locked-slot packs go in before configure runs, so a test's hook can add moments such as
    // "startup" or replace these packs. Options changed after startGame() would come too late for
    // the start-up requests.
    void start(bool frozen = false) {
        devserver::DevServerOptions o;
        o.game.specialOffers["lockedSlot"] = devserver::shortOfferPacks();
        configure(o);
        startGame(o, frozen);
    }
    // Does nothing by default, so start() can call it unconditionally; calling an empty
    // std::function would throw.
    std::function<void(devserver::DevServerOptions&)> configure = [](devserver::DevServerOptions&) {};

    // Plays three rounds of 0.4 virtual seconds, 1.2 in all, and settles after each one. The
    // rounds matter where one step leads to the next: an answer handled in one round may start a
    // timer or a request that the next round finishes. A failed ASSERT in here returns from this
    // helper only; the calling test is marked failed but goes on.
    void runOut() {
        for (int i = 0; i < 3; ++i) {
            loop.advance(0.4);
            ASSERT_TRUE(settle());
        }
    }
    // Uses EXPECT, so a picture that cannot be kept fails the test without cutting its remaining
    // checks short.
    void shoot(const std::string& name) {
        EXPECT_TRUE(vt::keepForReview(vt::renderScene(*stage, 1024, 768), name));
    }
};

}  // namespace

TEST_F(WebShopFlow, TheCoinShopPaysThroughThePageAndACompletedPaymentIsCreditedOnce) {
    start();
    // Only used in the message of the last check, to show where the balance started if the final
    // text is wrong.
    const std::string before = creditsShown();
    vt::tap(*input, *view->topPanel()->buyCreditsButton()->base());
    auto shop = top<BuyCoinsPopup>();
    ASSERT_TRUE(shop);
    runOut();
    // Unpriced, in the server's order: the top pack in the panel and the first five others.
    ASSERT_EQ(shop->rows().size(), 5u);
    auto& row = *shop->rows()[1];  // pack 103: 12,000 coins and 20 % for 4.99
    // The total includes the bonus: 12,000 plus 20 % of it, 2,400, makes 14,400. The same sum must
    // later arrive as credit.
    EXPECT_EQ(text(*row.clip(), "tfTotal"), "14,400");

    // Credits are compared with the balance just before the purchase, so the check holds whatever
    // the player starts with.
    const std::uint32_t serverBefore = serverCredits();
    vt::tap(*input, *row.buyButton()->base());
    runOut();
    // A pick in this shop reaches the server as an exchange and the page as a payment call.
    // Comparing the whole list of page calls also fails the test if the page is asked twice.
    EXPECT_EQ((*last("exchangeSpecialOffer"))["offerId"], 103);
    ASSERT_EQ(pageCalls("fbPay"), std::vector<Json>{Json::array({103, "velmar.play.price.coins.pack.4.99"})});

    // Reports that are no completed payment, or not of the expected kinds, are ignored.
    const Json good = vt::pagePaymentStatus(103, "pay-1");
    // Copies the good report and spoils one field, so each case below can be turned down for one
    // reason only.
    auto with = [&](const char* key, Json value) {
        Json s = good;
        s[key] = std::move(value);
        return s;
    };
    // "Completed" differs from the accepted word in its capital letter alone, 7 and 840 are
    // numbers where the good report has text, and the last two reports are not objects at all.
    // They all come before the good report, so they also must not use up the payment: it still has
    // to be credited afterwards.
    for (const Json& status : {with("status", "initiated"), with("status", "Completed"), with("status", nullptr),
                               with("signed_request", 7), with("signed_request", ""), with("payment_id", Json::object()),
                               with("amount", Json::array()), with("currency", 840), Json("completed"), Json(nullptr)}) {
        EXPECT_TRUE(vt::reportPayment(*page, status));
        runOut();
        // Counted after each report, with the report in the message, so a failure names the case
        // that slipped through.
        EXPECT_EQ(count("acceptPayment"), 0) << vp::json::write(status);
    }
    // The same shop is still on top: the ignored reports neither closed it nor put a message over
    // it.
    EXPECT_EQ(top<BuyCoinsPopup>(), shop);

    // The page reports the completed payment twice: one "acceptPayment", one credit.
    ASSERT_TRUE(vt::reportPayment(*page, good));
    // Sent with no runOut() in between, so the repeat does not wait for the first report to be
    // worked through.
    EXPECT_TRUE(vt::reportPayment(*page, good));
    runOut();
    EXPECT_EQ(count("acceptPayment"), 1);
    const Json& accepted = *last("acceptPayment");
    // The report's fields must arrive at the server unchanged, among them the signed text that it
    // checks.
    for (const char* k : {"amount", "currency", "payment_id", "quantity", "signed_request", "status"})
        EXPECT_EQ(accepted[k], good[k]) << k;
    EXPECT_EQ(serverCredits(), serverBefore + 14400);
    EXPECT_TRUE(shop->closed());
    // A third report, now with the shop closed: the once-only rule has to hold beyond the open
    // shop.
    EXPECT_TRUE(vt::reportPayment(*page, good));
    runOut();
    EXPECT_EQ(count("acceptPayment"), 1) << "a payment goes to the server once";
    loop.advance(3);
    EXPECT_TRUE(top<SmallPopup>());
    EXPECT_EQ(model->currentUser->credits, serverCredits());
    // 24,400 is the starting 10,000 plus the pack's 14,400. The server, the model and the text on
    // screen are checked apart, because each could lag behind the others.
    EXPECT_EQ(creditsShown(), "24,400") << "from " << before;
}

// Closing the shop must not drop a payment that the page has already been asked for. The order is
// the point here: pick, close, and only then pay.
TEST_F(WebShopFlow, APaymentCompletedAfterTheShopClosedStillReachesTheServerAndTheBalance) {
    start();
    vt::tap(*input, *view->topPanel()->buyCreditsButton()->base());
    auto shop = top<BuyCoinsPopup>();
    ASSERT_TRUE(shop);
    runOut();
    const std::uint32_t before = serverCredits();
    vt::tap(*input, *shop->rows()[1]->buyButton()->base());
    runOut();
    // The page must have the payment in hand before the shop closes, or there would be nothing to
    // complete late.
    ASSERT_EQ(pageCalls("fbPay").size(), 1u);
    shop->frame()->getChildByName("closeBtn")->dispatchEvent("click");
    runOut();
    ASSERT_TRUE(shop->closed());

    ASSERT_TRUE(vt::payOnPage(*page, "pay-late"));
    runOut();
    EXPECT_EQ(count("acceptPayment"), 1);
    // Row 1 is the same pack as in the test above, so the credit is again 14,400.
    EXPECT_EQ(serverCredits(), before + 14400);
    loop.advance(3);
    EXPECT_EQ(model->currentUser->credits, serverCredits()) << "from the player's data that follows the payment";
    EXPECT_EQ(creditsShown(), "24,400");
}

TEST_F(WebShopFlow, ARefusedPickIsSaidOnThePageAndPaysNothing) {
    start();
    // Switched on after the start, so the game comes up normally and the refusal meets the pick.
    // The change goes through locked() because it touches the running server's settings.
    server->game().locked([](devserver::GameServer& g) { g.config().refuseExchange = true; });
    vt::tap(*input, *view->topPanel()->buyCreditsButton()->base());
    auto shop = top<BuyCoinsPopup>();
    runOut();
    vt::tap(*input, *shop->rows()[0]->buyButton()->base());
    runOut();
    // A refused exchange ends in one alert with the mediator's own text. The page gets no "fbPay",
    // and the shop stays on top, so the player can pick another pack.
    EXPECT_EQ(pageCalls("alert"), std::vector<Json>{Json::array({BuyCoinsPopupMediator::OFFER_REFUSED_TEXT})});
    EXPECT_TRUE(pageCalls("fbPay").empty());
    EXPECT_EQ(top<BuyCoinsPopup>(), shop);
}

TEST_F(WebShopFlow, TheStartUpOfferShowsThreeTilesATenthOfASecondAfterItsRequest) {
    // The start's moment: the request goes at once and its answer is slower than the
    // popup, which stays hidden until its tiles come.
    configure = [](devserver::DevServerOptions& o) { o.game.specialOffers["startup"] = devserver::shortOfferPacks(); };
    fault = "getSpecialOffer=slow:400";
    start();
    EXPECT_EQ((*last("getSpecialOffer"))["event"], ShortBuyCoinsPopup::SPECIAL_EVENT_STARTUP);
    // The start-up offer belongs to no slot, so its slot id is null.
    EXPECT_EQ((*last("getSpecialOffer"))["sid"], nullptr);
    auto offer = top<ShortBuyCoinsPopup>();
    ASSERT_TRUE(offer);
    // typeid compares the exact type of the object. top<ShortBuyCoinsPopup>() alone would not do,
    // since a cast to that type also accepts a class derived from it.
    EXPECT_EQ(typeid(*offer), typeid(ShortBuyCoinsPopup)) << "the web build's short shop";
    EXPECT_TRUE(offer->visible());
    // Must be an ASSERT, as the lines below reach into the first tile.
    ASSERT_EQ(offer->tiles().size(), 3u) << "three of the server's four packs";
    EXPECT_EQ(text(*offer->content(), "tfName"), "Ann");
    auto& first = *offer->tiles()[0]->clip();
    EXPECT_EQ(text(first, "tfPrice"), "4.99") << "the server's price: no pricing from the product id";
    EXPECT_EQ(text(first, "tfCoins"), "15,000");
    shoot("web_short_offer");

    // Its close goes on with the start-up sequence, which shows nothing more.
    offer->frame()->getChildByName("closeBtn")->dispatchEvent("click");
    runOut();
    // Both counts matter: no popup is left, and closing the offer did not lead to a second
    // request.
    EXPECT_EQ(PopupManager::popupCount(), 0u);
    EXPECT_EQ(count("getSpecialOffer"), 1);
}

TEST_F(WebShopFlow, TheStartUpSequenceRunsAgainOnlyThreeHoursAfterItsLastRun) {
    configure = [](devserver::DevServerOptions& o) { o.game.specialOffers["startup"] = devserver::shortOfferPacks(); };
    start();
    auto offer = top<ShortBuyCoinsPopup>();
    ASSERT_TRUE(offer);
    offer->frame()->getChildByName("closeBtn")->dispatchEvent("click");
    runOut();
    ASSERT_EQ(count("getSpecialOffer"), 1);
    // Moves the wall clock by whole minutes, at 60,000 ms each, without playing that time on the
    // loop, then sends the event that asks for the start-up popups again. Whether the sequence
    // runs is left to the game.
    auto later = [&](std::int64_t minutes) {
        loop.clock().setWallMillis(loop.clock().wallMillis() + minutes * 60000);
        root->context()->bus().dispatchEvent(SlotEvent(SlotEvent::SHOW_POPUPS_TO_USER));
        runOut();
    };
    // 3 * 60 - 2 is 178 minutes. The two minutes of slack cover the virtual seconds that the
    // runOut() calls add, so this step stays under the limit; the next one, 2 minutes more, brings
    // the sum to 180 plus those seconds and passes it.
    later(TopPanelMediator::LAUNCH_INTERVAL_HOURS * 60 - 2);
    EXPECT_EQ(count("getSpecialOffer"), 1) << "under three hours";
    EXPECT_EQ(PopupManager::popupCount(), 0u);
    later(2);
    EXPECT_EQ(count("getSpecialOffer"), 2);
    EXPECT_EQ((*last("getSpecialOffer"))["event"], ShortBuyCoinsPopup::SPECIAL_EVENT_STARTUP);
    ASSERT_TRUE(top<ShortBuyCoinsPopup>());
    top<ShortBuyCoinsPopup>()->frame()->getChildByName("closeBtn")->dispatchEvent("click");
    runOut();
    // This is about 240 minutes after the first run but only 60 after the second. A limit still
    // measured from the first run would let a third request through.
    later(60);  // counted from the second run
    EXPECT_EQ(count("getSpecialOffer"), 2);
}

TEST_F(WebShopFlow, AStartUpOfferAnsweredBeforeItsPopupShowsIsStillFilled) {
    configure = [](devserver::DevServerOptions& o) { o.game.specialOffers["startup"] = devserver::shortOfferPacks(); };
    start(true);  // every answer in, and no virtual time gone
    EXPECT_EQ(count("getSpecialOffer"), 1);
    EXPECT_FALSE(top<ShortBuyCoinsPopup>()) << "not shown yet";
    // Goes just past the popup's delay, with 0.05 seconds to spare. The answer came before there
    // was a popup to fill, so it must have been kept until now.
    loop.advance(TopPanelMediator::STARTUP_OFFER_DELAY + 0.05);
    auto offer = top<ShortBuyCoinsPopup>();
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->visible());
    EXPECT_EQ(offer->tiles().size(), 3u);
}

TEST_F(WebShopFlow, ALockedSlotOpensTheWebShortOfferWhichPaysThroughThePageOnce) {
    start();
    // The third tile is taken to be a locked slot; the ASSERT below stops the test if the lobby's
    // order ever changes.
    auto tile = view->lobby()->slotSelector()->items()[2];
    ASSERT_FALSE(tile->isUnlocked());
    vt::tap(*input, *tile);
    runOut();
    EXPECT_EQ((*last("getSpecialOffer"))["event"], ShortBuyCoinsPopup::SPECIAL_EVENT_LOCKED_SLOT);
    auto offer = top<ShortBuyCoinsPopup>();
    ASSERT_TRUE(offer);
    EXPECT_EQ(typeid(*offer), typeid(ShortBuyCoinsPopup));
    ASSERT_EQ(offer->tiles().size(), 3u);

    const std::uint32_t before = serverCredits();
    vt::tap(*input, *offer->tiles()[0]->buyButton()->base());
    runOut();
    EXPECT_EQ((*last("exchangeSpecialOffer"))["offerId"], 301);
    // The web purchase goes through the page, so the game must not ask for the platform's
    // purchases.
    EXPECT_EQ(count("getPlatformPurchases"), 0);
    ASSERT_TRUE(vt::payOnPage(*page, "pay-301"));
    // The same payment id again, before the loop has run the first one through: it must count as
    // one payment.
    ASSERT_TRUE(vt::payOnPage(*page, "pay-301"));
    runOut();
    EXPECT_EQ(count("acceptPayment"), 1);
    // 15,000 is the amount of the first short pack, the one the start-up test reads from its tile.
    EXPECT_EQ(serverCredits(), before + 15000);
    EXPECT_TRUE(offer->closed());
    loop.advance(0.5);
    EXPECT_TRUE(top<SmallPopup>());
    EXPECT_EQ(model->currentUser->credits, serverCredits());
}

TEST_F(WebShopFlow, AWaitingShortOfferUnderAnotherPopupShowsOnlyWithItsTilesAndOnlyOnTop) {
    start();
    auto tile = view->lobby()->slotSelector()->items()[2];
    // Whichever goes first, the popup above or the answer's wait, the shop shows
    // once it is the top and holds its tiles.
    for (const bool coverGoesFirst : {true, false}) {
        SCOPED_TRACE(coverGoesFirst ? "the popup above closes first" : "the packs come first");
        vt::tap(*input, *tile);
        auto offer = top<ShortBuyCoinsPopup>();
        ASSERT_TRUE(offer);
        // Nothing has run since the tap, so the packs cannot have been shown yet and the shop has
        // to be hidden.
        ASSERT_FALSE(offer->visible());
        auto cover = std::make_shared<SmallPopup>();
        cover->initInstance(SmallPopup::CUSTOM_MESSAGE_CONTENT, Json{{"message", "Welcome back"}});
        PopupManager::showPopup(cover);
        if (coverGoesFirst) {
            // Closed before runOut(), so the shop becomes the top popup while it still has no
            // tiles. Being on top must not be enough to show it.
            cover->dispatchEvent("close");
            EXPECT_EQ(top<ShortBuyCoinsPopup>(), offer);
            EXPECT_FALSE(offer->visible()) << "no empty shop";
            runOut();
        } else {
            // Here the packs arrive while the other popup is still above. The shop fills its three
            // tiles but must stay hidden until that popup closes.
            runOut();
            ASSERT_EQ(offer->tiles().size(), 3u);
            EXPECT_FALSE(offer->visible()) << "under the popup above";
            EXPECT_TRUE(cover->visible());
            cover->dispatchEvent("close");
            runOut();
        }
        EXPECT_EQ(top<ShortBuyCoinsPopup>(), offer);
        EXPECT_TRUE(offer->visible());
        EXPECT_EQ(offer->tiles().size(), 3u);
        if (coverGoesFirst) shoot("web_short_offer_after_cover");
        // Leaves no popup behind for the second round; the half second lets the closing finish
        // before the tile is tapped again.
        PopupManager::closeAllPopups();
        loop.advance(0.5);
    }
}

TEST_F(WebShopFlow, AnOfferWallCreditEndsTheWebShortOffersPicksAndClosesOneWithoutAPick) {
    start();
    auto tile = view->lobby()->slotSelector()->items()[2];
    vt::tap(*input, *tile);
    runOut();
    auto offer = top<ShortBuyCoinsPopup>();
    ASSERT_TRUE(offer);
    vt::tap(*input, *offer->tiles()[0]->buyButton()->base());
    runOut();
    // The pick is made but not paid, which leaves this shop with a purchase under way when the
    // event below arrives.
    ASSERT_EQ(count("exchangeSpecialOffer"), 1);
    // Coins from the offer wall: a shop with a pick stays, and takes no further pick.
    root->context()->moduleBus().dispatchEvent(SlotEvent(SlotEvent::CLOSE_BUYCOINS_DAILOG));
    runOut();
    EXPECT_EQ(top<ShortBuyCoinsPopup>(), offer);
    // Another tile than before, so the count staying at 1 shows that the shop as a whole takes no
    // more picks, not just the tile already used.
    vt::tap(*input, *offer->tiles()[1]->buyButton()->base());
    runOut();
    EXPECT_EQ(count("exchangeSpecialOffer"), 1);

    // A shop without a pick closes.
    PopupManager::closeAllPopups();
    loop.advance(0.5);
    vt::tap(*input, *tile);
    runOut();
    auto second = top<ShortBuyCoinsPopup>();
    ASSERT_TRUE(second);
    // It has to be a new shop without a pick. The first one would stay open on the event, and the
    // check below would then test the wrong case.
    ASSERT_NE(second, offer);
    root->context()->moduleBus().dispatchEvent(SlotEvent(SlotEvent::CLOSE_BUYCOINS_DAILOG));
    runOut();
    EXPECT_TRUE(second->closed());
}

namespace {
// Searches the display tree depth first and returns the first view of type T. A node is tested
// before its children, so the start itself can be the result.
template <class T>
std::shared_ptr<T> findView(const vp::DisplayObjectPtr& from) {
    // A null pointer casts to null and the next line then skips the children, so searching from
    // nothing simply finds nothing.
    if (auto v = std::dynamic_pointer_cast<T>(from)) return v;
    if (auto* c = from ? from->asContainer() : nullptr)
        for (const auto& child : c->children())
            if (auto v = findView<T>(child)) return v;
    return nullptr;
}
}  // namespace

TEST_F(WebShopFlow, RunningOutOfCoinsInASlotAndClosingItOpenTheWebShortOffer) {
    configure = [](devserver::DevServerOptions& o) {
        o.game.specialOffers["outOfMoney"] = devserver::shortOfferPacks();
        o.game.specialOffers["closeSlot"] = devserver::shortOfferPacks();
    };
    start();
    std::shared_ptr<SlotVO> slot;
    for (auto& s : model->slotGames)
        if (s->slotName.value_or("") == "slotfruit") slot = s;
    ASSERT_TRUE(slot);
    root->context()->bus().dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_SELECTED, EventData(slot)));
    std::shared_ptr<ControlPanel> panel;
    // The panel appears some time after the slot is chosen, so the search is repeated until it
    // succeeds; the condition stores the view it finds in panel.
    ASSERT_TRUE(pump([&] { return (panel = findView<ControlPanel>(stage)) != nullptr; }));
    loop.advance(1);

    // The balance is lowered in the model and on the panel, while the server keeps its own. With
    // so few coins the key press leads to the out-of-money offer.
    model->currentUser->credits = 5;
    panel->setUserCredits(5);
    input->keyDown(vp::KeyEvent::SPACE);
    runOut();
    EXPECT_EQ((*last("getSpecialOffer"))["event"], ShortBuyCoinsPopup::SPECIAL_EVENT_NO_OUT_OF_MONEY);
    auto offer = top<ShortBuyCoinsPopup>();
    ASSERT_TRUE(offer);
    EXPECT_EQ(typeid(*offer), typeid(ShortBuyCoinsPopup));
    EXPECT_EQ(offer->tiles().size(), 3u);
    PopupManager::closeAllPopups();
    loop.advance(0.5);

    // Leaves the slot by its back button. The popups were closed first, so that none lies over the
    // button, and the latest request must now name the other moment.
    vt::tap(*input, *view->topPanel()->backButton()->base());
    runOut();
    EXPECT_EQ((*last("getSpecialOffer"))["event"], ShortBuyCoinsPopup::SPECIAL_EVENT_CLOSE_SLOT);
    offer = top<ShortBuyCoinsPopup>();
    ASSERT_TRUE(offer);
    EXPECT_EQ(typeid(*offer), typeid(ShortBuyCoinsPopup));
    EXPECT_EQ(offer->tiles().size(), 3u);
}

TEST_F(WebShopFlow, ThePersonalOfferPaysThroughThePage) {
    start();
    // Makes the server's answer say that the player has a special offer. The start's data came
    // without it, so the player's data is requested again below.
    server->game().locked([](devserver::GameServer& g) { return g.faults().setFromText("userInfo=post:hasSpecial=1"); });
    data->getUserInfo(model->currentUser->uid);
    ASSERT_TRUE(settle());
    // Cleared before the purchase, so that the player's data fetched after the payment comes
    // unaltered.
    server->game().locked([](devserver::GameServer& g) { g.faults().clearAll(); });
    loop.advance(4.6);
    runOut();
    auto offer = top<SpecialOfferPopup>();
    ASSERT_TRUE(offer);
    ASSERT_TRUE(offer->offerItem());

    const std::uint32_t before = serverCredits();
    vt::tap(*input, *offer->buyButton()->base());
    runOut();
    EXPECT_EQ(count("exchangeSpecialOffer"), 0) << "bought without a check";
    ASSERT_EQ(pageCalls("fbPay"), std::vector<Json>{Json::array({201, "velmar.play.price.coins.pack.4.99"})});
    // The failed report uses the same id as the completed one that follows. It must not reach the
    // server, close the offer or use up that id.
    ASSERT_TRUE(vt::payOnPage(*page, "pay-201", "failed"));
    runOut();
    EXPECT_EQ(count("acceptPayment"), 0);
    EXPECT_FALSE(offer->closed());
    ASSERT_TRUE(vt::payOnPage(*page, "pay-201"));
    runOut();
    EXPECT_EQ(count("acceptPayment"), 1);
    // The offer closes because it was bought, so it must not also be reported as declined.
    EXPECT_EQ(count("cancelOffer"), 0);
    EXPECT_EQ(serverCredits(), before + 60000);
    EXPECT_TRUE(offer->closed());
    loop.advance(0.5);
    EXPECT_TRUE(top<SmallPopup>());
    EXPECT_EQ(model->currentUser->credits, serverCredits());
}

namespace {
// Closes the "no connection" message when it is on top, as the player would.
void closeConnectionMessage() {
    // With no popup, or another kind on top, this does nothing, so the tests can call it after
    // faults that bring no message too.
    auto message = std::dynamic_pointer_cast<SmallPopup>(PopupManager::getLastPopup());
    if (message && message->popupType == SmallPopup::CONNECTION_PROBLEMS) message->dispatchEvent("close");
}
}  // namespace

TEST_F(WebShopFlow, AHiddenShortOfferWhosePacksCannotComeClosesAndFreesTheGame) {
    start();
    // The lobby's tiles are made afresh with every update of the player's data.
    auto tile = [&] { return view->lobby()->slotSelector()->items()[2]; };
    // Three ways for the packs not to come. Each must end the same way: the hidden shop closed, no
    // popup left and the balance in step with the server.
    for (const char* f : {"getSpecialOffer=empty:null", "getSpecialOffer=err:100", "getSpecialOffer=empty:absent"}) {
        SCOPED_TRACE(f);
        server->game().locked([&](devserver::GameServer& g) { return g.faults().setFromText(f); });
        vt::tap(*input, *tile());
        auto offer = top<ShortBuyCoinsPopup>();
        ASSERT_TRUE(offer);
        // The first run lets the fault take effect, then a message on top is closed, and the
        // second run lets the game finish what that closing starts.
        runOut();
        closeConnectionMessage();
        runOut();
        EXPECT_TRUE(offer->closed());
        EXPECT_EQ(PopupManager::popupCount(), 0u);
        // A locker left on the stage would go on covering the game with no popup to be seen. It
        // may be missing altogether or just be off the stage.
        EXPECT_FALSE(PopupManager::locker() && PopupManager::locker()->stage()) << "the locker went with it";
        EXPECT_EQ(model->currentUser->credits, serverCredits());
    }
    // The game takes input again: the same tap opens the offer, whose packs now come.
    server->game().locked([](devserver::GameServer& g) { g.faults().clearAll(); });
    vt::tap(*input, *tile());
    runOut();
    ASSERT_TRUE(top<ShortBuyCoinsPopup>());
    EXPECT_EQ(top<ShortBuyCoinsPopup>()->tiles().size(), 3u);
}

// Adds a parameter to the shop fixture: the text of the fault that the server starts with.
struct WebStartUpOfferFault : WebShopFlow, ::testing::WithParamInterface<const char*> {};

TEST_P(WebStartUpOfferFault, TheHiddenOfferClosesAndTheLobbyTakesInput) {
    configure = [](devserver::DevServerOptions& o) { o.game.specialOffers["startup"] = devserver::shortOfferPacks(); };
    // Has to be set before start(), because the start-up offer is requested during the start
    // itself.
    fault = GetParam();
    start();
    EXPECT_EQ((*last("getSpecialOffer"))["event"], ShortBuyCoinsPopup::SPECIAL_EVENT_STARTUP);
    runOut();
    closeConnectionMessage();
    runOut();
    EXPECT_EQ(PopupManager::popupCount(), 0u);
    EXPECT_FALSE(PopupManager::locker() && PopupManager::locker()->stage());
    // Names the picture after the fault, so the two runs do not share one: "err:100" gives
    // "web_startup_offer_failed", "empty:null" gives "web_startup_offer_empty".
    shoot(std::string("web_startup_offer_") + (std::string(GetParam()).find("err") != std::string::npos ? "failed" : "empty"));
    // A tap goes through pointer input, so it only opens the shop if nothing invisible is still in
    // its way.
    vt::tap(*input, *view->topPanel()->buyCreditsButton()->base());
    EXPECT_TRUE(top<BuyCoinsPopup>()) << "the top panel answers";
}

INSTANTIATE_TEST_SUITE_P(EmptyOrFailed, WebStartUpOfferFault,
                         ::testing::Values("getSpecialOffer=empty:null", "getSpecialOffer=err:100"));
