// A whole session of the device build, measured: start as a guest against the
// stand-in server on loopback, the lobby, three slots opened and closed, 300
// spins with wins, a bonus round, a double-up, the coin shop, then 50 visits of
// one slot. Played through the device build's own composition root with
// pointer and key input through the stage's routing, on the virtual clock, every
// frame drawn at 1024 x 768 as the game's loop draws it. Prints the process's
// peak and current memory, its growth over the spins and the visits, the time a
// cached slot takes to open, step by step, and the time from start to a lobby
// that takes input.
//
//   taskset -c 3 build/release/bench/bench_session
//
// VELMAR_SESSION_SPINS and VELMAR_SESSION_VISITS shorten a run.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "model/vo/UserVO.h"
#include "modules/base_slot/view/ControlPanel.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/events/SpinResultEvent.h"
#include "modules/common/model/SlotModel.h"
#include "modules/common/view/DoubleGame.h"
#include "modules/base_slot/view/HandCard.h"
#include "modules/common/view/ThemedBonusGame.h"
#include "modules/common/view/ThemedBonusItem.h"
#include "modules/slotgames/SlotGame.h"
#include "modules/slotgames/SlotGameContext.h"
#include "platform/core/Memory.h"
#include "platform/display/InputEvents.h"
#include "platform/media/Sound.h"
#include "platform/movie/MovieLeaves.h"
#include "platform/render/FrameRenderer.h"
#include "framework/display/image/ImageBase.h"
#include "support/FindView.h"
#include "support/Pointer.h"
#include "support/game/DeviceFlow.h"
#include "view/ApplicationView.h"
#include "view/mediators/ApplicationMediator.h"
#include "view/components/Lobby.h"
#include "view/components/TopPanel.h"
#include "view/slots/elements/SlotIcon.h"
#include "view/slots/elements/SlotSelector.h"
#include "view/slots/popups/BuyCoinsPopup.h"

using namespace velmar;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The process's resident memory now and at its peak, in MiB.
struct Rss {
    double now = 0, peak = 0;
};
Rss rss() {
    std::ifstream in("/proc/self/status");
    std::string line;
    Rss r;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) r.now = std::atof(line.c_str() + 6) / 1024;
        if (line.rfind("VmHWM:", 0) == 0) r.peak = std::atof(line.c_str() + 6) / 1024;
    }
    return r;
}

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

constexpr int kWidth = 1024, kHeight = 768;
constexpr double kFrameMs = 1000.0 / 30;

// Vampires: a win on the first line, three bonus symbols, nothing that pays.
const devserver::Reels kWin = {{{5, 6, 7, 8, 9}, {4, 4, 4, 9, 10}, {10, 11, 5, 6, 7}}};
const devserver::Reels kFive = {{{5, 6, 7, 8, 9}, {4, 4, 4, 4, 4}, {10, 11, 5, 6, 7}}};
const devserver::Reels kLose = {{{4, 5, 6, 7, 8}, {9, 10, 11, 4, 5}, {6, 7, 8, 9, 10}}};
const devserver::Reels kBonus = {{{4, 5, 6, 7, 8}, {3, 9, 3, 10, 3}, {11, 4, 5, 6, 7}}};

struct SessionBench : vt::DeviceFlow {
    vp::FrameRenderer renderer;
    vp::Image frame;
    // While recording, frames keep the game loop's pace (each starts a frame period
    // after the last, the wait spent on the network as the loop spends it), so a
    // thread that works while the loop waits gets the core as it would in the game.
    bool recording = false;
    std::vector<double> frameMs;  // the work of each frame (loop and drawing), while recording
    std::size_t moduleFrame = 0;  // the recorded frame the slot's module appeared in
    Clock::time_point allInAt{};  // when the frame that took the third movie ended
    // Where the memory is, at a step of the session.
    struct Split {
        std::string step;
        Rss rss;
        double heap, bitmaps, pictures, images, sounds, frame;
    };
    std::vector<Split> splits;
    Split sample(const std::string& step) {
        const double MiB = 1048576.0;
        struct mallinfo2 m = mallinfo2();
        return {step, rss(), (m.uordblks + m.hblkhd) / MiB, vp::movie::decodedBitmapBytes() / MiB,
                renderer.stats().cacheBytes / MiB, ImageBase::imagesCache.bytes() / MiB,
                vp::SoundSample::liveBytes() / MiB, frame.pixels.size() * 4 / MiB};
    }
    Rss note(const std::string& step) {
        splits.push_back(sample(step));
        return splits.back().rss;
    }
    int inputsBack = 0;

