/*
 * Tests the demo scene as a picture and the command line option that asks for it. The first test
 * builds the scene from the generated art, draws one frame and judges it by loose pixel
 * statistics, so details of the art may change without breaking it. It needs the package and
 * assets folders beside the test output, so the art must be generated first. The second runs a
 * table of command lines through the option parser and compares both the slot returned and the
 * arguments left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/movie/SlotDemo.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"

namespace fs = std::filesystem;

// The demo scene renders as a lit, colourful slot machine (the picture is kept in
// the test output for review).
TEST(SlotDemo, RendersTheGeneratedSlotMachine) {
    vp::ManualLoop loop;
    fs::path build = fs::path(VELMAR_TEST_OUTPUT_DIR).parent_path();
    auto scene = vp::buildSlotDemo(build / "package", build / "assets", "slotfruit");
    ASSERT_EQ(scene->numChildren(), 3);  // backdrop, slot view, top panel
    vp::Image frame(1024, 768, false, 0xFF000000u);
    vp::Renderer::renderFrame(frame, *scene);
    fs::create_directories(VELMAR_TEST_OUTPUT_DIR);
    EXPECT_TRUE(vp::writePng(frame, (fs::path(VELMAR_TEST_OUTPUT_DIR) / "slot_demo.png").string()));
    std::set<std::uint32_t> colours;
    std::size_t dark = 0;
    for (auto p : frame.pixels) {
        // Keeps the top four bits of each channel, so near shades count once: 0x123456 and
        // 0x1F3A50 both become 0x103050.
        colours.insert(p & 0xF0F0F0);
        if ((p & 0xFFFFFF) < 0x101010) ++dark;
    }
    EXPECT_GT(colours.size(), 300u);
    EXPECT_LT(dark, frame.pixels.size() / 4);
    // Reel windows are light: the middle of reel 3's top cell is not the backdrop.
    std::uint32_t reel = frame.at(80 + 349 + 7 + 5, 152 + 7 + 100);
    // The pixel is at (441, 259). White would sum to 765, so the limit asks for somewhat more than
    // half brightness.
    EXPECT_GT(((reel >> 16) & 255) + ((reel >> 8) & 255) + (reel & 255), 400u);
}

TEST(SlotDemo, DemoOptionIsTakenOutOfTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        std::string slot;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {{"velmar-slots", "--headless", "--demo", "slot", "--screenshot", "a.png"}, "slotfruit", {"velmar-slots", "--headless", "--screenshot", "a.png"}},
        {{"velmar-slots", "--demo", "slot:slotpirates"}, "slotpirates", {"velmar-slots"}},
        {{"velmar-slots", "--demo", "slot:../etc"}, "", {"velmar-slots"}},
        {{"velmar-slots", "--demo", "lobby"}, "", {"velmar-slots", "--demo", "lobby"}},
        {{"velmar-slots", "--headless"}, "", {"velmar-slots", "--headless"}},
    };
    for (const auto& c : cases) {
        // The argv pointers point into these strings, so the copy must outlive the call and must
        // not grow.
        std::vector<std::string> store = c.args;
        std::vector<char*> argv;
        for (auto& s : store) argv.push_back(s.data());
        argv.push_back(nullptr);
        int argc = int(store.size());
        EXPECT_EQ(vp::takeDemoOption(argc, argv.data()), c.slot);
        // argc is lowered by the call, and the first argc pointers are what remains. A refused
        // slot name is still taken out, while "lobby" stays with its option.
        std::vector<std::string> left(argv.begin(), argv.begin() + argc);
        EXPECT_EQ(left, c.left);
    }
}
