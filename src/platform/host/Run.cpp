/*
 * Runs the application's stage, in an SDL window or without one, from the command line to the exit
 * code. A single loop feeds window events to the stage and the input router, ticks the scheduler,
 * renders and presents what changed, then sleeps until the next frame, due call or network answer.
 * Quitting goes through one flag, set by window events, the leave-game handler or a root that
 * fails to build. The stage lives in an inner block so that it is released before the window is
 * closed and the previous scheduler is put back.
 */
#include "platform/host/Run.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Memory.h"
#include "platform/core/Scheduler.h"
#include "platform/display/InputEvents.h"
#include "platform/display/InputRouter.h"
#include "platform/net/HttpClient.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/PngFile.h"

namespace vp {

namespace {

const Logger& log() {
    static const Logger l("Host");
    return l;
}

// Gives the key code passed to the input router, or 0 for a key that the event pump drops. The
// arrows and keypad Enter need their own cases because SDL numbers them far above the ASCII range.
int keyCodeFor(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyEvent::BACK;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return 13;
        case SDLK_LEFT: return 37;
        case SDLK_UP: return 38;
        case SDLK_RIGHT: return 39;
        case SDLK_DOWN: return 40;
        default: break;
    }
    // SDL names a letter key by its lower-case character whether or not shift is held, so 'a' (97)
    // becomes 65.
    if (k >= 'a' && k <= 'z') return int(k) - 'a' + 'A';
    if (k > 0 && k < 128) return int(k);
    return 0;
}

// The SDL side: a resizable window presenting frames through a streaming texture.
class Window {
public:
    // On failure, `error` says why for the player.
    bool open(int w, int h, const std::string& title, std::string& error) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display to show the game on (") + SDL_GetError() +
                    "); run it where a display is available, or with --headless";
            return false;
        }
        // Set as soon as SDL_Init succeeds, so that the destructor shuts video down even when a
        // later step here fails.
        videoStarted_ = true;
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) {
            error = std::string("cannot present to the window: ") + SDL_GetError();
            return false;
        }
        // SDL calls the watch as an event enters its queue, before the poll loop reads it. The
        // object's address is registered, so a Window must not be copied or moved once open; the
        // host keeps it behind a unique_ptr.
        SDL_AddEventWatch(&Window::watch, this);
        hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        return true;
    }
    ~Window() {
        // The watch goes first because it points at this object, then the texture before the
        // renderer that owns it, and the renderer before its window. The null tests let this also
        // clean up after an `open` that stopped halfway.
        SDL_DelEventWatch(&Window::watch, this);
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (hand_) SDL_FreeCursor(hand_);
        if (arrow_) SDL_FreeCursor(arrow_);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    std::uint32_t id() const { return SDL_GetWindowID(window_); }
    // The desktop's own full screen (no mode change); false when refused.
    bool setFullScreen(bool on) {
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            log().error("cannot {} full screen: {}", on ? "enter" : "leave", SDL_GetError());
            return false;
        }
        return true;
    }
    void size(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }
    void screen(int& w, int& h) const {
        SDL_DisplayMode m;
        // When the mode cannot be read, `w` and `h` keep the caller's values. A display index of
        // -1, SDL's error result, is raised to the first display.
        if (SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &m) == 0) w = m.w, h = m.h;
    }
    // Whether the window needs the whole frame again (uncovered, restored).
    bool exposed() const { return exposed_; }
    // Uploads the changed rectangles of the frame (all of it after an exposure) and presents.
    void present(const Image& frame, const std::vector<PixelRect>& changed) {
        bool whole = exposed_;
        if (!texture_ || texW_ != frame.width || texH_ != frame.height) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                         frame.height);
            texW_ = frame.width, texH_ = frame.height;
            // A new texture holds no picture yet, so the changed rectangles alone would leave the
            // rest of it undefined.
            whole = true;
        }
        // Returning before the flag is cleared keeps a pending exposure for the next attempt.
        if (!texture_) return;
        exposed_ = false;
        if (whole) {
            SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), frame.strideBytes());
        } else {
            for (const auto& r : changed) {
                const SDL_Rect sr{r.x, r.y, r.w, r.h};
                // The source starts at the rectangle's first pixel while the pitch stays that of
                // the whole frame: in a frame 1024 wide, a rectangle at (10, 2) starts at pixel 2
                // * 1024 + 10 = 2058. This counts on rows that are exactly `frame.width` pixels
                // apart.
                SDL_UpdateTexture(texture_, &sr, &frame.pixels[std::size_t(r.y) * frame.width + r.x], frame.strideBytes());
            }
        }
        // The whole texture is drawn even after a small update, because SDL does not keep the back
        // buffer's contents after a present. Without rectangles the copy stretches the frame over
        // the whole output.
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }
    void cursor(bool hand) {
        // Called on every windowed frame, so SDL is asked only when the shape changes.
        if (hand == handShown_) return;
        handShown_ = hand;
        SDL_SetCursor(hand ? hand_ : arrow_);
    }

