#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Scheduler.h"

namespace vp {

enum class Ease { Linear, QuadIn, QuadOut, QuadInOut, BackIn, BackOut };

// Eased progress for a linear progress t in [0, 1]; the back easings overshoot by 1.70158.
double ease(Ease e, double t);

// What a tween animates: an object held by a shared_ptr. Identity is the owning
// control block together with the address, so a dead object's tweens never match
// a newer object at the same address.
struct TweenTarget {
    std::weak_ptr<void> owner;
    void* address = nullptr;

    TweenTarget() = default;
    template <class T>
    TweenTarget(const std::shared_ptr<T>& p) : owner(p), address(const_cast<void*>(static_cast<const void*>(p.get()))) {}  // NOLINT
    bool sameAs(const TweenTarget& o) const {
        return address == o.address && !owner.owner_before(o.owner) && !o.owner.owner_before(owner);
    }
};

// One numeric property of a target: an explicit key (its identity on the target,
// for overwriting) and how to read and write it. The accessors get the target's
// address and are only called while the target is alive.
struct TweenProperty {
    int key = 0;
    std::function<double(void*)> get;
    std::function<void(void*, double)> set;
};

struct TweenValue {
    TweenProperty property;
    double value = 0;  // the end value of a "to" tween, the start value of a "from" tween
};

struct TweenOptions {
    Ease ease = Ease::QuadOut;
    double delay = 0;  // seconds before the tween starts
    bool from = false;  // animate from the given values to the current ones
    std::function<void()> onComplete;
};

namespace detail {
struct TweenRecord;
}

// A weak handle on a tween. Copyable; it keeps nothing alive.
class TweenHandle {
public:
    TweenHandle() = default;
    // True until the tween completes, is killed, is overwritten on all its properties or its target dies.
    bool running() const;
    // Stops it where it is; its completion never runs.
    void kill();
    // The frame task behind the tween, for an owner's TaskScope to adopt.
    TaskHandle task() const;

private:
    friend struct TweenAccess;
    explicit TweenHandle(std::weak_ptr<detail::TweenRecord> r) : record_(std::move(r)) {}
    std::weak_ptr<detail::TweenRecord> record_;
};

// Tweens of numeric properties over seconds, driven by the installed scheduler's
// Tweens frame phase and its clock.
//
// A tween takes over its properties when it starts (at once without a delay, a
// "from" tween at once too, otherwise when its delay ends): every running tween
// of the same target loses those properties and, left with none, ends without
// its completion. A zero-length tween without delay lands and completes inside
// the call. A tween whose target died is dropped silently.
namespace Tweener {
[[nodiscard]] TweenHandle start(const TweenTarget& target, double seconds, std::vector<TweenValue> values, TweenOptions options = {});
// Kills every tween of the target, leaving it where it is, without completions.
void killTweensOf(const TweenTarget& target);
bool isTweening(const TweenTarget& target);
// Tweens alive anywhere (for tests and diagnostics).
std::size_t count();
}  // namespace Tweener

}  // namespace vp
