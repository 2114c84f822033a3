// The "--demo slot" scene: the slot module's own screen from the generated movies,
// playing by itself on locally drawn results.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "demo/SlotDemo.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/slotgames/SlotGame.h"
#include "modules/slotgames/SlotGameContext.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/movie/ClipLibrary.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "support/Golden.h"

using namespace velmar;
namespace fs = std::filesystem;

namespace {
// Searches by type, depth first, and returns the first SlotGame found. A null object passes the
// cast as null, gets no container and so ends in null.
std::shared_ptr<SlotGame> findModule(const vp::DisplayObjectPtr& from) {
    if (auto m = std::dynamic_pointer_cast<SlotGame>(from)) return m;
    if (auto* c = from ? from->asContainer() : nullptr)
        for (const auto& child : c->children())
            if (auto m = findModule(child)) return m;
    return nullptr;
}
}  // namespace

TEST(SlotDemo, PlaysTheSlotModuleOnLocalResults) {
    vp::ManualLoop loop;
    const fs::path build = fs::path(VELMAR_TEST_OUTPUT_DIR).parent_path();
    if (!fs::exists(build / "package" / "library.vsm")) GTEST_SKIP() << "no generated art";
    ASSERT_EQ(vp::ClipLibrary::instance().loadFile(build / "package" / "library.vsm"), "");
    auto stage = std::make_shared<vp::Stage>();
    auto scene = buildSlotDemo(*stage, build / "package", build / "assets", "slotfruit");
    stage->addChild(scene);
    auto module = findModule(scene);
    ASSERT_TRUE(module && module->moduleContext());
    int answers = 0;
    // The scoped connection removes the listener when the test ends, before the counter it refers
    // to goes out of scope.
    vp::ScopedConnection c = module->moduleContext()->moduleBus().addEventListener(
        SlotEvent::SPIN_RESULT, [&](vp::Event&) { ++answers; });
    loop.advance(3);
    EXPECT_GE(answers, 1);  // spun by itself, answered without a server

    vp::Image frame(1024, 768, false, 0xFF000000u);
    vp::Renderer::renderFrame(frame, *stage);
    EXPECT_TRUE(vt::keepForReview(frame, "slot_demo"));
    std::set<std::uint32_t> colours;
    // Keeps the upper four bits of red, green and blue and drops alpha, so 0x336699 becomes
    // 0x306090. Slight shading differences merge, leaving at most 4096 values; a blank frame would
    // give a single one.
    for (auto p : frame.pixels) colours.insert(p & 0xF0F0F0);
    EXPECT_GT(colours.size(), 300u);
    stage->removeChild(scene);
    // The scene is let go before the clip library it was built from is cleared.
    scene.reset();
    vp::ClipLibrary::instance().clear();
}

TEST(SlotDemo, DemoOptionIsTakenOutOfTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        std::string slot;
        std::vector<std::string> left;
    };
    // A plain "slot" picks slotfruit, and text after the colon names another slot. The name
    // "../etc" yields no slot, yet both arguments are still removed. "lobby" is not a slot demo,
    // so its arguments stay for others to read.
    const Case cases[] = {
        {{"velmar-slots", "--headless", "--demo", "slot", "--screenshot", "a.png"}, "slotfruit", {"velmar-slots", "--headless", "--screenshot", "a.png"}},
        {{"velmar-slots", "--demo", "slot:slotpirates"}, "slotpirates", {"velmar-slots"}},
        {{"velmar-slots", "--demo", "slot:../etc"}, "", {"velmar-slots"}},
        {{"velmar-slots", "--demo", "lobby"}, "", {"velmar-slots", "--demo", "lobby"}},
        {{"velmar-slots", "--headless"}, "", {"velmar-slots", "--headless"}},
    };
    for (const auto& c : cases) {
        // A writable copy of the arguments. argv points into these strings, so store must not
        // change size while argv is in use.
        std::vector<std::string> store = c.args;
        std::vector<char*> argv;
        for (auto& s : store) argv.push_back(s.data());
        // Ends the list with a null pointer, as main's argv does; argc doesn't count it.
        argv.push_back(nullptr);
        int argc = int(store.size());
        EXPECT_EQ(takeDemoOption(argc, argv.data()), c.slot);
        // The call has lowered argc and closed the gap in argv: in the first case 6 arguments
        // become 4.
        std::vector<std::string> left(argv.begin(), argv.begin() + argc);
        EXPECT_EQ(left, c.left);
    }
}
