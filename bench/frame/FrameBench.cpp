// Frame cost of the game's screens against the floor, on one core, 1024 x 768.
//
// Each scene is built from the generated art (the package's library movie and a
// slot's movies) through the real display classes and kept up to date by the
// frame renderer, as the game's loop does: one scheduler frame, then a render.
// Every iteration also times the floor (clearing the frame and copying a
// full-screen background into it) right before the scene's frame, so both see
// the same machine; the ratio of the two is the figure that counts.
#include <benchmark/benchmark.h>

#include <cxxabi.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <typeinfo>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "modules/base_slot/view/ControlPanel.h"
#include "modules/base_slot/view/RollsContainer.h"
#include "modules/base_slot/view/WinLines.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Bitmap.h"
#include "demo/SlotDemo.h"
#include "modules/slotgames/SlotGame.h"
#include "framework/managers/PopupManager.h"
#include "view/slots/popups/SmallPopup.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/movie/ClipLibrary.h"
#include "platform/movie/MovieLoader.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "utils/AssetGetter.h"

using namespace vp;

namespace {

const std::filesystem::path kBuild = VELMAR_BUILD_DIR;

double cpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

// The slot module in the demo scene.
std::shared_ptr<velmar::SlotGame> moduleOf(const DisplayObjectPtr& from) {
    if (auto m = std::dynamic_pointer_cast<velmar::SlotGame>(from)) return m;
    if (auto* c = from ? from->asContainer() : nullptr)
        for (const auto& child : c->children())
            if (auto m = moduleOf(child)) return m;
    return nullptr;
}

struct Screen {
    ManualLoop loop;
    StagePtr stage = std::make_shared<Stage>();
    FrameRenderer renderer;
    Image frame;

