// The offer wall from the device build's own composition root: its points turned
// into coins by the stand-in game server over HTTPS, once, on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>

#include "DevServer.h"
#include "VelmarSlotsAndroidPlay.h"
#include "events/ServerEvent.h"
#include "framework/managers/PopupManager.h"
#include "framework/utils/NumberUtil.h"
#include "model/ApplicationModel.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/view/TwinButton.h"
#include "platform/display/InputRouter.h"
#include "platform/display/Stage.h"
#include "platform/ext/OfferWall.h"
#include "platform/io/Settings.h"
#include "platform/movie/ClipLibrary.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Context.h"
#include "platform/render/PngFile.h"
#include "support/Golden.h"
#include "services/ServerDataService.h"
#include "services/virtualmoney/TapJoyMoneyService.h"
#include "support/NetPump.h"
#include "support/Pointer.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "support/game/DeviceFlow.h"
#include "support/game/StandInGame.h"
#include "utils/GameSettings.h"
#include "velmar/BuildSettings.h"
#include "view/ApplicationView.h"
#include "view/components/TopPanel.h"
#include "view/slots/popups/BuyCoinsPopup.h"
#include "view/slots/popups/FreeCoinsOffersPopup.h"
#include "view/slots/popups/SmallPopup.h"

using namespace velmar;
namespace fs = std::filesystem;
using vp::Json;

namespace {

// The wall stand-in and the server share one ledger file, as `scripts/play` sets them up.
struct OfferWallFlow : vt::DeviceFlow {
    // Set by the callback that SetUp hands to startGame. It is the very object the game's own
    // service holds, so points earned on it here are the ones the game polls, and points() shows
    // what the game has left there.
    std::shared_ptr<vp::OfferWallStandIn> wall;
    std::unique_ptr<vt::ScopedEnv> env;
    std::shared_ptr<BuyCoinsPopup> shop;  // the last one openOffers opened

    // The order matters: the wall is made while the game starts, so the ledger variable is set
    // before startGame. The environment holder is a member and not a local, which keeps it alive
    // for the whole test instead of just for SetUp.
    void SetUp() override {
        if (!hasArt()) GTEST_SKIP() << "no generated art";
        makeFolders("offer-wall-flow");
        const fs::path ledger = scratch->path() / "offer-wall.jsonl";
        env = std::make_unique<vt::ScopedEnv>();
        env->set("VELMAR_OFFER_WALL_LEDGER", ledger.c_str());
        devserver::DevServerOptions o;
        o.game.offerWallLedger = ledger;
        startGame(o, [this](vp::Injector&) {
            // The wall the game made at start-up.
            wall = std::dynamic_pointer_cast<vp::OfferWallStandIn>(tapJoy().wall());
            ASSERT_TRUE(wall);
        });
    }
    // Three rounds of 0.2 virtual seconds, 0.6 in all, with the network settled after each. One
    // round would not do for a chain in which an answer starts something that needs further
    // virtual time or another request.
    void runOut() {
        for (int i = 0; i < 3; ++i) {
            loop.advance(0.2);
            ASSERT_TRUE(settle());
        }
    }
    // The cast is to a reference, so a different implementation behind the interface throws
    // std::bad_cast and fails the test at once, where a pointer cast would give null.
    TapJoyMoneyService& tapJoy() {
        return dynamic_cast<TapJoyMoneyService&>(*root->context()->injector().get<ITapJoyMoneyService>());
    }
    // The free-coins list of the coin shop, opened from the top panel.
    std::shared_ptr<FreeCoinsOffersPopup> openOffers() {
        // Two taps lead to the list: the top panel's button opens the shop, and the shop's
        // free-coins button opens the offers. Each popup is checked before it is used. A miss
        // records a failure and returns null, so callers assert the result before going on.
        vt::tap(*input, *view->topPanel()->buyCreditsButton()->base());
        runOut();
        shop = top<BuyCoinsPopup>();
        // EXPECT with an explicit return stands here because GoogleTest's ASSERT macros return
        // without a value and so do not compile in a function that returns a pointer.
        EXPECT_TRUE(shop && shop->freeCoinsButton());
        if (!shop || !shop->freeCoinsButton()) return nullptr;
        vt::tap(*input, *shop->freeCoinsButton()->base());
        loop.advance(0.5);
        auto offers = top<FreeCoinsOffersPopup>();
        EXPECT_TRUE(offers && offers->container());
        return offers && offers->container() ? offers : nullptr;
    }
};

}  // namespace

