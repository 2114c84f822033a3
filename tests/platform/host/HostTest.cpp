/*
 * Checks the command-line parser and the headless host that runs a stage without a window. The
 * parser either returns options or fills an error text, and an application can add options with
 * handlers of their own. The host tests resize the window, launch a root, send clicks and keys,
 * and read rendered pixels, observing the results through stage listeners and counters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayEvents.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Sprite.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/HostOptions.h"
#include "support/Golden.h"

using namespace vp;

namespace {
// Builds an argv as main would receive it, with the program name first. The const_cast only
// satisfies the char** signature, and the argument strings must outlive the call.
std::optional<HostOptions> parse(std::vector<const char*> args, std::string& error,
                                 const std::vector<AppOption>& own = {}) {
    std::vector<char*> argv{const_cast<char*>("app")};
    for (auto* a : args) argv.push_back(const_cast<char*>(a));
    return HostOptions::parse(int(argv.size()), argv.data(), error, own);
}
}  // namespace

TEST(HostOptions, ParsesTheCommandLine) {
    struct Case {
        std::vector<const char*> args;
        bool headless;
        double seconds;
        const char* screenshot;
        int width, height;
    };
    // The first case fixes the defaults: windowed, zero seconds, no screenshot and a size of
    // 1024x768.
    const Case cases[] = {
        {{}, false, 0, "", 1024, 768},
        {{"--headless", "--seconds", "2", "--screenshot", "out.png"}, true, 2, "out.png", 1024, 768},
        {{"--seconds", "1.5", "--size", "800x600"}, false, 1.5, "", 800, 600},
    };
    for (const auto& c : cases) {
        std::string error;
        auto o = parse(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->headless, c.headless);
        EXPECT_EQ(o->seconds, c.seconds);
        EXPECT_EQ(o->screenshot, c.screenshot);
        EXPECT_EQ(o->width, c.width);
        EXPECT_EQ(o->height, c.height);
        EXPECT_FALSE(o->help);
    }
    std::string error;
    EXPECT_TRUE(parse({"--help"}, error)->help);
    EXPECT_TRUE(parse({"-h", "--headless"}, error)->help);
}

TEST(HostOptions, ABadCommandLineNamesTheOptionAndTheValue) {
    std::string demo;
    // An application option's handler returns an empty string to accept the value, or the reason
    // for refusing it, which the parser puts into its error. A refused value leaves the captured
    // variable untouched.
    const std::vector<AppOption> own = {{"--demo", "NAME", "a demo", [&](const std::string& v) -> std::string {
                                             if (v != "ok") return "expected ok";
                                             demo = v;
                                             return "";
                                         }}};
    // Each case pairs the arguments with pieces the error must contain. A well-formed value can
    // still be refused, as with a size of 10x10 or -1 seconds, and trailing characters make a
    // value bad, as in 2x and 800x600x.
    const std::pair<std::vector<const char*>, std::vector<std::string>> cases[] = {
        {{"--seconds"}, {"--seconds", "needs a value"}},
        {{"--seconds", "-1"}, {"--seconds", "'-1'"}},
        {{"--seconds", "2x"}, {"--seconds", "'2x'"}},
        {{"--seconds", ""}, {"--seconds", "''"}},
        {{"--size", "10x10"}, {"--size", "'10x10'"}},
        {{"--size", "800x600x"}, {"--size", "'800x600x'"}},
        {{"--screenshot"}, {"--screenshot", "needs a value"}},
        {{"--fullscreen"}, {"unknown option", "'--fullscreen'"}},
        {{"--demo", "bad"}, {"--demo", "'bad'", "expected ok"}},
        {{"--demo"}, {"--demo", "needs a value"}},
    };
    for (const auto& [args, words] : cases) {
        std::string error;
        EXPECT_FALSE(parse(args, error, own)) << args[0];
        for (const auto& w : words) EXPECT_NE(error.find(w), std::string::npos) << error;
    }
    std::string error;
    ASSERT_TRUE(parse({"--demo", "ok"}, error, own));
    EXPECT_EQ(demo, "ok");
}

TEST(HostOptions, UsageListsEveryOptionWithItsValue) {
    // The handler may be null here because building the usage text only needs the option's name,
    // value form and description.
    const std::string usage =
        HostOptions::usage("app", {{"--demo", "splash|slot[:NAME]", "show a demo scene", nullptr}});
    for (const char* w : {"usage: app", "--help", "--headless", "--seconds N", "--screenshot FILE.png",
                          "--size WIDTHxHEIGHT", "--demo splash|slot[:NAME]", "show a demo scene"})
        EXPECT_NE(usage.find(w), std::string::npos) << w << "\n" << usage;
}

TEST(HeadlessHostStage, ScaleModesResizeAndActivation) {
    HeadlessHost host(2048, 768);
    Stage& stage = host.stage();
    std::vector<std::string> log;
    ConnectionBag bag;
    // The event name is captured by value because the loop variable is gone by the time an event
    // fires.
    for (const char* t : {DisplayEvents::RESIZE, DisplayEvents::ACTIVATE, DisplayEvents::DEACTIVATE})
        bag += stage.addEventListener(t, [&log, t](Event&) { log.push_back(t); });
    // Uniform fit: authored size, scaled to the window's height and centred.
    EXPECT_EQ(stage.stageWidth(), 1024);
    // At scale 1 the 1024-wide stage leaves 1024 of the window's 2048 pixels free, 512 on each
    // side, so window x 512 is stage x 0.
    EXPECT_EQ(stage.windowToStage({512, 0}), (Point{0, 0}));
    host.resizeWindow(512, 768);
    // A 512-wide window halves the scale of the 1024-wide stage: 256 / 0.5 = 512 and 384 / 0.5 =
    // 768, with no margin at the left or top.
    EXPECT_EQ(stage.windowToStage({256, 384}), (Point{512, 768}));
    EXPECT_EQ(stage.stageHeight(), 768);
    // Without scaling the stage takes the window's own size and the two coordinate systems
    // coincide.
    stage.setScaleMode(Stage::ScaleMode::NoScale);
    EXPECT_EQ(stage.stageWidth(), 512);
    EXPECT_EQ(stage.windowToStage({256, 384}), (Point{256, 384}));
    // No event follows, since the stage is already inactive; only a change of state is reported,
    // so the repeated activation adds nothing either.
    stage.setActive(false);
    stage.setActive(true);
    stage.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"resize", "resize", "activate"})) << "inactive until launched";
    stage.setActive(false);
    stage.setActive(false);
    stage.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"resize", "resize", "activate", "deactivate", "activate"}));
    EXPECT_EQ(stage.userIdleThreshold(), 300);
    stage.setUserIdleThreshold(600);
    EXPECT_EQ(stage.userIdleThreshold(), 600);
}

TEST(HeadlessHostStage, TheLaunchActivationReachesTheRootOnTheStage) {
    HeadlessHost host;
    std::vector<std::string> heard;
    ConnectionBag bag;
    // Launch runs in a fixed order: the callback makes the root, the root is put on the stage, and
    // then the stage becomes active. Activating any earlier would miss the listener that the root
    // adds on arrival.
    auto root = host.launch([&](Stage& stage) {
        // The listener captures a raw pointer, because a shared one stored in the sprite's own
        // listener would keep the sprite alive through itself.
        auto r = std::make_shared<Sprite>();
        // As a document root does: it listens once it is on the stage, which happens after it is made.
        bag += r->addEventListener(DisplayEvents::ADDED_TO_STAGE, [&, raw = r.get()](Event&) {
            bag += raw->stage()->addEventListener(DisplayEvents::ACTIVATE, [&](Event&) { heard.push_back("activate"); });
        });
        EXPECT_FALSE(stage.active()) << "not before the root is made";
        return r;
    });
    ASSERT_TRUE(root);
    EXPECT_EQ(root->parent(), &host.stage());
    EXPECT_TRUE(host.stage().active());
    EXPECT_EQ(heard, std::vector<std::string>{"activate"}) << "once, and heard by the root";
}

TEST(HeadlessHostStage, SyntheticInputReachesTheStageAndTheBackKeyLeaves) {
    HeadlessHost host;
    auto button = host.stage().add(std::make_shared<Sprite>());
    // The drawn square covers 100 to 150 on both axes and is what makes the sprite hittable: the
    // click at 120 lands on it, the one at 300 misses.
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
    // Pixels are read as alpha, red, green, blue: the fill is opaque red, and the untouched
    // background opaque black.
    EXPECT_EQ(frame.at(120, 120), 0xFFFF0000u);
    EXPECT_EQ(frame.at(10, 10), 0xFF000000u);
}