    Screen() { stage->setStageSize(Stage::kAuthoredWidth, Stage::kAuthoredHeight); }
    SpritePtr addSlot() {
        return stage->add(velmar::buildSlotDemo(*stage, kBuild / "package", kBuild / "assets", "slotfruit", false));
    }
    DisplayObjectPtr place(const std::string& symbol, double x, double y, DisplayObjectContainer* parent = nullptr) {
        auto o = ClipLibrary::instance().makeObject(symbol);
        if (!o) return nullptr;
        o->setPosition(x, y);
        (parent ? *parent : static_cast<DisplayObjectContainer&>(*stage)).addChild(o);
        return o;
    }
    void frameOnce() {
        loop.frames(1);
        renderer.render(*stage, frame);
    }
};

// The slot screen waiting for a spin.
SpritePtr stillSlot(Screen& s) { return s.addSlot(); }

// The slot's own reels spinning (no answer comes, so they run on).
void spinReels(Screen&, const SpritePtr& slot) {
    if (auto module = moduleOf(slot)) module->startSpin();
}

// A button clip in the look of a disabled button, as the button code leaves it.
void showDisabled(DisplayObjectContainer* parent, const char* button) {
    auto* clip = parent ? parent->getChild<DisplayObjectContainer>(button).get() : nullptr;
    if (!clip) return;
    if (auto layer = clip->getChildByName("btnActive")) layer->setAlpha(0);
    if (auto layer = clip->getChildByName("btnInactive")) layer->setAlpha(1);
}

void buildLobby(Screen& s) {
    s.place("mcLobbyBackground", 0, 0);
    s.place("mcMiddleBlockLobby", 0, 90);
    if (auto carousel = s.place("mcLobbyCarousel", 103, 120)) {
        showDisabled(carousel->asContainer(), "btnArrowLeft");
        if (auto* c = carousel->asContainer())
            for (int i = 0; i < 3; ++i) {
                auto icon = s.place("mcSlotIcon", 15 + 245.0 * i, 0, c);
                // A tile shows its rating and stays on it.
                auto* tile = icon ? icon->asContainer() : nullptr;
                if (auto stars = tile ? tile->getChild<MovieClip>("slot_stars") : nullptr) stars->gotoAndStop(2 + i);
            }
    }
    s.place("mcMoneyMachine", 780, 400);
    if (auto friends = s.place("mcFriendsBlock", 0, 600)) {
        if (auto* c = friends->asContainer()) {
            for (int i = 0; i < 5; ++i) s.place("mcFriendItem", 85 + 137.0 * i, 45, c);
            for (const char* arrow : {"leftPlayBtn", "leftFFBtn"}) showDisabled(c, arrow);
        }
    }
    s.place("mcTopBarGame", 0, 0);
}

// The "no connection" popup shown by the game's popup manager over the slot
// screen: its locker is the screen as it was, blurred and darkened.
void openPopupOverLocker(Screen& s) {
    velmar::PopupManager::registerContext(*s.stage);
    auto popup = std::make_shared<velmar::SmallPopup>();
    popup->initInstance(velmar::SmallPopup::CONNECTION_PROBLEMS, nullptr);
    velmar::PopupManager::showPopup(popup);
    s.loop.advance(velmar::PopupManager::FADE_TIME + 0.1);  // past the fade-in
}

// The game's own slot screen over the generated fruit machine: backdrop,
// cabinet, the five reels, their shadow, the pay-line overlay and the control
// panel, driven by the game's code. Spinning: all reels at full speed with the
// thirty lines shown; idle: stopped on a result, the spin button blinking.
struct RealSlot {
    MoviePtr assets, background;
    std::shared_ptr<velmar::RollsContainer> rolls = std::make_shared<velmar::RollsContainer>();
    std::shared_ptr<velmar::WinLines> lines = std::make_shared<velmar::WinLines>();
    std::shared_ptr<velmar::ControlPanel> panel = std::make_shared<velmar::ControlPanel>();
};

std::shared_ptr<RealSlot> buildRealSlot(Screen& s, bool spinning) {
    auto slot = std::make_shared<RealSlot>();
    const auto folder = kBuild / "assets" / "v1" / "slotfruit";
    slot->assets = MovieLoader::fromFile(folder / "assets.vsm").movie;
    slot->background = MovieLoader::fromFile(folder / "background.vsm").movie;
    if (!slot->assets || !slot->background) return slot;
    slot->assets->prepare(MovieRole::Assets);
    auto root = slot->assets->root();
    if (auto backdrop = slot->background->named("background_mc")) {
        backdrop->setPosition((1024 - backdrop->width()) / 2, (768 - backdrop->height()) / 2);
        s.stage->addChild(backdrop);
    }
    auto screen = s.stage->add(std::make_shared<Sprite>());
    screen->addChild(velmar::AssetGetter::getSkinFromObject(root, "spinnerBG_mc"));
    slot->rolls->setPosition(80, 152);
    screen->addChild(slot->rolls);
    slot->rolls->initInstance();
    for (auto& r : slot->rolls->rolls()) r->initInstance(root, nullptr);
    screen->addChild(velmar::AssetGetter::getSkinFromObject(root, "spinnerShadow_mc"));
    slot->lines->setPosition(0, 175);
    screen->addChild(slot->lines);
    slot->lines->initInstance(30);
    slot->panel->setPosition(11, 640);
    screen->addChild(slot->panel);
    slot->panel->initInstance(100000, root, nullptr, 10, 30);
    slot->rolls->spin();
    if (spinning) {
        slot->panel->lockAll();
        slot->lines->setActiveLines(30);
        s.loop.frames(45);  // past the climb to full speed
    } else {
        s.loop.advance(0.5);
        slot->rolls->stopRolls(Json{{"pics", {{4, 5, 6, 7, 8}, {9, 10, 11, 4, 5}, {6, 7, 8, 9, 10}}}});
        s.loop.advance(5);
    }
    return slot;
}

// One frame of the floor: clear, then copy a full-screen background.
struct Floor {
    Image frame{Stage::kAuthoredWidth, Stage::kAuthoredHeight, false};
    Image background{Stage::kAuthoredWidth, Stage::kAuthoredHeight, false, 0xFF203040};
    void run() {
        std::memset(frame.pixels.data(), 0, frame.pixels.size() * 4);
        std::memcpy(frame.pixels.data(), background.pixels.data(), frame.pixels.size() * 4);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
};

// A display object as the path of names (or classes) from the stage.
std::string pathOf(const DisplayObject& o) {
    std::string path;
    for (const DisplayObject* p = &o; p; p = p->parent()) {
        std::string part = p->name();
        if (part.empty()) {
            int status = 0;
            char* c = abi::__cxa_demangle(typeid(*p).name(), nullptr, nullptr, &status);
            part = std::string("<") + (status == 0 && c ? c : typeid(*p).name()) + ">";
            std::free(c);
        }
        path = "/" + part + path;
    }
    return path;
}

// VELMAR_BENCH_TRACE=1: once per case, which objects put pixels into the dirty
// region over a second of frames after the warm-up, and why.
void traceDirty(Screen& s, const char* name) {
    static std::set<std::string> traced;
    if (!traced.insert(name).second) return;
    int frame = 0;
    s.renderer.setDirtyObserver([&](const DisplayObject& o, const PixelRect& a, const PixelRect& b, bool content) {
        std::fprintf(stderr, "%s frame %d: %s %s alpha %.3f: [%d,%d %dx%d] -> [%d,%d %dx%d]\n", name, frame,
                     pathOf(o).c_str(), content ? "drawing" : "place/look", o.alpha(), a.x, a.y, a.w, a.h, b.x, b.y,
                     b.w, b.h);
    });
    for (frame = 0; frame < 30; ++frame) s.frameOnce();
    s.renderer.setDirtyObserver(nullptr);
}

void measure(benchmark::State& state, const char* name, const std::function<void(Screen&)>& build,
             bool fullRedraw = false) {
    Screen s;
    build(s);
    Floor floor;
    // Warm up: the first frame draws everything; pictures are made on the next.
    for (int i = 0; i < 5; ++i) s.frameOnce();
    if (std::getenv("VELMAR_BENCH_TRACE")) traceDirty(s, name);
    const auto pixels0 = s.renderer.stats().pixelsDrawn;
    const auto hits0 = s.renderer.stats().cacheHits;
    double floorTime = 0, frameTime = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        floor.run();
        const double t1 = cpuSeconds();
        if (fullRedraw) {
            s.loop.frames(1);
            Renderer::renderFrame(s.frame, *s.stage, Matrix{}, 0xFF000000u);
        } else {
            s.frameOnce();
        }
        benchmark::DoNotOptimize(s.frame.pixels.data());
        frameTime += cpuSeconds() - t1;
        floorTime += t1 - t0;
        ++n;
    }
    if (n == 0) return;
    // VELMAR_BENCH_FRAMES=<folder> keeps each case's last frame, to look at.
    if (const char* dir = std::getenv("VELMAR_BENCH_FRAMES"))
        writePng(s.frame, (std::filesystem::path(dir) / (std::string(name) + ".png")).string());
    const auto& st = s.renderer.stats();
    state.counters["pictures/frame"] = double(st.cacheHits - hits0) / double(n);
    state.counters["floor_ms"] = floorTime / n * 1e3;
    state.counters["frame_ms"] = frameTime / n * 1e3;
    state.counters["ratio"] = floorTime > 0 ? frameTime / floorTime : 0;
    state.counters["redrawn_%"] =
        fullRedraw ? 100.0
                   : 100.0 * double(s.renderer.stats().pixelsDrawn - pixels0) / (double(n) * s.frame.pixels.size());
}

void BM_SlotIdle(benchmark::State& state) {
    measure(state, "slot-idle", [](Screen& s) { stillSlot(s); });
}
void BM_SlotSpinningWithWinLine(benchmark::State& state) {
    measure(state, "slot-spinning", [](Screen& s) { spinReels(s, stillSlot(s)); });
}
void BM_PopupOverBlurredLocker(benchmark::State& state) {
    measure(state, "popup", [](Screen& s) {
        stillSlot(s);
        s.frameOnce();
        openPopupOverLocker(s);
    });
    velmar::PopupManager::reset();
}
void BM_LobbyIdle(benchmark::State& state) {
    measure(state, "lobby-idle", buildLobby);
}
// For comparison: the lobby with every pixel drawn again each frame.
void BM_LobbyFullRedraw(benchmark::State& state) {
    measure(state, "lobby-full", buildLobby, true);
}
// For comparison: the slot screen with every pixel drawn again each frame.
void BM_SlotSpinningFullRedraw(benchmark::State& state) {
    measure(state, "slot-spinning-full", [](Screen& s) { spinReels(s, stillSlot(s)); }, true);
}

void BM_GameSlotIdle(benchmark::State& state) {
    std::shared_ptr<RealSlot> slot;
    measure(state, "game-slot-idle", [&](Screen& s) { slot = buildRealSlot(s, false); });
}
void BM_GameSlotSpinning(benchmark::State& state) {
    std::shared_ptr<RealSlot> slot;
    measure(state, "game-slot-spinning", [&](Screen& s) { slot = buildRealSlot(s, true); });
}

// The drawn clip classes and sounds, loaded as the game loads them at start.
[[maybe_unused]] const bool kLibraryLoaded = [] {
    const auto error = ClipLibrary::instance().loadFile(kBuild / "package" / "library.vsm");
    if (!error.empty()) std::fprintf(stderr, "no clip library: %s\n", error.c_str());
    return error.empty();
}();

BENCHMARK(BM_SlotIdle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlotSpinningWithWinLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopupOverBlurredLocker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LobbyIdle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LobbyFullRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlotSpinningFullRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSlotIdle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSlotSpinning)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
