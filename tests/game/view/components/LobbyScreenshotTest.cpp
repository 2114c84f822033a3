// Headless pictures of the guest's lobby from the device build's composition root
// against the stand-in server, at 1024 x 768, on a wide, a tall and a very wide
// and short window (whose top panel, stretched to its width, covers it whole),
// compared with the kept golden images.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/display/image/ImageBase.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Context.h"
#include "platform/render/PngFile.h"
#include "services/ServerDataService.h"
#include "support/Golden.h"
#include "support/game/DeviceFlow.h"
#include "view/ApplicationView.h"
#include "view/components/Lobby.h"
#include "view/slots/elements/SlotIcon.h"
#include "view/slots/elements/SlotSelector.h"

using namespace velmar;
namespace fs = std::filesystem;

namespace {

struct LobbyScreenshotTest : vt::DeviceFlow {
    void SetUp() override {
        if (!hasArt()) GTEST_SKIP() << "no generated art";
        makeFolders("lobby-shots");
        auto o = servingArt();
        useServerClock(o);
        stage->setStageSize(1024, 768);
        startRoot(o);
    }
    void TearDown() override {
        DeviceFlow::TearDown();
        ImageBase::resetHttp();
    }
};

}  // namespace

TEST_F(LobbyScreenshotTest, TheGuestsLobbyAtThreeWindowSizes) {
    ASSERT_TRUE(pump([&] { return answered.size() >= 5; }, 10));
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
    for (const Size& size : {Size{1024, 768, "lobby_1024x768"}, Size{1600, 900, "lobby_wide_1600x900"}, Size{768, 1024, "lobby_tall_768x1024"},
                            Size{4096, 200, "lobby_short_4096x200"}}) {
        SCOPED_TRACE(size.name);
        stage->setStageSize(size.w, size.h);
        loop.advance(0.5);
        const vp::Image frame = vt::renderScene(*stage, size.w, size.h);
        vt::keepForReview(frame, size.name);
        EXPECT_TRUE(vt::matchesGolden(frame, size.name, 8));
    }
}
