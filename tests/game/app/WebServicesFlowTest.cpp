// The web build's analytics and offer walls as its own document root starts them:
// the hosting page is a stand-in whose calls the test reads, the game server is the
// stand-in server over HTTPS on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ApplicationMain.h"
#include "DevServer.h"
#include "events/ServerEvent.h"
#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/display/Stage.h"
#include "platform/ext/PageBridge.h"
#include "platform/movie/ClipLibrary.h"
#include "platform/mvc/Context.h"
#include "services/AnalyticsTrackerBase.h"
#include "services/FBService.h"
#include "services/FBServiceWeb.h"
#include "services/ServerDataService.h"
#include "services/virtualmoney/ISponsorPayService.h"
#include "services/virtualmoney/ISupersonicAdsService.h"
#include "services/virtualmoney/ITrialPayDealSpotService.h"
#include "services/virtualmoney/ITrialPayService.h"
#include "support/NetPump.h"
#include "support/ScratchFolder.h"
#include "support/game/DeviceFlow.h"
#include "support/game/StandInGame.h"
#include "velmar/BuildSettings.h"
#include "view/ApplicationView.h"

using namespace velmar;
using vp::Json;
namespace fs = std::filesystem;

namespace {

struct WebServicesFlowTest : ::testing::Test {
    vp::ManualLoop loop{1'767'000'000'000LL};
    vt::ScratchFolder scratch{"web-services"};
    std::optional<vt::ScopedDeviceFolders> device;
    std::unique_ptr<devserver::DevServer> server;
    GameSettings savedGame = GameSettings::current();
    vp::Settings savedSettings = vp::Settings::current();
    std::shared_ptr<vp::PageBridgeStandIn> page = std::make_shared<vp::PageBridgeStandIn>();
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    std::shared_ptr<ApplicationMain> root;
    std::shared_ptr<ApplicationView> view;
    std::shared_ptr<ServerDataService> data;
    std::vector<std::string> sent;  // the methods, as each request leaves
    vp::ConnectionBag bag;

    // The web root, with a player that the page's social script brings, up to the lobby.
    void SetUp() override {
        const fs::path package = build::kBuildPackageDir;
        if (!fs::exists(package / "library.vsm")) GTEST_SKIP() << "no generated art";
        device.emplace(scratch.path());
        devserver::DevServerOptions o;
        o.assetRoot = package.parent_path() / "assets";
        server = std::make_unique<devserver::DevServer>(o);
        ASSERT_EQ(server->start(), std::nullopt);
        vt::pointGameAt(*server, package);
        ASSERT_EQ(vp::ClipLibrary::instance().loadFile(package / "library.vsm"), "");
        page->graph["GET /me"] = {Json{{"id", "2001"}, {"first_name", "Ann"}, {"last_name", "Lee"}, {"gender", "female"}}, nullptr};
        page->graph["GET /me/friends"] = {Json::array(), nullptr};
        vp::installHostPage(page);

        root = ApplicationMain::create(*stage);
        for (auto& child : root->children())
            if (auto v = std::dynamic_pointer_cast<ApplicationView>(child)) view = v;
        ASSERT_TRUE(view);
        data = injector().get<ServerDataService>();
        bag += root->context()->bus().addEventListener(ServerEvent::REQUEST, [this](vp::Event& e) {
            sent.push_back(static_cast<ServerEvent&>(e).serverMethod);
        });
        std::dynamic_pointer_cast<FBServiceWeb>(injector().get<FBService>())->getCurrentUserData("page-token");
        ASSERT_TRUE(pump([&] { return view->inited(); }, 30));
        ASSERT_TRUE(settle());
    }
    void TearDown() override {
        bag.clear();
        if (root) stage->removeChild(root);
        root.reset();
        PopupManager::reset();
        vp::installHostPage(nullptr);
        vp::ClipLibrary::instance().clear();
        vp::Settings::set(savedSettings);
        GameSettings::set(savedGame);
    }
    vp::Injector& injector() { return root->context()->injector(); }
    bool pump(const std::function<bool()>& done, double seconds = 15) { return vt::pumpUntil(loop, data->http(), done, seconds); }
    bool settle() { return pump([&] { return !data->requestInProgress() && data->queuedCount() == 0; }); }
    long count(const std::string& method) const { return std::count(sent.begin(), sent.end(), method); }
    long calls(const std::string& call) const { return std::count(page->calls().begin(), page->calls().end(), call); }
    std::size_t indexOf(const std::string& call) const {
        return static_cast<std::size_t>(std::find(page->calls().begin(), page->calls().end(), call) - page->calls().begin());
    }
};

}  // namespace

