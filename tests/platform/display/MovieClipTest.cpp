/*
 * Plays a small hand-built timeline and checks the current frame, the children present and the
 * order in which a frame's marks run. fiveFrames describes the clip as data, and the Clip fixture
 * logs its "shown" event and sound marks with the frame they ran on. Playback advances through
 * loop.frames, while the goto calls, nextFrame and prevFrame change the frame within the call. On
 * entering a frame, events come first, then sounds, then frame hooks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/display/MovieClip.h"

using namespace vp;

namespace {

// Placements that share an id on successive frames stand for one instance over that span; when the
// span begins anew, the factory supplies a new Sprite.
ChildPlacement place(int id, const std::string& name, double x = 0, double alpha = 1) {
    ChildPlacement p;
    p.instanceId = id;
    p.name = name;
    p.factory = [] { return std::make_shared<Sprite>(); };
    p.matrix = Matrix::translation(x, 0);
    p.alpha = alpha;
    return p;
}

// Five frames: labels start(1), idle(3), end(5); "a" on 1-3 (moving, fading on 2),
// "b" on 3-5; a stop mark on 3; "shown" and a sound on 4.
ClipDefinitionPtr fiveFrames() {
    auto d = std::make_shared<ClipDefinition>();
    d->className = "mcTest";
    // This vector counts from 0 while labels and the clip's calls count from 1, so frames[2] is
    // frame 3.
    d->frames.resize(5);
    d->frames[0].children = {place(1, "a", 0)};
    d->frames[1].children = {place(1, "a", 10, 0.3)};
    d->frames[2].children = {place(1, "a", 20, 0.3), place(2, "b")};
    d->frames[2].stop = true;
    d->frames[3].children = {place(2, "b")};
    d->frames[3].events = {"shown"};
    d->frames[3].sounds = {"sndDing"};
    d->frames[4].children = {place(2, "b")};
    d->labels = {{"start", 1}, {"idle", 3}, {"end", 5}};
    return d;
}

}  // namespace

struct Clip : ::testing::Test {
    ManualLoop loop;
    MovieClipPtr clip = std::make_shared<MovieClip>(fiveFrames());
    std::vector<std::string> log;
    ScopedConnection shown = clip->addEventListener("shown", [this](Event& e) {
        EXPECT_EQ(e.target(), clip.get());
        log.push_back("shown@" + std::to_string(clip->currentFrame()));
    });
    void SetUp() override {
        MovieClip::setSoundMarkHandler([this](MovieClip& c, const std::string& s) {
            log.push_back(s + "@" + std::to_string(c.currentFrame()));
        });
    }
    // The handler is static and captures this fixture, so it must be cleared before the fixture is
    // destroyed.
    void TearDown() override { MovieClip::setSoundMarkHandler(nullptr); }
};

TEST_F(Clip, PlaysOneFramePerDisplayedFrameStopsAtMarksAndKeepsInstancesOverTheirSpan) {
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(clip->totalFrames(), 5);
    auto a = clip->getChildByName("a");
    ASSERT_TRUE(a);
    a->setAlpha(0.5);  // code's value wins over the authored fade
    loop.frames(1);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(clip->getChildByName("a"), a);
    // The override is per property: code set alpha alone, so x still follows the timeline to 10.
    EXPECT_DOUBLE_EQ(a->x(), 10);
    EXPECT_DOUBLE_EQ(a->alpha(), 0.5);
    loop.frames(1);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->currentLabel(), "idle");
    ASSERT_EQ(clip->numChildren(), 2);
    EXPECT_EQ(clip->getChildAt(1)->name(), "b");
    loop.frames(3);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_TRUE(log.empty());

    clip->play();
    loop.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"shown@4", "sndDing@4"}));
    EXPECT_EQ(clip->getChildByName("a"), nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    // Frame 4 has no label of its own, so the nearest earlier one, idle on frame 3, still applies.
    EXPECT_EQ(clip->currentLabel(), "idle");
    loop.frames(2);  // wraps to frame 1 with a fresh "a"
    EXPECT_EQ(clip->currentFrame(), 1);
    auto a2 = clip->getChildByName("a");
    ASSERT_TRUE(a2);
    EXPECT_NE(a2, a);
    EXPECT_DOUBLE_EQ(a2->alpha(), 1);
}

TEST_F(Clip, GotoClampsFramesAndIgnoresMissingLabels) {
    struct Case {
        std::function<void()> act;
        int frame;
        bool playing;
    };
    // The cases run in order on one clip, each from where the previous one left it. nextFrame on
    // frame 5 stays there instead of wrapping as playback does.
    const std::vector<Case> cases = {
        {[&] { clip->gotoAndStop(0); }, 1, false},
        {[&] { clip->gotoAndStop(99); }, 5, false},
        {[&] { clip->gotoAndStop("missing"); }, 5, false},
        {[&] { clip->nextFrame(); }, 5, false},
        {[&] { clip->prevFrame(); }, 4, false},
        {[&] { clip->gotoAndPlay("start"); }, 1, true},
        {[&] { clip->gotoAndPlay("missing"); }, 1, true},
        {[&] { clip->gotoAndPlay(3); }, 3, false},  // lands on the stop mark
        {[&] { clip->gotoAndStop("end"); }, 5, false},
        {[&] { clip->prevFrame(); }, 4, false},
        {[&] { clip->gotoAndPlay(-7); }, 1, true},
    };
    // Frame 4 is entered twice, both times by prevFrame. The jumps from 1 and from 3 to 5 pass
    // over it without running its marks.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].act();
        EXPECT_EQ(clip->currentFrame(), cases[i].frame) << "case " << i;
        EXPECT_EQ(clip->isPlaying(), cases[i].playing) << "case " << i;
    }
    // Entering frame 4 by hand runs its marks as well.
    EXPECT_EQ(log, (std::vector<std::string>{"shown@4", "sndDing@4", "shown@4", "sndDing@4"}));
}

TEST_F(Clip, FrameHooksRunAfterMarksAndAFrameChangeEndsTheOldFramesWork) {
    clip->addFrameHook(4, [&] { log.push_back("hook@4"); });
    const int second = clip->addFrameHook(4, [&] { log.push_back("second"); });
    clip->removeFrameHook(second);
    bool jumpAway = false;
    // The fixture's listener was added earlier and runs first, so shown@4 is logged before this
    // one jumps.
    auto jump = clip->addEventListener("shown", [&](Event&) {
        if (jumpAway) clip->gotoAndStop(1);
    });
    clip->gotoAndStop(4);
    EXPECT_EQ(log, (std::vector<std::string>{"shown@4", "sndDing@4", "hook@4"}));
    log.clear();
    jumpAway = true;
    // The clip already stands on frame 4, so going to the current frame runs its marks again.
    clip->gotoAndStop(4);  // the listener jumps away: the sound and the hook of frame 4 do not run
    EXPECT_EQ(log, (std::vector<std::string>{"shown@4"}));
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST(ClipCreation, AStopMarkOnFrameOneOrASingleFrameMeansStopped) {
    ManualLoop loop;
    auto d = std::make_shared<ClipDefinition>();
    d->frames.resize(3);
    d->frames[0].stop = true;
    EXPECT_FALSE(MovieClip(d).isPlaying());
    EXPECT_FALSE(MovieClip(nullptr).isPlaying());
    d->frames[0].stop = false;
    MovieClip offStage(d);  // timelines run off the stage
    // Four steps through three frames starting from 1 go 2, 3, 1, 2.
    loop.frames(4);
    EXPECT_EQ(offStage.currentFrame(), 2);
}
