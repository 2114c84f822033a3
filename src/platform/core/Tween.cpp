/*
 * Animates numeric properties of a target through a listener in the scheduler's Tweens phase. The
 * listener's callback owns the record, while handles and the registry hold weak references, so
 * cancelling the frame task is what frees a tween. start() builds the record, begin() captures
 * current values and takes channels from rival tweens, step() writes eased values, and finish()
 * ends it. The record keeps a raw pointer to the scheduler that was installed at its start.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <cmath>

namespace vp {

namespace detail {
struct TweenRecord {
    struct Channel {
        TweenProperty property;
        double start = 0;
        double end = 0;
    };
    TweenTarget target;
    std::vector<Channel> channels;
    Scheduler* scheduler = nullptr;
    double startTime = 0;
    double duration = 0;
    Ease ease = Ease::QuadOut;
    bool from = false;
    bool started = false;
    bool done = false;
    std::function<void()> onComplete;
    TaskHandle task;
};
}  // namespace detail

using detail::TweenRecord;

struct TweenAccess {
    static TweenHandle make(const std::shared_ptr<TweenRecord>& r) { return TweenHandle(r); }
};

namespace {

constexpr double kOvershoot = 1.70158;
constexpr double kTimeSlack = 1e-9;  // frame times are sums of 1/30 s steps

std::vector<std::weak_ptr<TweenRecord>>& registry() {
    static std::vector<std::weak_ptr<TweenRecord>> r;
    return r;
}

void prune() {
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(),
                           [](const std::weak_ptr<TweenRecord>& w) {
                               auto t = w.lock();
                               return !t || t->done;
                           }),
            r.end());
}

// Returns owning pointers, so callers can finish the records while iterating even though that
// releases the frame callback holding them.
std::vector<std::shared_ptr<TweenRecord>> tweensOf(const TweenTarget& target) {
    prune();
    std::vector<std::shared_ptr<TweenRecord>> out;
    if (target.owner.expired()) return out;
    for (auto& w : registry())
        if (auto t = w.lock(); t && !t->done && t->target.sameAs(target)) out.push_back(std::move(t));
    return out;
}

// Ends a tween without its completion; the caller keeps the record alive.
void finish(TweenRecord& r) {
    r.done = true;
    r.onComplete = nullptr;
    r.task.cancel();
}

void begin(const std::shared_ptr<TweenRecord>& r, void* address) {
    for (auto& other : tweensOf(r->target)) {
        // Tweens still waiting out their delay keep their channels; they take over in turn when
        // they begin.
        if (other == r || !other->started) continue;
        auto& ch = other->channels;
        ch.erase(std::remove_if(ch.begin(), ch.end(),
                                [&](const TweenRecord::Channel& c) {
                                    return std::any_of(r->channels.begin(), r->channels.end(), [&](auto& mine) {
                                        return mine.property.key == c.property.key;
                                    });
                                }),
                 ch.end());
        if (ch.empty()) finish(*other);
    }
    for (auto& c : r->channels) {
        // For a property now at 10, a "from" tween given 0 sets end to 10 and jumps the property
        // to 0, whereas a "to" tween given 50 sets start to 10 and writes nothing yet.
        if (r->from) {
            c.end = c.property.get(address);
            c.property.set(address, c.start);
        } else {
            c.start = c.property.get(address);
        }
    }
    r->started = true;
}

void step(const std::shared_ptr<TweenRecord>& r) {
    if (r->done) return;
    // Held for the whole step, so a setter that drops the last outside reference can't destroy the
    // target midway.
    auto alive = r->target.owner.lock();
    if (!alive) {
        finish(*r);
        return;
    }
    const double now = r->scheduler->now();
    if (now + kTimeSlack < r->startTime) return;
    if (!r->started) begin(r, r->target.address);
    const double elapsed = now - r->startTime;
    // A zero duration counts as last before the division below is reached. The slack stops
    // rounding in summed frame times from costing an extra frame.
    const bool last = r->duration <= 0 || elapsed + kTimeSlack >= r->duration;
    const double eased = last ? 1.0 : ease(r->ease, std::clamp(elapsed / r->duration, 0.0, 1.0));
    // By index: a setter may start another tween that takes channels from this one.
    for (std::size_t i = 0; i < r->channels.size(); ++i) {
        // Copied because the setter may cause this channel to be erased while its own function is
        // running.
        const auto c = r->channels[i];
        // A QuadOut tween from 10 to 50, halfway through its duration, has eased progress 0.5 *
        // 1.5 = 0.75 and writes 10 + 40 * 0.75 = 40.
        c.property.set(r->target.address, c.start + (c.end - c.start) * eased);
    }
    // A setter may have killed or overwritten this tween, in which case the completion must not
    // run.
    if (last && !r->done) {
        // Moved out before finish() clears it and called last, so the completion sees the tween
        // ended and can start another on the same properties.
        auto done = std::move(r->onComplete);
        finish(*r);
        if (done) done();
    }
}

}  // namespace

// Each curve runs from 0 to 1. The back curves leave that range on the way: at t = 0.5 BackIn
// gives about -0.088 and BackOut about 1.088. The halves of QuadInOut meet at 0.5.
double ease(Ease e, double t) {
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return t * (2 - t);
        case Ease::QuadInOut:
            return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::BackIn:
            return t * t * ((kOvershoot + 1) * t - kOvershoot);
        case Ease::BackOut: {
            const double u = t - 1;
            return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
        }
    }
    return t;
}

bool TweenHandle::running() const {
    auto r = record_.lock();
    // A record whose target died lingers until its next step, so the owner is checked as well.
    return r && !r->done && !r->target.owner.expired();
}

void TweenHandle::kill() {
    if (auto r = record_.lock()) finish(*r);
    record_.reset();
}

TaskHandle TweenHandle::task() const {
    auto r = record_.lock();
    return r ? r->task : TaskHandle();
}

namespace Tweener {

TweenHandle start(const TweenTarget& target, double seconds, std::vector<TweenValue> values, TweenOptions options) {
    if (target.owner.expired()) return {};
    auto r = std::make_shared<TweenRecord>();
    r->target = target;
    r->scheduler = &Scheduler::instance();
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    double delay = options.delay;
    if (!std::isfinite(delay) || delay < 0) delay = 0;
    r->startTime = r->scheduler->now() + delay;
    r->duration = seconds;
    r->ease = options.ease;
    r->from = options.from;
    r->onComplete = std::move(options.onComplete);
    // Both ends start as the given value; begin() replaces the one that has to come from the
    // target.
    for (auto& v : values) r->channels.push_back({std::move(v.property), v.value, v.value});
    // The captured pointer keeps the record alive. The task must be stored before step() runs
    // below, since finish() cancels through it.
    r->task = r->scheduler->onFrame(FramePhase::Tweens, [r] { step(r); });
    prune();
    registry().push_back(r);
    // A "from" tween shows its start values even during a delay; `started` then keeps step() from
    // beginning it twice.
    if (r->from) begin(r, target.address);
    if (delay <= 0) step(r);
    return TweenAccess::make(r);
}

void killTweensOf(const TweenTarget& target) {
    for (auto& r : tweensOf(target)) finish(*r);
}

bool isTweening(const TweenTarget& target) { return !tweensOf(target).empty(); }

std::size_t count() {
    prune();
    return registry().size();
}

}  // namespace Tweener

}  // namespace vp