    void SetUp() override {
        if (!hasArt()) GTEST_SKIP() << "no generated art: build velmar_art";
        vp::memory::configureAllocator();  // as the game's host does at its start
        makeFolders("session-bench");
        stage->setWindowSize(kWidth, kHeight);
        stage->setScreenSize(kWidth, kHeight);
        stage->setActive(true);
    }

    // Frames as the game's loop runs them, each drawn, until `done` holds.
    bool run(const std::function<bool()>& done, double seconds = 30) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        auto next = Clock::now();
        while (!done()) {
            if (Clock::now() > end) return false;
            do data->http().waitForActivity(recording ? std::max(1, int(std::ceil(-msSince(next)))) : 1);
            while (recording && Clock::now() < next);
            const auto t = Clock::now();
            next = t + std::chrono::microseconds(std::int64_t(kFrameMs * 1000));
            loop.frames(1);
            renderer.render(*stage, frame);
            if (!recording) continue;
            frameMs.push_back(msSince(t));
            if (!moduleFrame && module()) moduleFrame = frameMs.size() - 1;
            if (allInAt == Clock::time_point{} && appMediator().loadedItemsCount() == 3) allInAt = Clock::now();
        }
        return true;
    }
    void runFor(double virtualSeconds) {
        const double until = loop.scheduler().now() + virtualSeconds;
        run([&] { return loop.scheduler().now() >= until; });
    }

    ApplicationMediator& appMediator() const {
        return *dynamic_cast<ApplicationMediator*>(root->context()->mediatorMap().mediatorOf(*view));
    }
    std::shared_ptr<SlotGame> module() const {
        auto& c = *view->modulesContainer();
        return c.numChildren() ? std::dynamic_pointer_cast<SlotGame>(c.getChildAt(0)) : nullptr;
    }
    SlotModel& slotModel() { return *module()->moduleContext()->injector().get<SlotModel>(); }
    std::shared_ptr<SlotVO> slot(const std::string& name) const {
        for (auto& s : model->slotGames)
            if (s->slotName.value_or("") == name) return s;
        return nullptr;
    }
    void rig(const devserver::Reels& reels) {
        server->game().locked([&](auto& g) { g.slotRig().nextReels.push_back(reels); });
    }
    // Closes what covers the screen as the player would: the advert by its close
    // button, popups by their close.
    void closePopups() {
        for (int i = 0; i < 3; ++i)
            if (auto advert = std::dynamic_pointer_cast<vp::DisplayObjectContainer>(stage->getChildByName("interstitialAdvert"))) {
                auto card = advert->getChild<vp::DisplayObjectContainer>("card");
                if (auto button = card ? card->getChildByName("closeButton") : nullptr) vt::tap(*input, *button);
                runFor(0.3);
            }
        while (PopupManager::popupCount() > 0) {
            auto top = PopupManager::getLastPopup();
            top->dispatchEvent("close");
            runFor(0.6);
            if (PopupManager::getLastPopup() == top) PopupManager::closeAllPopups();
        }
    }

    // Taps the slot's tile in the lobby (or, for a tile not in view, selects it as
    // the tile does) and waits for its control panel.
    std::shared_ptr<ControlPanel> open(const std::string& name) {
        auto vo = slot(name);
        if (!vo) return nullptr;
        std::shared_ptr<SlotIcon> tile;
        const auto& tiles = view->lobby()->slotSelector()->items();
        for (std::size_t i = 0; i < std::min<std::size_t>(3, tiles.size()); ++i)  // the three in view
            if (tiles[i]->slotData() == vo && tiles[i]->isUnlocked()) tile = tiles[i];
        if (tile) vt::tap(*input, *tile);
        else root->context()->bus().dispatchEvent(SlotEvent(SlotEvent::SLOT_GAME_SELECTED, EventData(vo)));
        if (!view->slotPreloader()) std::printf("%s: the tap opened nothing\n", name.c_str());
        std::shared_ptr<ControlPanel> panel;
        if (!run([&] { return module() && (panel = vt::findView<ControlPanel>(stage)) && !PopupManager::locker(); }, 10)) {
            std::printf("%s: module %d panel %d locker %d popups %zu\n", name.c_str(), bool(module()), bool(panel), bool(PopupManager::locker()), PopupManager::popupCount());
            saveStage("session_open_" + name);
        }
        return panel;
    }
    void close() {
        closePopups();
        vt::tap(*input, *view->topPanel()->backButton()->base());
        run([&] { return !module() && idle(); });
        runFor(1);
        closePopups();
    }
    // A spin from the space key, its win collected the same way.
    bool spin(ControlPanel& panel) {
        closePopups();  // an advert takes the keys while it shows
        const int before = inputsBack;
        input->keyDown(vp::KeyEvent::SPACE);
        // What the spin announces and waits for the player on (a new star, a level)
        // is closed as the player would.
        const auto done = [&] { return inputsBack > before && idle(); };
        for (int i = 0; i < 10 && !done(); ++i) {
            const double until = loop.scheduler().now() + 3;
            run([&] { return done() || loop.scheduler().now() >= until; });
            if (!done()) closePopups();
        }
        if (!done()) {
            std::printf("a spin did not end: popups %zu, locker %d, idle %d\n", PopupManager::popupCount(), bool(PopupManager::locker()), idle());
            saveStage("session_spin");
            return false;
        }
        closePopups();
        if (!panel.winCollected()) input->keyDown(vp::KeyEvent::SPACE);
        runFor(0.2);
        return true;
    }
};

