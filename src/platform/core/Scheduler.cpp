/*
 * Runs timed work from one clock. Delayed calls and timers wait in a queue ordered by due time,
 * while frame listeners sit in one list per phase; tick() runs the phases with the due calls
 * between them. Handles are weak, so cancelling just flags the shared record, which the queue or
 * list drops when it next meets it. TaskScope gathers handles so an owner can cancel them
 * together, and ManualLoop drives a scheduler of its own from a virtual clock. A scheduler has to
 * be installed before a TaskScope schedules anything.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Check.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <limits>

namespace vp {

namespace detail {
// One record serves all three kinds of work: `once` holds a delayed call or a frame listener,
// `repeating` a timer. The scheduler's containers own it, and handles merely observe it.
struct Task {
    double due = 0;
    std::uint64_t seq = 0;
    double interval = 0;
    int repeatCount = 0;
    int fired = 0;
    bool cancelled = false;
    bool frameTask = false;
    std::function<void()> once;
    std::function<void(int)> repeating;
    // Clearing the functions frees their captures at once, even though the record may stay queued
    // until it reaches the top.
    void cancel() {
        cancelled = true;
        once = nullptr;
        repeating = nullptr;
    }
};
}  // namespace detail

namespace {
Scheduler* g_instance = nullptr;

// Swallows exceptions after logging them, so one failing callback can't stop the rest of the pump
// or frame.
template <class F>
void guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        spdlog::error("uncaught failure in {}: {}", what, e.what());
    } catch (...) {
        spdlog::error("uncaught failure in {}", what);
    }
}
}  // namespace

void TaskHandle::cancel() {
    if (auto t = task_.lock()) t->cancel();
    task_.reset();
}

bool TaskHandle::pending() const {
    auto t = task_.lock();
    return t && !t->cancelled;
}

// A priority_queue keeps its largest element on top, so "later" must compare as larger for the
// earliest task to come out first. The sequence number breaks ties in scheduling order.
bool Scheduler::Later::operator()(const std::shared_ptr<detail::Task>& a,
                                  const std::shared_ptr<detail::Task>& b) const {
    if (a->due != b->due) return a->due > b->due;
    return a->seq > b->seq;
}

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {}

Scheduler::~Scheduler() {
    // A scheduler that has already been replaced must not clear its successor.
    if (g_instance == this) g_instance = nullptr;
}

Scheduler& Scheduler::instance() {
    check(g_instance != nullptr, "no scheduler installed: the host or a test loop installs one before anything is timed");
    return *g_instance;
}

bool Scheduler::hasInstance() { return g_instance != nullptr; }

void Scheduler::install(Scheduler* s) { g_instance = s; }

TaskHandle Scheduler::callLater(double seconds, std::function<void()> fn) {
    auto t = std::make_shared<detail::Task>();
    // A NaN due time would break the queue's ordering, so odd delays become 0.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    t->due = now() + seconds;
    t->seq = ++seq_;
    t->once = std::move(fn);
    queue_.push(t);
    return TaskHandle(t);
}

TaskHandle Scheduler::repeat(double interval, int repeatCount, std::function<void(int)> fn) {
    auto t = std::make_shared<detail::Task>();
    // The 1 ms floor keeps `due` moving forward; with an interval of 0, runDue() would requeue the
    // timer at the same time and never leave its loop.
    if (!std::isfinite(interval) || interval < 0.001) interval = 0.001;
    t->interval = interval;
    t->repeatCount = std::max(0, repeatCount);
    t->due = now() + interval;
    t->seq = ++seq_;
    t->repeating = std::move(fn);
    queue_.push(t);
    return TaskHandle(t);
}

TaskHandle Scheduler::onFrame(FramePhase phase, std::function<void()> fn) {
    auto t = std::make_shared<detail::Task>();
    t->frameTask = true;
    t->seq = ++seq_;
    t->once = std::move(fn);
    frame_[static_cast<int>(phase)].push_back(t);
    return TaskHandle(t);
}

// The queue can't remove from its middle, so cancelled tasks go when they surface at the top.
void Scheduler::dropCancelled() {
    while (!queue_.empty() && queue_.top()->cancelled) queue_.pop();
}

void Scheduler::runDue() {
    // Both limits are fixed at entry. If seq_ is 7 here, a zero-delay call made by a callback gets
    // 8 and is held back, so self-rescheduling work can't trap the loop.
    const std::uint64_t limit = seq_;
    const double t = now();
    std::vector<std::shared_ptr<detail::Task>> deferred;
    for (;;) {
        dropCancelled();
        if (queue_.empty() || queue_.top()->due > t) break;
        auto task = queue_.top();
        queue_.pop();
        if (task->seq > limit) {  // scheduled during this pump: next pump
            deferred.push_back(std::move(task));
            continue;
        }
        if (task->repeating) {
            const int n = ++task->fired;
            auto fn = task->repeating;  // survives a cancel from inside the call
            const bool last = task->repeatCount > 0 && n >= task->repeatCount;
            // The timer is requeued before its call, so a cancel from inside flags the queued
            // record.
            if (!last) {
                task->due += task->interval;
                // Slightly late timers catch up, very late ones skip. With interval 0.1 and due
                // 1.0, at t = 1.15 the next due is 1.1 and fires in this same pump; at t = 1.25,
                // 1.1 lies more than one interval back, so it moves to 1.35.
                if (task->due < t - task->interval) task->due = t + task->interval;
                queue_.push(task);
            } else {
                task->cancelled = true;
            }
            guarded("timer", [&] { fn(n); });
            if (last) task->repeating = nullptr;
        } else {
            // Taken out and cancelled first, so the handle is no longer pending while the call
            // runs.
            auto fn = std::move(task->once);
            task->cancel();
            if (fn) guarded("delayed call", fn);
        }
    }
    // Pushed back after the loop, because inside it they would surface again at once.
    for (auto& d : deferred) queue_.push(std::move(d));
}

void Scheduler::runPhase(FramePhase p) {
    auto& list = frame_[static_cast<int>(p)];
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& t) { return t->cancelled; }), list.end());
    // Callbacks may add listeners and so reallocate the list. The copy keeps iteration valid and
    // leaves new listeners for the phase's next run.
    const auto snapshot = list;
    for (auto& task : snapshot) {
        // An earlier listener in this run may have cancelled this one.
        if (task->cancelled) continue;
        auto fn = task->once;
        guarded("frame listener", fn);
    }
}

void Scheduler::tick() {
    runPhase(FramePhase::Timelines);
    runPhase(FramePhase::EnterFrame);
    // Due calls come before Tweens, so a tween started by one is stepped in the same tick.
    runDue();
    runPhase(FramePhase::Tweens);
    runPhase(FramePhase::Network);
}

double Scheduler::nextDue() const {
    auto& self = const_cast<Scheduler&>(*this);
    self.dropCancelled();
    return queue_.empty() ? std::numeric_limits<double>::infinity() : queue_.top()->due;
}

std::size_t Scheduler::pendingCount() const {
    std::size_t n = 0;
    auto copy = queue_;
    while (!copy.empty()) {
        if (!copy.top()->cancelled) ++n;
        copy.pop();
    }
    return n;
}

TaskHandle TaskScope::callLater(double seconds, std::function<void()> fn) {
    return adopt(Scheduler::instance().callLater(seconds, std::move(fn)));
}

TaskHandle TaskScope::repeat(double interval, int repeatCount, std::function<void(int)> fn) {
    return adopt(Scheduler::instance().repeat(interval, repeatCount, std::move(fn)));
}

TaskHandle TaskScope::onFrame(FramePhase phase, std::function<void()> fn) {
    return adopt(Scheduler::instance().onFrame(phase, std::move(fn)));
}

TaskHandle TaskScope::adopt(TaskHandle h) {
    prune();
    handles_.push_back(h);
    return h;
}

void TaskScope::prune() {
    // Finished handles are swept once 32 have gathered, which spares small scopes a scan on each
    // adoption.
    if (handles_.size() < 32) return;
    handles_.erase(std::remove_if(handles_.begin(), handles_.end(), [](auto& h) { return !h.pending(); }),
                   handles_.end());
}

void TaskScope::cancelAll() {
    // Cancelling destroys captured objects, whose destructors may reach this scope again, so the
    // loop works on a detached list.
    auto handles = std::move(handles_);
    handles_.clear();
    for (auto& h : handles) h.cancel();
}

std::size_t Scheduler::frameTaskCount() const {
    std::size_t n = 0;
    for (const auto& phase : frame_)
        for (const auto& t : phase) n += t->cancelled ? 0 : 1;
    return n;
}

std::size_t TaskScope::pendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(handles_.begin(), handles_.end(), [](auto& h) { return h.pending(); }));
}

ManualLoop::ManualLoop(std::int64_t wallStartMillis)
    : clock_(wallStartMillis), scheduler_(clock_), previous_(Scheduler::hasInstance() ? &Scheduler::instance() : nullptr),
      nextFrame_(Scheduler::kFrameSeconds) {
    Scheduler::install(&scheduler_);
}

ManualLoop::~ManualLoop() {
    Scheduler::install(previous_);
}

// Jumps from event to event. From time 0, advance(0.05) with a call due at 0.02 stops at 0.02 for
// the call and at 0.0333 for the frame, then settles at 0.05.
void ManualLoop::advance(double seconds) {
    const double target = clock_.seconds() + std::max(0.0, seconds);
    const double eps = 1e-9;
    for (;;) {
        const double due = scheduler_.nextDue();
        const double next = std::min(due, nextFrame_);
        if (next > target + eps) break;
        clock_.set(std::max(clock_.seconds(), next));
        // A call due together with the frame is left to tick(), which keeps its place between the
        // phases.
        if (nextFrame_ <= next + eps) {
            nextFrame_ += Scheduler::kFrameSeconds;
            scheduler_.tick();
            if (afterFrame) afterFrame();
        } else {
            scheduler_.runDue();
        }
    }
    clock_.set(target);
    scheduler_.runDue();
}

void ManualLoop::frames(int n) {
    // The distance is recomputed each time, so a clock standing between frames first covers the
    // remainder.
    for (int i = 0; i < n; ++i) advance(nextFrame_ - clock_.seconds());
}

void ManualLoop::pump() { scheduler_.runDue(); }

}  // namespace vp
