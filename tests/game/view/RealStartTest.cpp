// The device build's own document root, started against the stand-in game server:
// the guest reaches the lobby's layers and a slot opens under the preloader.
#include <gtest/gtest.h>

#include <filesystem>

#include "DevServer.h"
#include "VelmarSlotsAndroidPlay.h"
#include "events/ModelEvent.h"
#include "events/ServerEvent.h"
#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/slotgames/SlotGame.h"
#include "platform/display/Stage.h"
#include "platform/io/KeyValueStore.h"
#include "platform/io/Settings.h"
#include "utils/GameSettings.h"
#include "platform/movie/ClipLibrary.h"
#include "platform/mvc/Context.h"
#include "platform/render/PngFile.h"
#include "services/ServerDataService.h"
#include "support/Golden.h"
#include "support/NetPump.h"
#include "support/ScratchFolder.h"
#include "support/game/StandInGame.h"
#include "velmar/BuildSettings.h"
#include "view/ApplicationView.h"
#include "view/slots/SlotPreloader.h"

using namespace velmar;
namespace fs = std::filesystem;

TEST(RealStartTest, GuestReachesTheLobbyLayersAndOpensASlot) {
    const fs::path package = build::kBuildPackageDir;
    if (!fs::exists(package / "library.vsm")) GTEST_SKIP() << "no generated art";
    vp::ManualLoop loop{1'767'000'000'000LL};
    vt::ScratchFolder scratch{"real-start"};
    vt::ScopedDeviceFolders device(scratch.path());
    devserver::DevServerOptions o;
    o.assetRoot = package.parent_path() / "assets";
    devserver::DevServer server(o);
    ASSERT_EQ(server.start(), std::nullopt);
    vt::pointGameAt(server, package);  // the package's offline seed is copied into the empty cache
    ASSERT_EQ(vp::ClipLibrary::instance().loadFile(package / "library.vsm"), "");

    auto stage = std::make_shared<vp::Stage>();
    auto root = VelmarSlotsAndroidPlay::create(*stage);
    auto& injector = root->context()->injector();
    auto data = injector.get<ServerDataService>();
    auto model = injector.get<ApplicationModel>();
    std::vector<std::string> answered;  // requests arrive before this point; answers after it, in order
    vp::ScopedConnection answers = root->context()->bus().addEventListener(
        ServerEvent::RESPONSE, [&](vp::Event& e) { answered.push_back(static_cast<ServerEvent&>(e).serverMethod); });
    std::shared_ptr<ApplicationView> view;
    for (auto& child : root->children())
        if (auto v = std::dynamic_pointer_cast<ApplicationView>(child)) view = v;
    ASSERT_TRUE(view);
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return view->inited(); }, 10));
    ASSERT_FALSE(model->slotGames.empty());
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), [&] { return answered.size() >= 5; }, 10));
    EXPECT_EQ(answered, (std::vector<std::string>{"userStartup", "slotMenu", "friendsInfo", "questInfo", "startSession"}));
    // The session answer reached the analytics tracker.
    EXPECT_TRUE(vp::KeyValueStore::open("sessionStartedDate")->has("startTime"));
    fs::create_directories(VELMAR_TEST_OUTPUT_DIR);
    vp::writePng(vt::renderScene(*stage, stage->stageWidth(), stage->stageHeight()),
                 (fs::path(VELMAR_TEST_OUTPUT_DIR) / "real_start_lobby.png").string());

    // The seeded slots open from the cache.
    EXPECT_TRUE(fs::exists(vp::Settings::current().cacheDir / "slots"));
    auto slot = model->slotGames.front();
    SlotEvent selected(SlotEvent::SLOT_GAME_SELECTED, EventData(slot));
    root->context()->bus().dispatchEvent(selected);
    ASSERT_TRUE(view->slotPreloader());
    loop.frames(2);
    vp::writePng(vt::renderScene(*stage, stage->stageWidth(), stage->stageHeight()),
                 (fs::path(VELMAR_TEST_OUTPUT_DIR) / "real_start_preloader.png").string());
    auto shown = [&] { return view->modulesContainer()->numChildren() == 1; };
    ASSERT_TRUE(vt::pumpUntil(loop, data->http(), shown, 10));
    auto module = std::dynamic_pointer_cast<SlotGame>(view->modulesContainer()->getChildAt(0));
    ASSERT_TRUE(module);
    EXPECT_EQ(module->type(), slot->slotName.value_or(""));
    EXPECT_TRUE(model->slotAssetsGroup());
    EXPECT_TRUE(model->bgAssetsGroup);
    EXPECT_FALSE(view->slotPreloader());

    stage->removeChild(root);
    vp::ClipLibrary::instance().clear();
}
