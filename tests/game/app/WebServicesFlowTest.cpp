// The web build's analytics and offer walls as its own document root starts them:
// the hosting page is a stand-in whose calls the test reads, the game server is the
// stand-in server over HTTPS on loopback.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/ext/PageBridge.h"
#include "platform/mvc/Context.h"
#include "services/AnalyticsTrackerBase.h"
#include "services/virtualmoney/ISponsorPayService.h"
#include "services/virtualmoney/ISupersonicAdsService.h"
#include "services/virtualmoney/ITrialPayDealSpotService.h"
#include "services/virtualmoney/ITrialPayService.h"
#include "support/game/DeviceFlow.h"
#include "support/game/WebFlow.h"

using namespace velmar;
using vp::Json;

namespace {

struct WebServicesFlowTest : vt::WebFlow {
    // The web root, with a player that the page's social script brings, up to the lobby.
    void SetUp() override {
        // A skip raised in SetUp also keeps the test body from running, so the tests below need no
        // check of their own.
        if (!hasArt()) GTEST_SKIP() << "no generated art";
        // The profile is put in place before the start, which needs it to get past the login to
        // the lobby.
        page->graph["GET /me"] = {Json{{"id", "2001"}, {"first_name", "Ann"}, {"last_name", "Lee"}, {"gender", "female"}}, nullptr};
        patience = 30;
        startGame({});
    }
    vp::Injector& injector() { return root->context()->injector(); }
    // Matches the whole recorded text, arguments included: the same function called with other
    // arguments is not counted.
    long calls(const std::string& call) const { return std::count(page->calls().begin(), page->calls().end(), call); }
    // A call that was not recorded gives the size of the list, which is greater than any real
    // position. An ordering check therefore needs an upper bound on its last element to prove that
    // the call took place.
    std::size_t indexOf(const std::string& call) const {
        return static_cast<std::size_t>(std::find(page->calls().begin(), page->calls().end(), call) - page->calls().begin());
    }
};

}  // namespace

TEST_F(WebServicesFlowTest, TheStartReportsThePlayerAndTheLobbyThenShowsTheDealSpotOnce) {
    // The positions form a chain: user id before session start, session start before the lobby
    // event, lobby event before the deal spot.
    const std::size_t started = indexOf("call FlurryAgent.startSession [\"" + AnalyticsTrackerBase::apiKey("facebook") + "\"]");
    const std::size_t lobby = indexOf(R"(call FlurryAgent.logEvent ["startup",{"platform":"facebook","screen":"lobby"},false])");
    const std::size_t dealSpot = indexOf("call showTrialPayDealSpot []");
    EXPECT_LT(indexOf(R"(call FlurryAgent.setUserId ["2001"])"), started);
    EXPECT_LT(started, indexOf("call GeoLocationWrapper.getLocation []"));
    EXPECT_LT(started, lobby);
    EXPECT_LT(lobby, dealSpot);
    // This bound closes the chain. A missing deal spot would sit at the size of the list and pass
    // the comparison above; with it proven present, the smaller positions before it are real calls
    // too.
    ASSERT_LT(dealSpot, page->calls().size());
    EXPECT_EQ(calls("call showTrialPayDealSpot []"), 1);
    EXPECT_EQ(calls("call showTrialPayOfferWall []"), 0);
    EXPECT_EQ(count("startSession"), 1);

    // The page answers the location request through a named callback, and the three numbers must
    // be handed on to the analytics in the same order.
    ASSERT_TRUE(page->callBack("setLocation", Json::array({56.95, 24.1, 30})));
    EXPECT_EQ(page->calls().back(), "call FlurryAgent.setLocation [56.95,24.1,30]");
}

