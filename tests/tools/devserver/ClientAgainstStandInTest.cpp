// The game's own server client against the stand-in, over HTTPS on loopback.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "DevServer.h"
#include "events/ServerEvent.h"
#include "model/ApplicationModel.h"
#include "model/vo/QuestVO.h"
#include "model/vo/ServerErrorVO.h"
#include "model/vo/SlotVO.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "utils/GameSettings.h"
#include "services/ServerDataService.h"
#include "support/NetPump.h"

using namespace velmar;
using vp::Json;

namespace {

// One answer as the bus delivered it, copied so that it can be examined after the event is gone.
struct Heard {
    std::string type;
    std::string method;
    EventData data;
};

// The stand-in first, so that the client and its connections go before it.
class ClientAgainstStandIn : public ::testing::Test {
protected:
    devserver::DevServer server{[] {
        devserver::DevServerOptions o;
        // The id and key must equal those that SetUp puts into the client's settings, or the
        // server refuses the requests as coming from a wrong client.
        o.game.appId = "100000001";
        o.game.clientKey = "velmar_localkey";
        // Longer than the client's idle time-out, which the last test places between 14.9 and 15.1
        // seconds, so the client is the one to give up.
        o.stallSeconds = 30;
        return o;
    }()};
    vp::ManualLoop loop;
    // The settings are shared by the whole process; they are copied before SetUp changes them and
    // put back in TearDown.
    velmar::GameSettings saved = velmar::GameSettings::current();
    std::shared_ptr<vp::EventDispatcher> bus = std::make_shared<vp::EventDispatcher>();
    std::shared_ptr<ApplicationModel> model = std::make_shared<ApplicationModel>(bus);
    std::optional<ServerDataService> service;
    std::vector<Heard> heard;
    vp::ConnectionBag listeners;
    std::int64_t serverNow = 1772359200000;  // 2026-03-01 10:00:00 UTC

    void SetUp() override {
        // start() returns an error when it fails, so a false result is success.
        ASSERT_FALSE(server.start());
        velmar::GameSettings s = saved;
        s.gameHost = server.hostPort();
        s.applicationId = "100000001";
        s.clientKey = "velmar_localkey";
        velmar::GameSettings::set(s);
        // Made after the settings point at the local server, and given its CA file so that the
        // HTTPS certificate is accepted. The optional lets TearDown destroy the client before the
        // settings are restored.
        service.emplace(bus, model, vp::HttpClient::Options{devserver::DevServer::caFile().string()});
        // Answers and errors go into the same list, so their position in it is their order of
        // arrival.
        for (const char* t : {ServerEvent::RESPONSE, ServerEvent::ERROR})
            listeners += bus->addEventListener(t, [this](vp::Event& e) {
                auto& s = static_cast<ServerEvent&>(e);
                heard.push_back({s.type(), s.serverMethod, s.serverData});
            });
        // A guest, as the guest identity road leaves the model.
        auto profile = std::make_shared<SocialDataVO>();
        profile->uid = "guest-7f3a";
        profile->firstName = "Guest";
        profile->lastName = "Guest";
        profile->gender = "female";
        profile->photo = "";
        model->isDemoUser = true;
        model->currentUser->uid = profile->uid;
        model->currentUser->socialProfile = profile;
    }
    void TearDown() override {
        service.reset();
        velmar::GameSettings::set(saved);
    }
    // Counts everything heard since the list was last cleared, not new arrivals: a second request
    // in the same test waits for 2.
    bool waitFor(std::size_t n) {
        return vt::pumpUntil(loop, service->http(), [&] { return heard.size() >= n; });
    }
    const Json& payload(std::size_t i) {
        // Returned by reference when the answer holds no JSON, so it has to outlive the call.
        static const Json none;
        const Json* j = heard.at(i).data.json();
        return j ? *j : none;
    }
    std::uint32_t requests(const std::string& method) {
        return server.game().locked([&](devserver::GameServer& g) { return g.faults().count(method); });
    }
};

}  // namespace

