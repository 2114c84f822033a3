#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace velmar {

// Makes the 36-character identifier of a new device guest: the SHA-1 (the platform
// digest's) of the time,
// the device's capability text, a random number and a per-run counter, written as
// upper-case hexadecimal digits in groups of 8-4-4-4-12.
class GUID {
public:
    // Sources of the input; tests replace them. The defaults are the wall clock,
    // the operating system's cryptographic random source mapped to [0, 1), and the
    // device's capability text.
    struct Sources {
        std::function<std::int64_t()> nowMillis;
        std::function<double()> random01;
        std::function<std::string()> capabilities;
    };

    static std::string create();
    static void setSources(Sources s);
    static void resetSources();
    // The per-run counter (starts at 0, raised after every GUID).
    static std::uint64_t counter();
    static void resetCounter();

    // The text whose digest gives the GUID (exposed for tests).
    static std::string inputText(std::int64_t millis, std::string_view capabilities, double random, std::uint64_t counter);
    // The bytes that a text contributes to the digest: the low 8 bits of each of its
    // UTF-16 code units, in order (the text is given in UTF-8).
    static std::string lowBytesOfUtf16(std::string_view utf8);
    // The 36-character form of a digest.
    static std::string format(const std::array<std::uint8_t, 20>& digest);

    // A URL-encoded list of the device's and runtime's properties, the same on every call.
    static std::string deviceCapabilities();
};

}  // namespace velmar
