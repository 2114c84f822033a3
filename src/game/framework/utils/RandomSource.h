#pragma once

namespace velmar {

// Uniform in [0, 1) from the application's random source.
double random01();

}  // namespace velmar
