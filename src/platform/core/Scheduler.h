#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

#include "platform/core/Clock.h"

namespace vp {

namespace detail {
struct Task;
}

// A weak handle on a scheduled call, timer or frame listener. Copyable; the
// handle never keeps the call alive and cancelling a finished call does nothing.
class TaskHandle {
public:
    TaskHandle() = default;
    void cancel();
    bool pending() const;

private:
    friend class Scheduler;
    explicit TaskHandle(std::weak_ptr<detail::Task> t) : task_(std::move(t)) {}
    std::weak_ptr<detail::Task> task_;
};

// Order of the work done in one displayed frame.
enum class FramePhase { Timelines = 0, EnterFrame = 1, Tweens = 2, Network = 3, Count = 4 };

// Drives everything timed from one clock: delayed calls, timers, tweens and the
// per-frame work. Calls due at the same moment run in the order scheduled.
class Scheduler {
public:
    static constexpr int kFrameRate = 30;
    static constexpr double kFrameSeconds = 1.0 / kFrameRate;

    explicit Scheduler(const Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The process-wide scheduler that platform objects use. Installed by the host
    // (or a test loop) for its lifetime.
    static Scheduler& instance();
    static bool hasInstance();
    static void install(Scheduler* s);

    const Clock& clock() const { return clock_; }
    double now() const { return clock_.seconds(); }
    std::int64_t wallMillis() const { return clock_.wallMillis(); }

    // Runs `fn` once, `seconds` from now (0 runs on the next pump, never inside this call).
    // The handle is the only way to cancel it: keep it, or schedule through a TaskScope.
    [[nodiscard]] TaskHandle callLater(double seconds, std::function<void()> fn);
    // Runs `fn(n)` every `interval` seconds, n counting from 1; `repeatCount` 0 repeats forever.
    [[nodiscard]] TaskHandle repeat(double interval, int repeatCount, std::function<void(int)> fn);
    // Runs `fn` in the given phase of every frame until cancelled.
    [[nodiscard]] TaskHandle onFrame(FramePhase phase, std::function<void()> fn);

    // Runs every call whose time has come. Calls scheduled meanwhile wait for the next pump.
    void runDue();
    // One displayed frame: timelines, enter-frame work, due calls, tweens, network.
    void tick();
    // Time of the earliest pending call, or +infinity.
    double nextDue() const;
    // Delayed calls and timers still to run.
    std::size_t pendingCount() const;
    // Frame listeners (and the tweens that run on them) still attached.
    std::size_t frameTaskCount() const;

private:
    struct Later {
        bool operator()(const std::shared_ptr<detail::Task>& a, const std::shared_ptr<detail::Task>& b) const;
    };
    void runPhase(FramePhase p);
    void dropCancelled();

    const Clock& clock_;
    std::uint64_t seq_ = 0;
    std::priority_queue<std::shared_ptr<detail::Task>, std::vector<std::shared_ptr<detail::Task>>, Later> queue_;
    std::vector<std::shared_ptr<detail::Task>> frame_[static_cast<int>(FramePhase::Count)];
};

// Owns the calls it schedules and cancels them all when it goes: give one to every
// object whose pending calls must die with it.
class TaskScope {
public:
    TaskScope() = default;
    ~TaskScope() { cancelAll(); }
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;

    TaskHandle callLater(double seconds, std::function<void()> fn);
    TaskHandle repeat(double interval, int repeatCount, std::function<void(int)> fn);
    TaskHandle onFrame(FramePhase phase, std::function<void()> fn);
    TaskHandle adopt(TaskHandle h);
    void cancelAll();
    std::size_t pendingCount() const;

private:
    void prune();
    std::vector<TaskHandle> handles_;
};

// A virtual clock with its scheduler, for tests and the headless host: time moves
// only when advanced, frames fall on the frame cadence, calls fire at their exact times.
class ManualLoop {
public:
    explicit ManualLoop(std::int64_t wallStartMillis = 1'800'000'000'000LL);
    ~ManualLoop();
    VirtualClock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    // Advances by `seconds`, running frames and due calls in time order.
    void advance(double seconds);
    // Advances by whole frames.
    void frames(int n);
    // Runs what is due now without moving time (completions posted with delay 0).
    void pump();
    // Hook run at every frame after the scheduler's tick (the headless host renders here).
    std::function<void()> afterFrame;

private:
    VirtualClock clock_;
    Scheduler scheduler_;
    Scheduler* previous_;
    double nextFrame_;
};

}  // namespace vp
