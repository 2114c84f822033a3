// The device build's own document root, started against the stand-in game server:
// the guest reaches the lobby's layers and a slot opens under the preloader.
#include <gtest/gtest.h>

#include <filesystem>

#include "events/ModelEvent.h"
#include "events/ServerEvent.h"
#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/slotgames/SlotGame.h"
#include "platform/display/Stage.h"
#include "platform/io/KeyValueStore.h"
#include "platform/io/Settings.h"
#include "platform/mvc/Context.h"
#include "services/ServerDataService.h"
#include "support/game/DeviceFlow.h"
#include "view/ApplicationView.h"
#include "view/slots/SlotPreloader.h"

using namespace velmar;
namespace fs = std::filesystem;

namespace {

struct RealStartTest : vt::DeviceFlow {
    void SetUp() override {
        if (!hasArt()) GTEST_SKIP() << "no generated art";
        makeFolders("real-start");
        startRoot(servingArt());  // the package's offline seed is copied into the empty cache
    }
};

}  // namespace

TEST_F(RealStartTest, GuestReachesTheLobbyLayersAndOpensASlot) {
    ASSERT_TRUE(pump([&] { return view->inited(); }, 10));
    ASSERT_FALSE(model->slotGames.empty());
    ASSERT_TRUE(pump([&] { return answered.size() >= 5; }, 10));
    EXPECT_EQ(answered, (std::vector<std::string>{"userStartup", "slotMenu", "friendsInfo", "questInfo", "startSession"}));
    // The session answer reached the analytics tracker.
    EXPECT_TRUE(vp::KeyValueStore::open("sessionStartedDate")->has("startTime"));
    saveStage("real_start_lobby");

    // The seeded slots open from the cache.
    EXPECT_TRUE(fs::exists(vp::Settings::current().cacheDir / "slots"));
    auto slot = model->slotGames.front();
    SlotEvent selected(SlotEvent::SLOT_GAME_SELECTED, EventData(slot));
    root->context()->bus().dispatchEvent(selected);
    ASSERT_TRUE(view->slotPreloader());
    loop.frames(2);
    saveStage("real_start_preloader");
    auto shown = [&] { return view->modulesContainer()->numChildren() == 1; };
    ASSERT_TRUE(pump(shown, 10));
    auto module = std::dynamic_pointer_cast<SlotGame>(view->modulesContainer()->getChildAt(0));
    ASSERT_TRUE(module);
    EXPECT_EQ(module->type(), slot->slotName.value_or(""));
    EXPECT_TRUE(model->slotAssetsGroup());
    EXPECT_TRUE(model->bgAssetsGroup);
    EXPECT_FALSE(view->slotPreloader());
}
