/*
 * Forwards each draw to the platform layer's randomUnit, keeping no state here.
 */
#include "framework/utils/RandomSource.h"

#include "platform/core/Random.h"

namespace velmar {

double random01() { return vp::randomUnit(); }

}  // namespace velmar