TEST_F(OfferWallFlow, WallPointsBecomeCoinsOnceEvenWhenTheAnswerIsLost) {
    EXPECT_EQ(count("appVirtualMoney"), 0) << "the start-up poll came before the player was known";
    wall->earn(300);
    // Read before the poll, so that the later checks are relative to whatever balance the player
    // starts with: 300 more after the first round, 500 more after the second.
    const std::uint32_t start = serverCredits();
    tapJoy().updateVirtualBalance();
    runOut();
    ASSERT_EQ(count("appVirtualMoney"), 1);
    EXPECT_EQ(sent.back().second["points"], 300);
    EXPECT_EQ(sent.back().second["virtualType"], "tapjoyMoney");
    EXPECT_EQ(wall->points(), 0) << "spent at the wall";
    EXPECT_EQ(serverCredits(), start + 300);
    EXPECT_EQ(model->currentUser->credits, start + 300);
    auto message = std::dynamic_pointer_cast<SmallPopup>(PopupManager::getLastPopup());
    ASSERT_TRUE(message);
    PopupManager::closeAllPopups();

    // The next answer is lost after the server credited: the request is not sent
    // again within five minutes, and its repeat brings nothing more.
    wall->earn(200);
    server->game().locked([](devserver::GameServer& g) { return g.faults().setFromText("appVirtualMoney=drop"); });
    tapJoy().updateVirtualBalance();
    runOut();
    ASSERT_EQ(count("appVirtualMoney"), 2);
    EXPECT_FALSE(tapJoy().listening());
    // With the fault gone the server would answer normally, so the silence at the 4-minute poll
    // below comes from the service's own waiting time and not from the server.
    server->game().locked([](devserver::GameServer& g) { g.faults().clearAll(); });
    PopupManager::closeAllPopups();
    // 240 seconds stay under the five-minute wait. The further 120 below bring the total past 360,
    // beyond it, and there the same 200 points are sent a second time.
    loop.advance(4 * 60);
    tapJoy().updateVirtualBalance();
    runOut();
    EXPECT_EQ(count("appVirtualMoney"), 2) << "a poll 4 minutes later sends nothing";
    loop.advance(2 * 60);
    tapJoy().updateVirtualBalance();
    runOut();
    EXPECT_EQ(count("appVirtualMoney"), 3) << "6 minutes later it asks again";
    EXPECT_TRUE(tapJoy().listening());
    EXPECT_EQ(serverCredits(), start + 500) << "each point credited once";
    EXPECT_EQ(wall->points(), 200) << "the server credited nothing new, so nothing is spent";
}

