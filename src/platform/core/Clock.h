#pragma once

#include <cstdint>

namespace vp {

// The one time source of the application. `seconds()` is monotonic and drives
// frames, delayed calls, timers and tweens; `wallMillis()` is the calendar clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double seconds() const = 0;
    virtual std::int64_t wallMillis() const = 0;
};

class SystemClock final : public Clock {
public:
    double seconds() const override;
    std::int64_t wallMillis() const override;
};

// Moves only when a test advances it.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::int64_t wallStartMillis = 1'800'000'000'000LL) : wall0_(wallStartMillis) {}
    double seconds() const override { return now_; }
    std::int64_t wallMillis() const override {
        return wall0_ + static_cast<std::int64_t>(now_ * 1000.0 + 0.5);
    }
    void set(double seconds) { now_ = seconds; }
    void setWallMillis(std::int64_t wall) { wall0_ = wall - static_cast<std::int64_t>(now_ * 1000.0 + 0.5); }

private:
    double now_ = 0.0;
    std::int64_t wall0_;
};

}  // namespace vp