TEST_F(ClientAgainstStandIn, GuestStartFillsTheModel) {
    // The six requests go out without waiting for one another, and the payloads below are picked
    // by position, so the answers must come back in the order of sending.
    service->getUserInitData(*model->currentUser->socialProfile);
    service->getSlotGames();
    service->getFriendsData();
    service->getQuestInfo();
    service->startGameSession(model->currentUser->uid);
    service->getStartupData("1.0.3");
    ASSERT_TRUE(waitFor(6));
    const char* order[] = {"userStartup", "slotMenu", "friendsInfo", "questInfo", "startSession", "getStartSettings"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(heard[i].type, ServerEvent::RESPONSE) << order[i];
        EXPECT_EQ(heard[i].method, order[i]);
    }

    model->parseUserData(payload(0));
    model->parseSlotsData(payload(1));
    model->updateFriendsData(payload(2));
    model->parseQuestInfo(payload(3));
    const UserVO& user = *model->currentUser;
    EXPECT_EQ(user.credits, 10000u);
    EXPECT_EQ(user.level, 1u);
    EXPECT_GT(user.maxBetPerLine, 0u);
    EXPECT_GT(user.machineBank, 0u);
    // The length of a time such as "2026-03-01 10:00:00".
    EXPECT_EQ(user.serverTime.value_or("").size(), 19u);
    EXPECT_TRUE(user.userFriends.empty());
    ASSERT_EQ(model->slotGames.size(), 15u);
    EXPECT_EQ(model->slotGames[0]->slotName, "slotfruit");
    EXPECT_EQ(model->slotGames[0]->assetsURL, "v1/slotfruit/assets.vsm");
    EXPECT_EQ(model->slotGames[0]->maxLinesCount, 9u);
    ASSERT_TRUE(model->questVO);
    EXPECT_GT(model->questVO->time, 0);
    EXPECT_EQ(payload(4)["sessionsCount"], 1);
    EXPECT_EQ(payload(5)["demoAvailable"], 1);

    server.game().locked([](devserver::GameServer& g) {
        // Looks at the request as the server received it: the two names are joined by a space and
        // "female" has become "f". The key is sent but left out of the record.
        const Json sent = g.faults().lastRequest("userStartup");
        EXPECT_EQ(sent["uid"], "guest-7f3a");
        EXPECT_EQ(sent["mode"], "native");
        EXPECT_EQ(sent["name"], "Guest Guest");
        EXPECT_EQ(sent["sex"], "f");
        EXPECT_FALSE(sent.contains("key"));
        EXPECT_TRUE(g.players().find("guest-7f3a", "native"));
    });
}

TEST_F(ClientAgainstStandIn, MoneyMachineCollectIsTheServersTotal) {
    // The server's clock is taken over before the first request, so the player's machine starts
    // filling at a known time.
    server.game().locked([&](devserver::GameServer& g) { g.config().clock = [this] { return serverNow; }; });
    service->getUserInitData(*model->currentUser->socialProfile);
    ASSERT_TRUE(waitFor(1));
    // Thirty minutes at 2 coins a minute make 60, which added to the starting 10000 gives 10060.
    serverNow += 30 * 60000;
    service->getMoneyFromMachine(model->currentUser->uid, 4000000000u);  // the client's figure is not taken
    ASSERT_TRUE(waitFor(2));
    EXPECT_EQ(payload(1), (Json{{"moneyCount", 10060}}));
}

TEST_F(ClientAgainstStandIn, FailuresReachTheClientAsErrors) {
    // An error envelope keeps its own code, here 7. Broken JSON, an HTTP 500 page and a dropped
    // connection carry no usable envelope and all reach the game as code 100.
    struct Case { const char* fault; std::uint32_t code; } cases[] = {
        {"userInfo=err:7:busy", 7}, {"userInfo=not-json", 100}, {"userInfo=html500", 100}, {"userInfo=drop", 100}};
    for (auto& c : cases) {
        server.game().locked([&](devserver::GameServer& g) { ASSERT_TRUE(g.faults().setFromText(c.fault)); });
        // Emptied so that the wait below is for this case's answer and not satisfied by the last
        // one.
        heard.clear();
        service->getUserInfo(model->currentUser->uid);
        ASSERT_TRUE(waitFor(1)) << c.fault;
        EXPECT_EQ(heard[0].type, ServerEvent::ERROR) << c.fault;
        auto err = heard[0].data.record<ServerErrorVO>();
        ASSERT_TRUE(err) << c.fault;
        EXPECT_EQ(err->errorCode, c.code) << c.fault;
    }

    // A stalled answer ends at the client's idle time-out, on the virtual clock.
    server.game().locked([](devserver::GameServer& g) { ASSERT_TRUE(g.faults().setFromText("userInfo=stall")); });
    heard.clear();
    // Earlier cases have already raised this count, so the stalled request is recognised by the
    // increase.
    const auto before = requests("userInfo");
    service->getUserInfo(model->currentUser->uid);
    // The clock may move only once the server has the request; otherwise the time-out would not be
    // measured against a waiting answer.
    ASSERT_TRUE(vt::pumpFrozen(loop, service->http(), [&] { return requests("userInfo") > before; }));
    // 14.9 and then 0.2 seconds enclose a limit of 15: nothing may be heard before it, and exactly
    // one error after.
    loop.advance(14.9);
    EXPECT_TRUE(heard.empty());
    loop.advance(0.2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].data.record<ServerErrorVO>()->errorCode, 100u);
}
