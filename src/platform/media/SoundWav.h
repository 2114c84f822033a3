#pragma once

#include <cstdint>
#include <vector>

namespace vp {

// 16-bit PCM WAV bytes of mono or interleaved stereo samples in [-1, 1].
std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate, int channels = 1);

}  // namespace vp