TEST_F(OfferWallFlow, TheShopsFreeCoinsListOpensTheWallAndItsCoinsCloseTheShop) {
    // Set before the wall is opened, so that the one visit in this test earns exactly 120 points,
    // the amount the server's balance must grow by.
    wall->config().pointsPerVisit = 120;
    auto offers = openOffers();
    ASSERT_TRUE(offers);
    const auto& rows = offers->container()->content()->children();
    ASSERT_EQ(rows.size(), 2u) << "the device build lists its one wall and the information row";
    auto wallRow = std::dynamic_pointer_cast<FreeCoinsOfferItem>(rows[0]);
    ASSERT_TRUE(wallRow);
    EXPECT_EQ(wallRow->description(), "Free coins offer via Tapjoy\nFind ways to earn free coins!");
    EXPECT_TRUE(vt::keepForReview(vt::renderScene(*stage, 1024, 768), "free_coins_offers"));

    const std::uint32_t before = serverCredits();
    vt::tap(*input, *wallRow);
    runOut();
    EXPECT_EQ(count("appVirtualMoney"), 1) << "the wall's close polls the balance";
    EXPECT_EQ(serverCredits(), before + 120);
    EXPECT_TRUE(shop->closed()) << "the offer-wall coins close a shop where nothing was picked";

    // Counted after the visit's own requests have run out, so the difference below is due to
    // closing the list alone. The close button is clicked twice on purpose: the second click must
    // not cause a second refresh.
    const int infos = count("userInfo");
    offers->frame()->getChildByName("closeBtn")->dispatchEvent("click");
    offers->frame()->getChildByName("closeBtn")->dispatchEvent("click");
    runOut();
    EXPECT_EQ(count("userInfo"), infos + 1) << "one refresh after a wall was opened";
}

// As played from `scripts/play`: each visit of the wall earns its points, the wall's
// close polls, and the coins reach the balance shown once, as the server has them.
TEST_F(OfferWallFlow, EachVisitsPointsReachTheShownBalanceOnce) {
    wall->config().pointsPerVisit = 120;
    const std::uint32_t start = serverCredits();
    for (int visit = 1; visit <= 3; ++visit) {
        SCOPED_TRACE(visit);
        auto offers = openOffers();
        ASSERT_TRUE(offers);
        auto wallRow = std::dynamic_pointer_cast<FreeCoinsOfferItem>(offers->container()->content()->children()[0]);
        ASSERT_TRUE(wallRow);
        vt::tap(*input, *wallRow);
        runOut();
        EXPECT_EQ(count("appVirtualMoney"), visit);
        // The expected total grows by 120 a visit: 120, 240, 360. Points of an earlier visit
        // credited again would show at the next one, for example as 360 instead of 240 after the
        // second.
        EXPECT_EQ(serverCredits(), start + 120u * visit);
        auto message = top<SmallPopup>();
        ASSERT_TRUE(message) << "the free coins message";
        if (visit == 1) saveStage("offer_wall_free_coins");
        // The message is closed by its own event and given time to finish before the remaining
        // popups are cleared, so the next round of the loop can start again from the top panel.
        message->dispatchEvent("close");
        runOut();
        PopupManager::closeAllPopups();
        runOut();
        EXPECT_EQ(creditsShown(), NumberUtil::splitNumberWithComma(serverCredits())) << "the balance shown is the server's";
        EXPECT_EQ(wall->points(), 0) << "spent at the wall";
    }
    // A slot's close polls the wall again: with nothing earned, nothing is sent.
    tapJoy().updateVirtualBalance();
    runOut();
    EXPECT_EQ(count("appVirtualMoney"), 3);
    EXPECT_EQ(serverCredits(), start + 360);
}

TEST_F(OfferWallFlow, CoinsNearTheLargestBalanceStopThereInsteadOfWrapping) {
    constexpr std::uint32_t kMax = 4294967295u;
    // Server and client are both put 100 below the largest 32-bit value, so that each side's
    // addition is tested from the same start. Adding 300 to 4294967195 in 32 bits would wrap round
    // to 199; both must end at 4294967295 instead.
    server->game().locked([&](devserver::GameServer& g) { g.players().find(*model->currentUser->uid, "native")->credits = kMax - 100; });
    model->currentUser->credits = kMax - 100;
    wall->earn(300);
    tapJoy().updateVirtualBalance();
    runOut();
    ASSERT_EQ(count("appVirtualMoney"), 1);
    EXPECT_EQ(model->currentUser->credits, kMax);
    EXPECT_EQ(serverCredits(), kMax);
}
