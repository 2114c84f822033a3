#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "DevServer.h"
#include "events/ServerEvent.h"
#include "model/ApplicationModel.h"
#include "model/vo/ServerErrorVO.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "platform/io/Settings.h"
#include "utils/GameSettings.h"
#include "platform/movie/MovieLoader.h"
#include "services/ServerDataService.h"
#include "support/NetPump.h"

using namespace velmar;
namespace fs = std::filesystem;

namespace {

// The game-server client against the stand-in server switched to answer the way a
// hostile or broken server would: each such answer ends in the error road and the
// requests queued behind it still go out and are answered.
struct HostileServerTest : ::testing::Test {
    vp::ManualLoop loop;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder. It is declared before the server because the server's options read it during
    // construction.
    fs::path assets = fs::temp_directory_path() / ("velmar-hostile-" + std::to_string(::getpid()));
    devserver::DevServer server{[&] {
        devserver::DevServerOptions o;
        o.assetRoot = assets;
        o.stallSeconds = 5;
        return o;
    }()};
    // Taken before SetUp changes the shared settings, so TearDown can put the same values back for
    // later tests.
    vp::Settings saved = vp::Settings::current();
    std::shared_ptr<vp::EventDispatcher> bus = std::make_shared<vp::EventDispatcher>();
    std::shared_ptr<ApplicationModel> model = std::make_shared<ApplicationModel>(bus);
    // Optional because it can only be built once the server has a port and the settings name it;
    // TearDown also destroys it first, before the settings change back.
    std::optional<ServerDataService> service;
    std::vector<ServerEvent> heard;
    vp::ConnectionBag listeners;

    void SetUp() override {
        fs::create_directories(assets / "v1/slotfruit");
        std::ofstream(assets / "v1/slotfruit/assets.vsm", std::ios::binary) << "not a movie";
        ASSERT_EQ(server.start(), std::nullopt);
        auto s = saved;
        auto game = velmar::GameSettings::current();
        game.gameHost = server.hostPort();
        velmar::GameSettings::set(game);
        s.caFile = server.caFile().string();
        vp::Settings::set(s);
        service.emplace(bus, model);
        model->currentUser->uid = "guest-1";
        model->isDemoUser = true;
        for (const char* t : {ServerEvent::RESPONSE, ServerEvent::ERROR})
            listeners += bus->addEventListener(t, [this](vp::Event& e) { heard.push_back(static_cast<ServerEvent&>(e)); });
    }
    void TearDown() override {
        service.reset();
        vp::Settings::set(saved);
        velmar::GameSettings::reload();
        fs::remove_all(assets);
    }
    // A failed assertion in here ends only this helper and not the test that called it, though the
    // test is still marked as failed.
    void fault(const std::string& assignment) {
        ASSERT_TRUE(server.game().locked([&](auto& g) { return g.faults().setFromText(assignment); })) << assignment;
    }
    // Real time for the sockets between steps of a virtual second, so that a trickle
    // keeps moving while the client's clocks run on.
    bool settle(std::size_t answers) {
        // Gives up after at most 120 virtual seconds and returns whether enough answers came, so a
        // queue that hangs fails the test instead of blocking it.
        for (int i = 0; i < 120 && heard.size() < answers; ++i) {
            vt::pumpFrozen(loop, service->http(), [&] { return heard.size() >= answers; }, 0.05);
            if (heard.size() < answers) loop.advance(1.0);
        }
        return heard.size() >= answers;
    }
};

}  // namespace

TEST_F(HostileServerTest, NestedHugeAndTricklingAnswersEndInTheErrorRoadAndTheQueueGoesOn) {
    fault("userStartup=deep");
    fault("slotMenu=huge:10000000");
    fault("friendsInfo=trickle:1000");
    SocialDataVO guest;
    guest.uid = "guest-1";
    service->getUserInitData(guest);
    service->getSlotGames();
    service->getFriendsData();
    // The only request without a fault. Sent last, it gets its answer only if the three before it
    // have been finished.
    service->getUserInfo(std::string("guest-1"));
    // Has to be an assertion that stops the test, since heard is read by index below.
    ASSERT_TRUE(settle(4));
    const char* methods[] = {"userStartup", "slotMenu", "friendsInfo"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(heard[i].serverMethod, methods[i]);
        EXPECT_EQ(heard[i].type(), ServerEvent::ERROR) << methods[i];
        auto err = heard[i].serverData.record<ServerErrorVO>();
        ASSERT_TRUE(err) << methods[i];
        EXPECT_EQ(err->errorCode, 100u) << methods[i];
        // Bounds the message, so a huge or deeply nested answer is not copied whole into the
        // error.
        EXPECT_LT(err->errorMessage.value_or("").size(), 300u) << methods[i];
    }
    EXPECT_EQ(heard[3].serverMethod, "userInfo");
    EXPECT_EQ(heard[3].type(), ServerEvent::RESPONSE);
    EXPECT_FALSE(service->requestInProgress());
}

TEST_F(HostileServerTest, AMovieRedirectedToAnotherHostIsNeverFetched) {
    // Serves the same asset folder, so the file does exist behind the redirect. A count of zero at
    // the end then means it was not asked for, rather than not found.
    devserver::DevServer other{[&] {
        devserver::DevServerOptions o;
        o.assetRoot = assets;
        return o;
    }()};
    ASSERT_EQ(other.start(), std::nullopt);
    vp::MovieLoader loader(&service->http());
    // Empty until the callback runs, which is what the pump below waits for; a failed load fills
    // it too.
    std::optional<vp::MovieLoadResult> out;
    ASSERT_TRUE(server.assets().setFaultFromText("v1/slotfruit/assets.vsm=redirect:" + other.hostPort()));
    loader.loadUrl("https://" + server.hostPort() + "/v1/slotfruit/assets.vsm",
                   [&](const vp::MovieLoadResult& r) { out = r; });
    ASSERT_TRUE(vt::pumpUntil(loop, service->http(), [&] { return out.has_value(); }));
    EXPECT_FALSE(out->ok());
    EXPECT_TRUE(out->bytes.empty());
    EXPECT_NE(out->error.find("redirect refused"), std::string::npos) << out->error;
    EXPECT_EQ(other.assets().count("v1/slotfruit/assets.vsm"), 0u);
}
