#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ApplicationMain.h"
#include "DevServer.h"
#include "events/PopupEvent.h"
#include "events/ServerEvent.h"
#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/UserVO.h"
#include "platform/display/InputRouter.h"
#include "platform/display/Stage.h"
#include "platform/ext/PageBridge.h"
#include "platform/io/Settings.h"
#include "platform/movie/ClipLibrary.h"
#include "platform/mvc/Context.h"
#include "services/FBService.h"
#include "services/FBServiceWeb.h"
#include "services/ServerDataService.h"
#include "support/NetPump.h"
#include "support/ScratchFolder.h"
#include "support/game/PagePayments.h"
#include "support/game/StandInGame.h"
#include "utils/GameSettings.h"
#include "velmar/BuildSettings.h"
#include "view/ApplicationView.h"

namespace vt {

// The web build's own root against a stand-in server of the test's options (web
// payments signed with the test secret), hosted by the stand-in page, with pointer
// input and every request recorded; the page brings the player "Ann Lee", its login
// closes the login dialog, and the game starts up to the lobby.
struct WebFlow : ::testing::Test {
    vp::ManualLoop loop{1'767'000'000'000LL};
    std::unique_ptr<ScratchFolder> scratch;
    std::unique_ptr<ScopedDeviceFolders> device;
    std::unique_ptr<velmar::devserver::DevServer> server;
    vp::Settings savedSettings = vp::Settings::current();
    std::shared_ptr<vp::PageBridgeStandIn> page = std::make_shared<vp::PageBridgeStandIn>();
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    std::unique_ptr<vp::InputRouter> input;
    std::shared_ptr<velmar::ApplicationMain> root;
    std::shared_ptr<velmar::ServerDataService> data;
    std::shared_ptr<velmar::ApplicationModel> model;
    std::shared_ptr<velmar::ApplicationView> view;
    std::vector<std::pair<std::string, vp::Json>> sent;  // method and request, as each leaves
    std::string fault;  // a fault switch of the server from the start on ("METHOD=FAULT")
    vp::ConnectionBag bag;

    static std::filesystem::path package() { return velmar::build::kBuildPackageDir; }
    static bool hasArt() { return std::filesystem::exists(package() / "library.vsm"); }

    // With `frozen` the start's answers are taken without moving virtual time.
    void startGame(velmar::devserver::DevServerOptions options, bool frozen = false) {
        scratch = std::make_unique<ScratchFolder>("web-flow");
        device = std::make_unique<ScopedDeviceFolders>(scratch->path());
        options.assetRoot = package().parent_path() / "assets";
        options.game.paymentSecret = kTestPaymentSecret;
        server = std::make_unique<velmar::devserver::DevServer>(std::move(options));
        ASSERT_EQ(server->start(), std::nullopt);
        if (!fault.empty()) {
            ASSERT_TRUE(server->game().locked([&](velmar::devserver::GameServer& g) { return g.faults().setFromText(fault); }));
        }
        pointGameAt(*server, package());
        ASSERT_EQ(vp::ClipLibrary::instance().loadFile(package() / "library.vsm"), "");
        page->graph["GET /me"] = {vp::Json{{"id", "2001"}, {"first_name", "Ann"}, {"last_name", "Lee"}}, nullptr};
        page->graph["GET /me/friends"] = {vp::Json::array(), nullptr};
        vp::installHostPage(page);
        input = std::make_unique<vp::InputRouter>(*stage);
        root = velmar::ApplicationMain::create(*stage);
        auto& injector = root->context()->injector();
        data = injector.get<velmar::ServerDataService>();
        model = injector.get<velmar::ApplicationModel>();
        bag += root->context()->bus().addEventListener(velmar::ServerEvent::REQUEST, [this](vp::Event& e) {
            sent.emplace_back(static_cast<velmar::ServerEvent&>(e).serverMethod, data->currentRequestVars());
        });
        for (auto& child : root->children())
            if (auto v = std::dynamic_pointer_cast<velmar::ApplicationView>(child)) view = v;
        ASSERT_TRUE(view);
        auto fb = std::dynamic_pointer_cast<velmar::FBServiceWeb>(injector.get<velmar::FBService>());
        ASSERT_TRUE(fb);
        fb->getCurrentUserData("page-token");
        // The page's own login has answered: the login dialog goes as after a completed login.
        root->context()->moduleBus().dispatchEvent(velmar::PopupEvent(velmar::PopupEvent::LOGIN_RESPONSE));
        auto started = [&] { return view->inited() && idle(); };
        if (frozen) {
            ASSERT_TRUE(pumpFrozen(loop, data->http(), started, 15));
            return;
        }
        ASSERT_TRUE(pump(started));
        // What the start opened (the start-up offer) has had its time.
        loop.advance(0.5);
        ASSERT_TRUE(settle());
        loop.advance(0.5);
    }
    void TearDown() override {
        if (root) stage->removeChild(root);
        bag.clear();
        root.reset();
        velmar::PopupManager::reset();
        vp::installHostPage(nullptr);
        vp::ClipLibrary::instance().clear();
        vp::Settings::set(savedSettings);
        velmar::GameSettings::reload();
    }

    bool idle() const { return !data->requestInProgress() && data->queuedCount() == 0; }
    bool pump(const std::function<bool()>& done, double seconds = 15) { return pumpUntil(loop, data->http(), done, seconds); }
    bool settle() { return pump([&] { return idle(); }); }
    int count(const std::string& method) const {
        int n = 0;
        for (auto& [m, b] : sent) n += m == method;
        return n;
    }
    const vp::Json* last(const std::string& method) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->first == method) return &it->second;
        return nullptr;
    }
    std::uint32_t serverCredits() {
        return server->game().locked(
            [&](velmar::devserver::GameServer& g) { return g.players().find(*model->currentUser->uid, "facebook")->credits; });
    }
    // The page's calls of one function, as their argument lists.
    std::vector<vp::Json> pageCalls(const std::string& fn) const {
        std::vector<vp::Json> out;
        const std::string prefix = "call " + fn + " ";
        for (const auto& c : page->calls())
            if (c.rfind(prefix, 0) == 0) out.push_back(vp::json::parse(c.substr(prefix.size())).value_or(nullptr));
        return out;
    }
};

}  // namespace vt
