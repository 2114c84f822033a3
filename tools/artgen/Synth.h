#pragma once

#include <string>
#include <vector>

namespace artgen {

constexpr int kSampleRate = 22050;

// Short synthesised effects; `pitch` transposes (1 = as written), so each theme
// has its own voice. Samples in [-1, 1], mono.
std::vector<float> synthEffect(const std::string& kind, double pitch = 1.0);

}  // namespace artgen