private:
    static int watch(void* self, SDL_Event* e) {
        if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_EXPOSED)
            static_cast<Window*>(self)->exposed_ = true;
        return 0;
    }

    // Starts true so that the first frame is presented in full, even if the renderer reports no
    // changes.
    bool exposed_ = true;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    bool handShown_ = false;
    bool videoStarted_ = false;
    int texW_ = 0, texH_ = 0;
};

// Drains the whole SDL queue without waiting. Later events are still delivered after `quit` is
// set, since the flag is read by the caller's loop. Pointer positions are converted from window to
// stage coordinates as each event is handled, so a size change earlier in the queue already
// counts.
void pumpWindowEvents(Stage& stage, InputRouter& input, std::uint32_t windowId, bool& quit) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        auto toStage = [&](int x, int y) { return stage.windowToStage(Point{double(x), double(y)}); };
        switch (e.type) {
            case SDL_QUIT: quit = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != windowId) break;
                switch (e.window.event) {
                    // Closed or destroyed from outside: the game ends as if the player quit.
                    case SDL_WINDOWEVENT_CLOSE: quit = true; break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: stage.setWindowSize(e.window.data1, e.window.data2); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED: stage.setActive(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED: stage.setActive(false); break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.button != SDL_BUTTON_LEFT) break;
                const Point p = toStage(e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN) input.pointerDown(p.x, p.y);
                else input.pointerUp(p.x, p.y);
                break;
            }
            case SDL_MOUSEMOTION: {
                const Point p = toStage(e.motion.x, e.motion.y);
                input.pointerMove(p.x, p.y);
                break;
            }
            case SDL_MOUSEWHEEL: {
                int notches = e.wheel.y;
                // SDL reports a flipped wheel with the opposite sign; negating it gives the same
                // direction for both settings.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                const Point p = toStage(mx, my);
                // Each notch counts as 3, so two notches give 6. A purely horizontal movement has
                // y = 0 and sends nothing.
                if (notches) input.wheel(p.x, p.y, 3 * notches);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const int code = keyCodeFor(e.key.keysym.sym);
                if (!code) break;
                if (e.type == SDL_KEYDOWN) input.keyDown(code);
                else input.keyUp(code);
                break;
            }
            default: break;
        }
    }
}

}  // namespace

DisplayObjectPtr launchRoot(Stage& stage, const RootFactory& makeRoot) {
    // An empty factory or a null root is allowed: the stage then stays without that child but is
    // still activated.
    auto root = makeRoot ? makeRoot(stage) : nullptr;
    if (root) stage.addChild(root);
    stage.setActive(true);
    return root;
}

