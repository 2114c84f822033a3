// Headless pictures of the guest's lobby from the device build's composition root
// against the stand-in server, at 1024 x 768, on a wide and on a tall window,
// compared with the kept golden images.
#include <gtest/gtest.h>

#include <filesystem>

#include "DevServer.h"
#include "VelmarSlotsAndroidPlay.h"
#include "events/ServerEvent.h"
#include "framework/display/image/ImageBase.h"
#include "framework/managers/PopupManager.h"
#include "platform/display/Stage.h"
#include "platform/io/Settings.h"
#include "utils/GameSettings.h"
#include "platform/movie/ClipLibrary.h"
#include "platform/mvc/Context.h"
#include "platform/render/PngFile.h"
#include "services/ServerDataService.h"
#include "support/Golden.h"
#include "support/NetPump.h"
#include "support/ScratchFolder.h"
#include "velmar/BuildSettings.h"
#include "view/ApplicationView.h"
#include "view/components/Lobby.h"
#include "view/slots/elements/SlotIcon.h"
#include "view/slots/elements/SlotSelector.h"

using namespace velmar;
namespace fs = std::filesystem;

TEST(LobbyScreenshotTest, TheGuestsLobbyAtThreeWindowSizes) {
    const fs::path package = build::kBuildPackageDir;
    if (!fs::exists(package / "library.vsm")) GTEST_SKIP() << "no generated art";
    vp::ManualLoop loop{1'767'000'000'000LL};
    vt::ScratchFolder scratch{"lobby-shots"};
    vt::ScopedDeviceFolders device(scratch.path());
    const vp::Settings saved = vp::Settings::current();
    devserver::DevServerOptions o;
    o.assetRoot = package.parent_path() / "assets";
    o.game.clock = [] { return std::int64_t{1'767'000'000'000LL}; };
    devserver::DevServer server(o);
    ASSERT_EQ(server.start(), std::nullopt);
    auto s = vp::Settings::current();
    auto game = velmar::GameSettings::current();
    game.gameHost = game.assetHost = server.hostPort();
    velmar::GameSettings::set(game);
    s.caFile = server.caFile().string();
    s.packageDir = package;
    vp::Settings::set(s);
    ASSERT_EQ(vp::ClipLibrary::instance().loadFile(package / "library.vsm"), "");

    auto stage = std::make_shared<vp::Stage>();
    stage->setStageSize(1024, 768);
    auto root = VelmarSlotsAndroidPlay::create(*stage);
    auto data = root->context()->injector().get<ServerDataService>();
    std::shared_ptr<ApplicationView> view;
    for (auto& child : root->children())
        if (auto v = std::dynamic_pointer_cast<ApplicationView>(child)) view = v;
    ASSERT_TRUE(view);
    int answers = 0;
    vp::ScopedConnection c = root->context()->bus().addEventListener(ServerEvent::RESPONSE, [&](vp::Event&) { ++answers; });
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return answers >= 5; }, 10));
    // The three tiles in the window show their pictures (a fade-in of 0.5 s).
    auto& tiles = view->lobby()->slotSelector()->items();
    ASSERT_GE(tiles.size(), 3u);
    auto pictured = [&] {
        for (int i = 0; i < 3; ++i)
            if (!tiles[static_cast<std::size_t>(i)]->picture()->content()) return false;
        return true;
    };
    ASSERT_TRUE(vt::pumpUntil(loop, ImageBase::http(), pictured, 10));
    loop.advance(1);

    struct Size { int w, h; const char* name; };
    for (const Size& size : {Size{1024, 768, "lobby_1024x768"}, Size{1600, 900, "lobby_wide_1600x900"}, Size{768, 1024, "lobby_tall_768x1024"}}) {
        SCOPED_TRACE(size.name);
        stage->setStageSize(size.w, size.h);
        loop.advance(0.5);
        const vp::Image frame = vt::renderScene(*stage, size.w, size.h);
        fs::create_directories(VELMAR_TEST_OUTPUT_DIR);
        vp::writePng(frame, (fs::path(VELMAR_TEST_OUTPUT_DIR) / (std::string(size.name) + ".png")).string());
        EXPECT_TRUE(vt::matchesGolden(frame, size.name, 8));
    }

    stage->removeChild(root);
    root.reset();
    PopupManager::reset();
    ImageBase::resetHttp();
    vp::ClipLibrary::instance().clear();
    vp::Settings::set(saved);
    velmar::GameSettings::reload();
}
