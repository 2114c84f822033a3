// The web build's document root, started with a stand-in of the hosting page against
// the stand-in game server: nobody is logged in, so no start request goes out until
// the page's social script brings a profile; then the lobby is built.
#include <gtest/gtest.h>

#include <filesystem>

#include "ApplicationMain.h"
#include "DevServer.h"
#include "MainContextAndroidPlay.h"
#include "events/ModelEvent.h"
#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/UserVO.h"
#include "platform/display/Stage.h"
#include "platform/ext/PageBridge.h"
#include "platform/movie/ClipLibrary.h"
#include "platform/mvc/Context.h"
#include "platform/render/PngFile.h"
#include "services/FBService.h"
#include "services/FBServiceWeb.h"
#include "services/ServerDataService.h"
#include "support/Golden.h"
#include "support/NetPump.h"
#include "support/ScratchFolder.h"
#include "support/game/StandInGame.h"
#include "velmar/BuildSettings.h"
#include "view/ApplicationView.h"
#include "view/mediators/ApplicationMediator.h"
#include "view/mediators/ApplicationMediatorMobile.h"
#include "view/slots/popups/LoginMobilePopup.h"

using namespace velmar;
using vp::Json;
namespace fs = std::filesystem;

TEST(WebRootTest, StartsWithoutALoginAndBuildsTheLobbyOnceThePageBringsAProfile) {
    const fs::path package = build::kBuildPackageDir;
    if (!fs::exists(package / "library.vsm")) GTEST_SKIP() << "no generated art";
    vp::ManualLoop loop{1'767'000'000'000LL};
    vt::ScratchFolder scratch{"web-root"};
    vt::ScopedDeviceFolders device(scratch.path());
    devserver::DevServerOptions o;
    o.assetRoot = package.parent_path() / "assets";
    devserver::DevServer server(o);
    ASSERT_EQ(server.start(), std::nullopt);
    const GameSettings saved = GameSettings::current();
    vt::pointGameAt(server, package);
    ASSERT_EQ(vp::ClipLibrary::instance().loadFile(package / "library.vsm"), "");
    auto page = std::make_shared<vp::PageBridgeStandIn>();
    page->graph["GET /me"] = {Json{{"id", "2001"}, {"first_name", "Ann"}, {"last_name", "Lee"}, {"gender", "female"}}, nullptr};
    page->graph["GET /me/friends"] = {Json::array({{{"id", "2002"}, {"name", "Bo Chen"}, {"installed", true}}}), nullptr};
    vp::installHostPage(page);

    auto stage = std::make_shared<vp::Stage>();
    auto root = ApplicationMain::create(*stage);
    ASSERT_TRUE(std::dynamic_pointer_cast<MainContext>(root->context()));
    auto& injector = root->context()->injector();
    auto fb = std::dynamic_pointer_cast<FBServiceWeb>(injector.get<FBService>());
    ASSERT_TRUE(fb) << "the web build's identity service";
    std::shared_ptr<ApplicationView> view;
    for (auto& child : root->children())
        if (auto v = std::dynamic_pointer_cast<ApplicationView>(child)) view = v;
    ASSERT_TRUE(view);
    auto* mediator = root->context()->mediatorMap().mediatorOf(*view);
    EXPECT_TRUE(dynamic_cast<ApplicationMediator*>(mediator));
    EXPECT_FALSE(dynamic_cast<ApplicationMediatorMobile*>(mediator)) << "the device's mediator is not the web's";
    EXPECT_EQ(page->calls(), std::vector<std::string>{"init " + FBServiceWeb::FB_APP_ID()});

    auto data = injector.get<ServerDataService>();
    loop.advance(1);
    EXPECT_EQ(server.game().locked([](devserver::GameServer& g) { return g.faults().count("userStartup"); }), 0u)
        << "no profile, no start";
    EXPECT_FALSE(view->inited());
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginMobilePopup>(PopupManager::getLastPopup())) << "the login dialog asks who plays";

    // The page's social script answers for the player (as a login with a token would start it).
    fb->getCurrentUserData("page-token");
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return view->inited() && !data->requestInProgress() && data->queuedCount() == 0; }, 30));
    auto model = injector.get<ApplicationModel>();
    EXPECT_EQ(model->currentUser->uid, "2001");
    const Json startup = server.game().locked([](devserver::GameServer& g) { return g.faults().lastRequest("userStartup"); });
    EXPECT_EQ(startup.value("mode", ""), "facebook");
    EXPECT_EQ(startup.value("name", ""), "Ann Lee");
    EXPECT_TRUE(fb->checkLoggedInFacebook());
    vt::keepForReview(vt::renderScene(*stage, stage->stageWidth(), stage->stageHeight()), "web_root_lobby");

    stage->removeChild(root);
    PopupManager::reset();
    vp::installHostPage(nullptr);
    GameSettings::set(saved);
    vp::ClipLibrary::instance().clear();
}