int runHost(const HostOptions& options, const RootFactory& makeRoot, const std::string& title) {
    memory::configureAllocator();
    SystemClock clock;
    Scheduler scheduler(clock);
    // The new scheduler is a local variable, so both return paths install the earlier one, or
    // null, before it goes out of scope.
    Scheduler* previous = Scheduler::hasInstance() ? &Scheduler::instance() : nullptr;
    Scheduler::install(&scheduler);

    std::unique_ptr<Window> window;
    if (!options.headless) {
        window = std::make_unique<Window>();
        std::string error;
        if (!window->open(options.width, options.height, title, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            log().error("{}", error);
            window.reset();
            Scheduler::install(previous);
            return 1;
        }
    }
    int exitCode = 0;
    {
        auto stage = std::make_shared<Stage>();
        InputRouter input(*stage);
        bool quit = false;
        input.setLeaveGameHandler([&] { quit = true; });
        int w = options.width, h = options.height, sw = w, sh = h;
        if (window) {
            // The window may not have got the size that was asked for, so the real one is read
            // back. Without a window the requested size serves as both window and screen.
            window->size(w, h);
            window->screen(sw, sh);
        }
        stage->setScreenSize(sw, sh);
        stage->setWindowSize(w, h);
        // The switch holds a plain pointer to the window, so it is taken off the stage again
        // before the window is destroyed.
        if (window) stage->setDisplayStateSwitch([w = window.get()](bool on) { return w->setFullScreen(on); });

        try {
            launchRoot(*stage, makeRoot);
        } catch (const std::exception& e) {
            // The failure is not rethrown: with `quit` set the frame loop is skipped, but the
            // screenshot step and the teardown below still run.
            log().error("cannot build the document root: {}", e.what());
            quit = true;
            exitCode = 1;
        }

        FrameRenderer renderer;
        Image frame;
        const double start = clock.seconds();
        double nextFrame = start;
        while (!quit) {
            if (window) pumpWindowEvents(*stage, input, window->id(), quit);
            const double now = clock.seconds();
            // The time limit counts from after the root was built, so slow start-up does not
            // shorten the run.
            if (options.seconds > 0 && now - start >= options.seconds) break;
            if (now >= nextFrame) {
                scheduler.tick();
                // Only what changed is drawn, and only that is presented.
                const auto& changed = renderer.render(*stage, frame);
                if (window) {
                    // An exposed window needs a present even when the stage has not changed.
                    if (!changed.empty() || window->exposed()) window->present(frame, changed);
                    window->cursor(input.handCursor());
                }
                // Stepping from the planned time, not from `now`, keeps small delays from adding
                // up. If a frame lasted 0.04 s, one planned for 1.00 and begun at 1.01 puts the
                // next at 1.04. Begun at 1.10, it would leave 1.04 in the past, so the next line
                // moves it to 1.14.
                nextFrame += Scheduler::kFrameSeconds;
                if (nextFrame < now) nextFrame = now + Scheduler::kFrameSeconds;  // fell behind: skip
            } else {
                // Between frames, due calls run without drawing, so they need not wait for the
                // next frame.
                scheduler.runDue();
            }
            // Sleep until the next frame or due call, waking early for the network
            // (an answer is handed on at once, not at the next frame) and, with a
            // window, often enough to keep input prompt.
            const double wake = std::min(nextFrame, scheduler.nextDue());
            // SDL input does not end the network wait, hence the 10 ms cap with a window. A wake
            // time already past gives zero or less, and the loop goes round at once without
            // sleeping.
            const double wait = std::min(wake - clock.seconds(), window ? 0.01 : 1.0);
            if (wait > 0 && HttpClient::waitForAnyClient(wait)) HttpClient::pumpAllClients();
        }
        if (!options.screenshot.empty()) {
            // The loop may end before its first frame, for instance when the root failed to build;
            // the stage is then drawn once for the file.
            if (frame.empty()) renderer.render(*stage, frame);
            if (writePng(frame, options.screenshot)) {
                log().info("wrote {}", options.screenshot);
            } else {
                log().error("cannot write the screenshot {}", options.screenshot);
                exitCode = 1;
            }
        }
        stage->removeChildren();
        stage->setDisplayStateSwitch(nullptr);
    }
    window.reset();
    Scheduler::install(previous);
    return exitCode;
}

int runMain(int argc, char** argv, const HostApp& app) {
    std::string error;
    auto options = HostOptions::parse(argc, argv, error, app.options);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n%s", app.program.c_str(), error.c_str(),
                     HostOptions::usage(app.program, app.options).c_str());
        return 2;
    }
    // Looked at only after the whole line has parsed, so "--help" together with a bad option is
    // still an error and returns 2.
    if (options->help) {
        std::fputs(HostOptions::usage(app.program, app.options).c_str(), stdout);
        return 0;
    }
    return runHost(*options, app.makeRoot, app.title);
}

}  // namespace vp
