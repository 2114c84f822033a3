#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/DisplayEvents.h"
#include "platform/display/InputEvents.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/HostOptions.h"
#include "platform/host/Splash.h"
#include "support/Golden.h"

using namespace vp;

TEST(HostOptions, ParsesTheCommandLine) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        bool headless;
        double seconds;
        const char* screenshot;
    };
    const std::vector<Case> cases = {
        {{}, true, false, 0, ""},
        {{"--headless", "--seconds", "2", "--screenshot", "out.png"}, true, true, 2, "out.png"},
        {{"--seconds", "1.5"}, true, false, 1.5, ""},
        {{"--seconds"}, false, false, 0, ""},
        {{"--seconds", "-1"}, false, false, 0, ""},
        {{"--seconds", "2x"}, false, false, 0, ""},
        {{"--size", "10x10"}, false, false, 0, ""},
        {{"--fullscreen"}, false, false, 0, ""},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv{const_cast<char*>("velmar-slots")};
        for (auto* a : c.args) argv.push_back(const_cast<char*>(a));
        std::string error;
        auto o = HostOptions::parse(int(argv.size()), argv.data(), error);
        ASSERT_EQ(o.has_value(), c.ok) << (c.args.empty() ? "" : c.args[0]) << " " << error;
        if (!o) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(o->headless, c.headless);
        EXPECT_EQ(o->seconds, c.seconds);
        EXPECT_EQ(o->screenshot, c.screenshot);
    }
}

TEST(HeadlessHostStage, ScaleModesResizeAndActivation) {
    HeadlessHost host(2048, 768);
    Stage& stage = host.stage();
    std::vector<std::string> log;
    ConnectionBag bag;
    for (const char* t : {DisplayEvents::RESIZE, DisplayEvents::ACTIVATE, DisplayEvents::DEACTIVATE})
        bag += stage.addEventListener(t, [&log, t](Event&) { log.push_back(t); });
    // Uniform fit: authored size, scaled to the window's height and centred.
    EXPECT_EQ(stage.stageWidth(), 1024);
    EXPECT_EQ(stage.windowToStage({512, 0}), (Point{0, 0}));
    host.resizeWindow(512, 768);
    EXPECT_EQ(stage.windowToStage({256, 384}), (Point{512, 768}));
    EXPECT_EQ(stage.stageHeight(), 768);
    stage.setScaleMode(Stage::ScaleMode::NoScale);
    EXPECT_EQ(stage.stageWidth(), 512);
    EXPECT_EQ(stage.windowToStage({256, 384}), (Point{256, 384}));
    stage.setActive(false);
    stage.setActive(false);
    stage.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"resize", "resize", "deactivate", "activate"}));
    EXPECT_EQ(stage.userIdleThreshold(), 300);
    stage.setUserIdleThreshold(600);
    EXPECT_EQ(stage.userIdleThreshold(), 600);
}

TEST(HeadlessHostStage, SyntheticInputReachesTheStageAndTheBackKeyLeaves) {
    HeadlessHost host;
    auto button = host.stage().add(std::make_shared<Sprite>());
    button->graphics().beginFill(0xFF0000);
    button->graphics().drawRect(100, 100, 50, 50);
    int clicks = 0;
    ScopedConnection c = button->addEventListener(PointerEvent::CLICK, [&](Event&) { ++clicks; });
    host.click(120, 120);
    host.click(300, 300);
    EXPECT_EQ(clicks, 1);
    host.key(KeyEvent::BACK);
    EXPECT_EQ(host.leaveRequests(), 1);
    const Image& frame = host.render();
    EXPECT_EQ(frame.at(120, 120), 0xFFFF0000u);
    EXPECT_EQ(frame.at(10, 10), 0xFF000000u);
}

TEST(HeadlessHostStage, SplashScreen) {
    HeadlessHost host;
    host.stage().addChild(makeSplashScene(host.stage()));
    host.loop().frames(3);
    EXPECT_TRUE(vt::matchesGolden(host.render(), "splash"));
}