TEST_F(WebServicesFlowTest, TheStartReportsThePlayerAndTheLobbyThenShowsTheDealSpotOnce) {
    const std::size_t started = indexOf("call FlurryAgent.startSession [\"" + AnalyticsTrackerBase::apiKey("facebook") + "\"]");
    const std::size_t lobby = indexOf(R"(call FlurryAgent.logEvent ["startup",{"platform":"facebook","screen":"lobby"},false])");
    const std::size_t dealSpot = indexOf("call showTrialPayDealSpot []");
    EXPECT_LT(indexOf(R"(call FlurryAgent.setUserId ["2001"])"), started);
    EXPECT_LT(started, indexOf("call GeoLocationWrapper.getLocation []"));
    EXPECT_LT(started, lobby);
    EXPECT_LT(lobby, dealSpot);
    ASSERT_LT(dealSpot, page->calls().size());
    EXPECT_EQ(calls("call showTrialPayDealSpot []"), 1);
    EXPECT_EQ(calls("call showTrialPayOfferWall []"), 0);
    EXPECT_EQ(count("startSession"), 1);

    ASSERT_TRUE(page->callBack("setLocation", Json::array({56.95, 24.1, 30})));
    EXPECT_EQ(page->calls().back(), "call FlurryAgent.setLocation [56.95,24.1,30]");
}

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
        EXPECT_EQ(w.wall->isSupported(), w.supported);
        const long shown = calls(std::string("call ") + w.function + " []");
        const long asked = count("userInfo");
        w.wall->showOffers();
        w.wall->showOffers();
        EXPECT_EQ(calls(std::string("call ") + w.function + " []"), shown + 2);
        ASSERT_TRUE(page->callBack(w.completion, Json::array({"done", 500})));
        ASSERT_TRUE(settle());
        EXPECT_EQ(count("userInfo"), asked + 1) << "one finished offer, one request";
        const Json request = server->game().locked([](devserver::GameServer& g) { return g.faults().lastRequest("userInfo"); });
        EXPECT_EQ(request.value("uid", ""), "2001");
    }
}

TEST_F(WebServicesFlowTest, AnOpenSlotIsTimedWithTheSameMapAtBothEnds) {
    auto model = injector().get<ApplicationModel>();
    ASSERT_FALSE(model->slotGames.empty());
    auto slot = model->slotGames.front();
    SlotEvent selected(SlotEvent::SLOT_GAME_SELECTED, EventData(slot));
    root->context()->bus().dispatchEvent(selected);
    ASSERT_TRUE(pump([&] { return view->modulesContainer()->numChildren() > 0; }, 30));
    const std::string name = slot->slotName.value_or("");
    const std::string lines = std::to_string(slot->maxLinesCount);
    const std::string map = R"({"lines":)" + lines + R"(,"maxLinesCount":)" + lines + R"(,"name":")" + name +
                            R"(","platform":"facebook","screen":"slotGame","slotName":")" + name + R"("})";
    EXPECT_EQ(page->calls().back(), R"(call FlurryAgent.logEvent ["openSlot",)" + map + ",true]");

    SlotEvent closed(SlotEvent::SLOT_GAME_CLOSED);
    root->context()->bus().dispatchEvent(closed);
    EXPECT_EQ(calls(R"(call FlurryAgent.endTimedEvent ["openSlot",)" + map + "]"), 1);
    ASSERT_TRUE(settle());
}

// The device build has no deal spot: its start shows none, whatever page is there.
struct DeviceDealSpotTest : vt::DeviceFlow {
    void TearDown() override {
        vp::installHostPage(nullptr);
        DeviceFlow::TearDown();
    }
};

TEST_F(DeviceDealSpotTest, TheDeviceStartShowsNoDealSpot) {
    if (!hasArt()) GTEST_SKIP() << "no generated art";
    makeFolders("device-deal-spot");
    auto page = std::make_shared<vp::PageBridgeStandIn>();
    vp::installHostPage(page);
    startGame({});
    EXPECT_TRUE(view->inited());
    EXPECT_FALSE(root->context()->injector().get<ITrialPayDealSpotService>()->isSupported());
    for (const auto& call : page->calls()) EXPECT_EQ(call.find("DealSpot"), std::string::npos) << call;
}