// Goes through the four walls with one table: whether the wall says it is supported, the page
// function that shows it, and the page callback that reports a finished offer.
TEST_F(WebServicesFlowTest, EachWallShowsItsPageFunctionAndAFinishedOfferAsksForThePlayerOnce) {
    const struct {
        std::shared_ptr<IVirtualMoneyService> wall;
        bool supported;
        const char* function;
        const char* completion;
    } walls[] = {
        {injector().get<ITrialPayService>(), true, "showTrialPayOfferWall", "completeTrialPayOffer"},
        {injector().get<ITrialPayDealSpotService>(), true, "showTrialPayDealSpot", "completeTrialPayDealSpot"},
        {injector().get<ISponsorPayService>(), false, "showSponsorPayOfferWall", "completeSponsorPayOfferWall"},
        {injector().get<ISupersonicAdsService>(), false, "showSuperSonicAdsOfferWall", "completeSuperSonicAdsOfferWall"},
    };
    for (const auto& w : walls) {
        SCOPED_TRACE(w.function);
        // Support is only what the wall reports about itself. The two unsupported walls are still
        // expected to call their page function when told to show offers.
        EXPECT_EQ(w.wall->isSupported(), w.supported);
        // Counts are taken as differences, because the start has already shown the deal spot once
        // and earlier rounds have already asked for the player.
        const long shown = calls(std::string("call ") + w.function + " []");
        const long asked = count("userInfo");
        // Shown twice on purpose: each showing calls the page again, yet the single completion
        // below must lead to one userInfo request, not one for each showing.
        w.wall->showOffers();
        w.wall->showOffers();
        EXPECT_EQ(calls(std::string("call ") + w.function + " []"), shown + 2);
        ASSERT_TRUE(page->callBack(w.completion, Json::array({"done", 500})));
        // The request goes to the server, so it has to settle before the server's count is read.
        ASSERT_TRUE(settle());
        EXPECT_EQ(count("userInfo"), asked + 1) << "one finished offer, one request";
        const Json request = server->game().locked([](devserver::GameServer& g) { return g.faults().lastRequest("userInfo"); });
        EXPECT_EQ(request.value("uid", ""), "2001");
    }
}

// A timed event is ended by its name and parameters, so the test builds the parameter text once
// and expects it both when the slot opens and when it closes.
TEST_F(WebServicesFlowTest, AnOpenSlotIsTimedWithTheSameMapAtBothEnds) {
    auto model = injector().get<ApplicationModel>();
    ASSERT_FALSE(model->slotGames.empty());
    auto slot = model->slotGames.front();
    SlotEvent selected(SlotEvent::SLOT_GAME_SELECTED, EventData(slot));
    root->context()->bus().dispatchEvent(selected);
    // The slot counts as open once its module has been added to the container.
    ASSERT_TRUE(pump([&] { return view->modulesContainer()->numChildren() > 0; }, 30));
    const std::string name = slot->slotName.value_or("");
    const std::string lines = std::to_string(slot->maxLinesCount);
    // Two slot fields fill four entries: the line count appears as lines and maxLinesCount, the
    // name as name and slotName. The keys stand in alphabetical order, and the comparison is by
    // text, so the order matters.
    const std::string map = R"({"lines":)" + lines + R"(,"maxLinesCount":)" + lines + R"(,"name":")" + name +
                            R"(","platform":"facebook","screen":"slotGame","slotName":")" + name + R"("})";
    // The final true marks the event as timed, unlike the startup event, which is logged with
    // false.
    EXPECT_EQ(page->calls().back(), R"(call FlurryAgent.logEvent ["openSlot",)" + map + ",true]");

    SlotEvent closed(SlotEvent::SLOT_GAME_CLOSED);
    root->context()->bus().dispatchEvent(closed);
    // Checked straight after the dispatch with no pumping between, so the timing has to end while
    // the close event is being handled.
    EXPECT_EQ(calls(R"(call FlurryAgent.endTimedEvent ["openSlot",)" + map + "]"), 1);
    ASSERT_TRUE(settle());
}

// The device build has no deal spot: its start shows none, whatever page is there.
struct DeviceDealSpotTest : vt::DeviceFlow {
    // Takes the page out again before the base class tears down, so that it does not stay
    // installed for later tests.
    void TearDown() override {
        vp::installHostPage(nullptr);
        DeviceFlow::TearDown();
    }
};

TEST_F(DeviceDealSpotTest, TheDeviceStartShowsNoDealSpot) {
    if (!hasArt()) GTEST_SKIP() << "no generated art";
    makeFolders("device-deal-spot");
    auto page = std::make_shared<vp::PageBridgeStandIn>();
    // Installed before the start, so a device build that did try to show a deal spot would find a
    // page and leave a recorded call.
    vp::installHostPage(page);
    startGame({});
    EXPECT_TRUE(view->inited());
    EXPECT_FALSE(root->context()->injector().get<ITrialPayDealSpotService>()->isSupported());
    // Looks for part of the name, so it catches any call that mentions the deal spot, whatever its
    // arguments.
    for (const auto& call : page->calls()) EXPECT_EQ(call.find("DealSpot"), std::string::npos) << call;
}