TEST_F(SessionBench, AWholeSession) {
    const int spins = envInt("VELMAR_SESSION_SPINS", 300);
    const int visits = envInt("VELMAR_SESSION_VISITS", 50);
    std::printf("session at %d x %d: %d spins, %d visits\n", kWidth, kHeight, spins, visits);
    auto o = servingArt();
    o.game.spinSeed = 42;
    startServer(o);
    ASSERT_FALSE(HasFatalFailure());
    vp::ClipLibrary::instance().clear();  // the game loads it at its start, timed below
    note("before the game (the stand-in server)");

    // Start to a lobby that takes input.
    const auto started = Clock::now();
    ASSERT_EQ(vp::ClipLibrary::instance().loadFile(package() / "library.vsm"), "");
    makeRoot();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(run([&] {
        auto lobby = view->lobby();
        return view->inited() && idle() && lobby && lobby->stage() && !lobby->slotSelector()->items().empty() &&
               !PopupManager::locker();
    }));
    const double startMs = msSince(started);
    bag += root->context()->moduleBus().addEventListener(SpinResultEvent::ALLOW_USER_INPUT, [this](vp::Event&) { ++inputsBack; });
    const std::string uid = model->currentUser->uid.value_or("");
    server->game().locked([&](auto& g) {
        auto* player = g.players().find(uid, "native");
        player->level = 20;
        player->credits = 10'000'000;
    });
    runFor(1);
    closePopups();
    note("lobby");

    // Three slots, opened and closed; each opens a second time from the cache.
    for (const char* name : {"slotfruit", "slotegypt", "slotvampires"}) {
        ASSERT_TRUE(open(name)) << name;
        runFor(1);
        close();
    }

    // The cached slot's opening, step by step: from the tap until the third movie is
    // in (its reads, wall time: they run off the loop's thread while the preloader
    // plays), the one-second wait before the add step, the frames that build the screen.
    struct Opening {
        double reads = 0, build = 0, longest = 0, total = 0;  // ms of wall time; total in virtual time
        int dropped = 0;  // frames over a frame period while the preloader shows
        int switchFrames = 0;  // of those from the add step on, the ones over a frame period
    };
    std::vector<Opening> openings;
    for (int i = 0; i < 5; ++i) {
        frameMs.clear();
        moduleFrame = 0;
        allInAt = {};
        recording = true;
        const double tapped = loop.scheduler().now();
        const auto tappedWall = Clock::now();
        auto panel = open("slotvampires");
        recording = false;
        ASSERT_TRUE(panel);
        Opening op;
        op.total = (loop.scheduler().now() - tapped) * 1000;
        op.reads = std::chrono::duration<double, std::milli>(allInAt - tappedWall).count();
        // From the frame the slot's module appears in, the busy frames are the build.
        const double idleFrame = median(frameMs);
        for (std::size_t f = 0; f < frameMs.size(); ++f) {
            const double work = frameMs[f];
            op.longest = std::max(op.longest, work);
            if (work > kFrameMs) ++(f < moduleFrame ? op.dropped : op.switchFrames);
            if (f >= moduleFrame && work >= 4 * idleFrame + 1) op.build += work;
        }
        openings.push_back(op);
        close();
    }

    // 300 spins with wins in one visit, a bonus round and a double-up among them.
    auto panel = open("slotvampires");
    ASSERT_TRUE(panel);
    Rss afterFirstHundred{};
    for (int i = 0; i < spins; ++i) {
        rig(i % 3 == 0 ? kWin : kLose);
        ASSERT_TRUE(spin(*panel)) << "spin " << i;
        if (i == spins - 201 || (spins <= 200 && i == 0)) afterFirstHundred = note("after " + std::to_string(i + 1) + " spins");
    }
    const Rss afterSpins = note("after " + std::to_string(spins) + " spins");
    // The bonus round, played with the pointer.
    server->game().locked([&](auto& g) { g.slotRig().nextBonusBoards.push_back({150, 0, 40, 0, 10}); });
    rig(kBonus);
    input->keyDown(vp::KeyEvent::SPACE);
    ASSERT_TRUE(run([&] { return module()->bonusGame() && !PopupManager::locker(); }));
    {
        auto game = std::dynamic_pointer_cast<ThemedBonusGame>(module()->bonusGame());
        ASSERT_TRUE(game);
        vt::tapAt(*input, game->items()[0]->localToGlobal({75, 110}));
        ASSERT_TRUE(run([&] { return game->headerText().empty(); }, 10));
        runFor(5.2);
        server->game().locked([&](auto& g) { g.slotRig().nextBonusBoards.push_back({0, 60, 0, 0, 25}); });
        vt::tapAt(*input, game->items()[3]->localToGlobal({75, 110}));
        ASSERT_TRUE(run([&] { return !game->parent(); }, 30));
    }
    closePopups();
    run([&] { return idle(); });
    runFor(1);
    closePopups();
    if (!panel->winCollected()) input->keyDown(vp::KeyEvent::SPACE);
    // The double-up on a win.
    rig(kFive);
    const int before = inputsBack;
    input->keyDown(vp::KeyEvent::SPACE);
    ASSERT_TRUE(run([&] { return inputsBack > before && idle(); }));
    closePopups();
    root->context()->moduleBus().dispatchEvent(SlotEvent(SlotEvent::DOUBLE_GAME_START));
    if (auto game = vt::findView<DoubleGame>(module())) {
        runFor(2.2);
        vt::tapAt(*input, game->hand()[2]->localToGlobal({0, 120}));
        run([&] { return idle(); });
        runFor(3);
        closePopups();
    }
    close();

    // The coin shop.
    vt::tap(*input, *view->topPanel()->buyCreditsButton()->base());
    run([&] { return idle() && top<BuyCoinsPopup>(); });
    runFor(1);
    closePopups();
    note("bonus round, double-up, coin shop");

    // One slot opened and closed again and again.
    std::vector<Split> visitSplits;
    for (int i = 0; i < visits; ++i) {
        auto p = open("slotfruit");
        ASSERT_TRUE(p) << "visit " << i;
        rig(kWin);
        close();
        runFor(2);  // the advert a close may bring comes after a moment
        closePopups();
        runFor(11);  // each visit is taken with the lobby at rest, its pictures gone as they go when idle
        visitSplits.push_back(sample("visit " + std::to_string(i + 1)));
        if (i == 4) note("fifth visit");
    }
    std::size_t furthest = 0;  // of the later visits, the one furthest from the fifth
    for (std::size_t i = 5; i < visitSplits.size(); ++i)
        if (!furthest || std::abs(visitSplits[i].rss.now - visitSplits[4].rss.now) >
                             std::abs(visitSplits[furthest].rss.now - visitSplits[4].rss.now))
            furthest = i;
    if (furthest) splits.push_back(visitSplits[furthest]), splits.back().step += ", the furthest from the fifth";
    note("after " + std::to_string(visits) + " visits");
    double peak = 0;
    for (auto& sp : splits) peak = std::max(peak, sp.rss.peak);

    std::printf("\nmemory (MiB)                                resident   peak   heap  movie bitmaps  pictures  picture cache  sounds  frame\n");
    for (auto& sp : splits)
        std::printf("  %-40s %7.1f %6.1f %6.1f %14.1f %9.1f %14.1f %7.1f %6.1f\n", sp.step.c_str(), sp.rss.now, sp.rss.peak,
                    sp.heap, sp.bitmaps, sp.pictures, sp.images, sp.sounds, sp.frame);
    std::printf("peak of the session: %.1f MiB   target: at most 150\n", peak);
    std::printf("growth over the last 200 spins: %+.1f MiB   (target: none)\n", afterSpins.now - afterFirstHundred.now);
    if (furthest) {
        std::printf("visits: fifth %.1f MiB, last %.1f MiB, largest difference of a later visit from the fifth %.1f MiB   (target: at most 2)\n",
                    visitSplits[4].rss.now, visitSplits.back().rss.now,
                    std::abs(visitSplits[furthest].rss.now - visitSplits[4].rss.now));
        std::printf("resident after each visit (MiB):");
        for (auto& v : visitSplits) std::printf(" %.1f", v.rss.now);
        std::printf("\n");
    }
    std::printf("\ncached slot opening (ms of wall time, best and median of %zu)\n", openings.size());
    auto pick = [&](double Opening::*field) {
        std::vector<double> v;
        for (auto& o : openings) v.push_back(o.*field);
        return std::pair{*std::min_element(v.begin(), v.end()), median(v)};
    };
    for (auto [label, field] : {std::pair{"three cache reads", &Opening::reads}, {"building the slot screen", &Opening::build},
                                {"longest frame", &Opening::longest}, {"tap to a screen that spins *", &Opening::total}}) {
        auto [best, med] = pick(field);
        std::printf("  %-28s %8.1f %8.1f\n", label, best, med);
    }
    auto [rb, rm] = pick(&Opening::reads);
    auto [bb, bm] = pick(&Opening::build);
    std::printf("  reads + build                %8.1f %8.1f   target: at most 300 (on top of the 1000 ms wait)\n", rb + bb, rm + bm);
    int dropped = 0, switches = 0;
    for (auto& o : openings) dropped += o.dropped, switches += o.switchFrames;
    std::printf("  frames over %.1f ms while the preloader shows: %d   target: none\n", kFrameMs, dropped);
    std::printf("  frames over %.1f ms from the add step on (preloader gone, slot screen built): %d\n", kFrameMs, switches);
    std::printf("  * on the virtual clock, the one-second wait before the add step included\n");
    std::printf("\nstart to a lobby that takes input: %.0f ms   target: at most 1000\n", startMs);
}

}  // namespace
