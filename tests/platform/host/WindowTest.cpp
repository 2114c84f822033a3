// The SDL window host on the dummy video driver: a display that is missing, a
// window closed from outside, the full-screen switch.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/core/Scheduler.h"
#include "platform/display/Sprite.h"
#include "platform/host/Run.h"

using namespace vp;

namespace {

// SDL hands out window ids from 1 and treats 0 as invalid, so probing 1 to 63 finds the first live
// window. The scripts need this because the host passes them a Stage and no window handle.
SDL_Window* theWindow() {
    for (std::uint32_t id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

// Posts the event SDL itself sends when a window manager asks for a close. It merely joins SDL's
// queue, so the calling script finishes before the host can react to it.
void pushClose(SDL_Window* w) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(w);
    SDL_PushEvent(&e);
}

// Runs the window host for at most 10 s with `script` called 0.1 s in; returns the
// exit code and the wall time taken.
std::pair<int, double> runWindow(std::function<void(Stage&)> script, std::shared_ptr<Sprite>* rootOut = nullptr) {
    HostOptions options;
    options.seconds = 10;
    const auto start = std::chrono::steady_clock::now();
    // Lives across the whole runHost call, because the builder that schedules the script has long
    // returned when the delayed call fires.
    TaskScope tasks;
    const int code = runHost(
        options,
        [&](Stage& stage) {
            auto root = std::make_shared<Sprite>();
            if (rootOut) *rootOut = root;
            // Capturing by reference holds up here: runHost blocks, so `script` stays in this
            // frame until the run is over.
            tasks.callLater(0.1, [&stage, &script] { script(stage); });
            return root;
        },
        "Window test");
    return {code, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}

}  // namespace

TEST(WindowHost, WithoutADisplayItSaysSoAndFails) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = before ? before : "";
    ::setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    testing::internal::CaptureStderr();
    HostOptions options;
    options.seconds = 5;
    bool built = false;
    const int code = runHost(options, [&](Stage&) {
        built = true;
        return std::make_shared<Sprite>();
    });
    const std::string err = testing::internal::GetCapturedStderr();
    // Put back before the checks, since later tests in the process need the driver they were
    // started with. A variable that was unset is removed again rather than set to empty.
    if (before) ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else ::unsetenv("SDL_VIDEODRIVER");
    EXPECT_NE(code, 0);
    // The builder must not have been called: the failure comes before any content exists.
    EXPECT_FALSE(built);
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

TEST(WindowHost, AWindowClosedFromOutsideEndsTheRunCleanly) {
    std::shared_ptr<Sprite> root;
    std::string title;
    auto [code, seconds] = runWindow(
        [&](Stage&) {
            SDL_Window* w = theWindow();
            // A failed ASSERT leaves just this lambda. The run then lasts its full 10 s with an
            // empty title, and the checks below fail.
            ASSERT_TRUE(w);
            title = SDL_GetWindowTitle(w);
            pushClose(w);
        },
        &root);
    EXPECT_EQ(code, 0);
    // The close is pushed about 0.1 s in and the time limit is 10 s, so 5 s clearly separates the
    // two endings.
    EXPECT_LT(seconds, 5) << "the close ends the run, not --seconds";
    EXPECT_EQ(title, "Window test");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->stage(), nullptr) << "the document root leaves the stage";
}

TEST(WindowHost, TheStagesDisplayStateSwitchesTheWindowsFullScreen) {
    std::vector<std::string> states;
    std::vector<bool> windowFull;
    auto [code, seconds] = runWindow([&](Stage& stage) {
        SDL_Window* w = theWindow();
        ASSERT_TRUE(w);
        auto note = [&] {
            states.push_back(stage.displayState());
            // SDL_WINDOW_FULLSCREEN_DESKTOP spans more than one bit and includes the plain
            // full-screen bit, so the masked value is compared with the whole constant instead of
            // with zero.
            windowFull.push_back((SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP);
        };
        note();
        stage.setDisplayState(Stage::FULL_SCREEN);
        note();
        stage.setDisplayState(Stage::NORMAL);
        note();
        pushClose(w);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(states, (std::vector<std::string>{"normal", "fullScreen", "normal"}));
    EXPECT_EQ(windowFull, (std::vector<bool>{false, true, false}));
}

// A Stage built on its own has no window to switch, so the request is dropped and the reported
// state stays truthful.
TEST(WindowHost, WithoutAWindowTheDisplayStateStays) {
    Stage stage;
    stage.setDisplayState(Stage::FULL_SCREEN);
    EXPECT_EQ(stage.displayState(), "normal");
}
