#include "framework/utils/RandomSource.h"

#include <random>

namespace velmar {

// Until the platform's replaceable source is available: a seeded engine.
double random01() {
    static std::mt19937_64 engine{std::random_device{}()};
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

}  // namespace velmar
