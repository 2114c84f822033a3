/*
 * Holds the process-wide random source, seeded from the system by default and replaceable, and
 * implements the secure and the scripted source.
 */
#include "platform/core/Random.h"

#include <openssl/rand.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace vp {

namespace {
std::shared_ptr<Random>& current() {
    static std::shared_ptr<Random> source = std::make_shared<SeededRandom>();
    return source;
}
}  // namespace

Random& Random::instance() { return *current(); }

// Returns the replaced source so that the caller can put it back; null installs a freshly seeded
// one. References from instance() stay valid only while somebody owns their source.
std::shared_ptr<Random> Random::install(std::shared_ptr<Random> source) {
    if (!source) source = std::make_shared<SeededRandom>();
    auto previous = std::move(current());
    current() = std::move(source);
    return previous;
}

SeededRandom::SeededRandom() {
    std::random_device device;
    std::seed_seq seq{device(), device(), device(), device()};
    engine_.seed(seq);
}

double SecureRandom::next() {
    unsigned char bytes[8];
    // A failing system generator is not something to paper over with a weaker one.
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("system random generator failed");
    std::uint64_t bits;
    std::memcpy(&bits, bytes, sizeof bits);
    return fromBits(bits);
}

double ScriptedRandom::next() {
    if (values_.empty()) return 0;
    double v = values_[at_];
    at_ = (at_ + 1) % values_.size();
    // Brings a value into [0, 1): 1.25 and -0.25 both give 0.25. The negated test also catches
    // NaN, which becomes 0 like infinity.
    if (!(v >= 0) || v >= 1) v = std::fmod(std::fabs(std::isfinite(v) ? v : 0), 1.0);
    return v;
}

}  // namespace vp
