#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace vp {

// A source of uniform numbers in [0, 1). The process-wide source is replaceable,
// so tests can seed or script it.
class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;

    static Random& instance();
    // Installs `source` as the process-wide source and returns the previous one.
    static std::shared_ptr<Random> install(std::shared_ptr<Random> source);

protected:
    // Maps 64 random bits onto [0, 1) with 53 bits of precision.
    static double fromBits(std::uint64_t bits) { return static_cast<double>(bits >> 11) * 0x1.0p-53; }
};

// A fast generator; seeded from the system when no seed is given.
class SeededRandom final : public Random {
public:
    SeededRandom();
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    double next() override { return fromBits(engine_()); }

private:
    std::mt19937_64 engine_;
};

// Numbers from the operating system's cryptographic generator (for identities).
class SecureRandom final : public Random {
public:
    double next() override;
};

// Returns the given numbers in turn, then starts again (for tests).
class ScriptedRandom final : public Random {
public:
    explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
    double next() override;

private:
    std::vector<double> values_;
    std::size_t at_ = 0;
};

// Installs a source for the lifetime of the scope and puts the previous one back.
class ScopedRandom {
public:
    explicit ScopedRandom(std::shared_ptr<Random> source) : previous_(Random::install(std::move(source))) {}
    ~ScopedRandom() { Random::install(std::move(previous_)); }
    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;

private:
    std::shared_ptr<Random> previous_;
};

// Uniform in [0, 1) from the process-wide source.
inline double randomUnit() { return Random::instance().next(); }

}  // namespace vp
