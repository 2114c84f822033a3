/*
 * Checks the scheduler on a manual loop, where time moves only when a test advances it, so the
 * results do not depend on the machine's speed. Covered are the order of delayed calls, repeats,
 * frame phases, cancelling by handle or by owner, and failures inside a call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scheduler.h"

using namespace vp;

TEST(Scheduler, CallsRunInTimeOrderTiesInScheduleOrder) {
    ManualLoop loop;
    auto& s = loop.scheduler();
    std::vector<std::string> log;
    (void)s.callLater(0.5, [&] { log.push_back("b@" + std::to_string(loop.clock().seconds())); });
    (void)s.callLater(0.2, [&] { log.push_back("a1"); });
    (void)s.callLater(0.2, [&] { log.push_back("a2"); });
    auto cancelled = s.callLater(0.3, [&] { log.push_back("never"); });
    cancelled.cancel();
    loop.advance(0.4);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2"}));
    loop.advance(0.1);
    ASSERT_EQ(log.size(), 3u);
    // to_string() writes 0.5 as "0.500000", so only the start is compared. It also shows that the
    // clock stood at the call's due time.
    EXPECT_EQ(log[2].substr(0, 5), "b@0.5");
}

TEST(Scheduler, ZeroDelayNeverRunsInsideTheSchedulingCall) {
    ManualLoop loop;
    int n = 0;
    (void)loop.scheduler().callLater(0, [&] {
        ++n;
        (void)loop.scheduler().callLater(0, [&] { ++n; });
        // Still 1 here: the inner call waits for the next pump, so zero delays cannot nest without
        // end.
        EXPECT_EQ(n, 1);
    });
    EXPECT_EQ(n, 0);
    loop.pump();
    EXPECT_EQ(n, 1);
    loop.pump();
    EXPECT_EQ(n, 2);
}

TEST(Scheduler, RepeatingTimerCountsAndStops) {
    ManualLoop loop;
    std::vector<int> fired;
    (void)loop.scheduler().repeat(1.25, 3, [&](int k) { fired.push_back(k); });
    // Calls fall due at 1.25, 2.5 and 3.75 seconds; the rest of the ten shows that no fourth one
    // comes.
    loop.advance(10);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
}

TEST(Scheduler, ScopeCancelsCallsOfItsOwnerOnly) {
    ManualLoop loop;
    int mine = 0, other = 0;
    auto scope = std::make_unique<TaskScope>();
    TaskScope otherScope;
    scope->callLater(1, [&] { ++mine; });
    scope->repeat(0.1, 0, [&](int) { ++mine; });
    otherScope.callLater(1, [&] { ++other; });
    scope.reset();  // the owner dies: its calls become nothing
    loop.advance(2);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(other, 1);
}

TEST(Scheduler, FramesFollowTheFrameRateAndPhaseOrder) {
    ManualLoop loop;
    std::vector<std::string> log;
    (void)loop.scheduler().onFrame(FramePhase::Tweens, [&] { log.push_back("tween"); });
    (void)loop.scheduler().onFrame(FramePhase::Timelines, [&] { log.push_back("timeline"); });
    // The tween callback was added first but runs second, so the phase decides, not the order of
    // adding.
    loop.frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"timeline", "tween", "timeline", "tween"}));
    int frames = 0;
    auto h = loop.scheduler().onFrame(FramePhase::EnterFrame, [&] { ++frames; });
    loop.advance(1.0);
    EXPECT_EQ(frames, Scheduler::kFrameRate);
    h.cancel();
    loop.advance(1.0);
    EXPECT_EQ(frames, Scheduler::kFrameRate);
}

TEST(Scheduler, FailingCallIsLoggedAndTheLoopGoesOn) {
    ManualLoop loop;
    int after = 0;
    (void)loop.scheduler().callLater(0.1, [] { throw std::runtime_error("boom"); });
    (void)loop.scheduler().callLater(0.1, [&] { ++after; });
    // Both calls are due together and the failing one was scheduled first, so the second runs only
    // if the exception is caught.
    loop.advance(0.2);
    EXPECT_EQ(after, 1);
}

TEST(SchedulerDeathTest, NoInstalledSchedulerStopsWithAMessageInEveryBuild) {
    // An installed scheduler would keep both calls below from stopping the process.
    ASSERT_FALSE(Scheduler::hasInstance());
    EXPECT_DEATH(Scheduler::instance(), "no scheduler installed");
    EXPECT_DEATH(TaskScope().callLater(1, [] {}), "no scheduler installed");
}
