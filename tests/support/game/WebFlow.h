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
#include "support/game/RootFlow.h"
#include "support/game/StandInGame.h"
#include "utils/GameSettings.h"
#include "velmar/BuildSettings.h"
#include "view/ApplicationView.h"

namespace vt {

// The web build's own root against a stand-in server of the test's options (web
// payments signed with the test secret), hosted by the stand-in page, with pointer
// input and every request recorded; the page brings the player "Ann Lee", its login
// closes the login dialog, and the game starts up to the lobby.
struct WebFlow : RootFlow<velmar::ApplicationMain> {
    std::shared_ptr<vp::PageBridgeStandIn> page = std::make_shared<vp::PageBridgeStandIn>();
    std::string fault;  // a fault switch of the server from the start on ("METHOD=FAULT")

    // The page brings "Ann Lee" with no friends unless the test gives it others
    // before the start.
    WebFlow() {
        page->graph["GET /me"] = {vp::Json{{"id", "2001"}, {"first_name", "Ann"}, {"last_name", "Lee"}}, nullptr};
        page->graph["GET /me/friends"] = {vp::Json::array(), nullptr};
    }

    // The folders, the server and the root on the stand-in page, nobody logged in yet.
    void openPage(velmar::devserver::DevServerOptions options) {
        makeFolders("web-flow");
        options.assetRoot = package().parent_path() / "assets";
        options.game.paymentSecret = kTestPaymentSecret;
        startServer(std::move(options));
        if (HasFatalFailure()) return;
        if (!fault.empty()) {
            ASSERT_TRUE(server->game().locked([&](velmar::devserver::GameServer& g) { return g.faults().setFromText(fault); }));
        }
        vp::installHostPage(page);
        makeRoot();
    }
    // The web build's identity service of the root.
    std::shared_ptr<velmar::FBServiceWeb> fb() const {
        return std::dynamic_pointer_cast<velmar::FBServiceWeb>(root->context()->injector().get<velmar::FBService>());
    }

    // With `frozen` the start's answers are taken without moving virtual time.
    void startGame(velmar::devserver::DevServerOptions options, bool frozen = false) {
        openPage(std::move(options));
        if (HasFatalFailure()) return;
        ASSERT_TRUE(fb());
        fb()->getCurrentUserData("page-token");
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
        RootFlow::TearDown();
        vp::installHostPage(nullptr);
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
