/*
 * Packs float samples into a complete WAV file in memory, a 44-byte header followed by the samples
 * as little-endian 16-bit integers in the order given.
 */
#include "platform/media/SoundWav.h"

#include <algorithm>
#include <cmath>

namespace vp {

std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate, int channels) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { out.push_back(std::uint8_t(v)); out.push_back(std::uint8_t(v >> 8)); };
    auto tag = [&](const char (&t)[5]) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i]));
    };
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    out.reserve(44 + dataBytes);
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes of the 44: 100 samples give 200
    // data bytes and 236 here.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(std::uint16_t(channels));
    u32(std::uint32_t(sampleRate));
    u32(std::uint32_t(sampleRate * channels * 2));
    u16(std::uint16_t(channels * 2));
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float s : samples) {
        // NaN passes through clamp unchanged and has no defined rounding, so non-finite values
        // become silence. Full scale maps to -32767..32767, which always fits 16 bits.
        float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        u16(std::uint16_t(std::int16_t(std::lround(c * 32767.0f))));
    }
    return out;
}

}  // namespace vp
