/*
 * Joins several inputs into one text, hashes it and lays the digest out as an identifier. create()
 * runs the whole path: it reads the replaceable sources, builds the text, reduces it to bytes,
 * hashes and formats. The sources and the counter are static state shared by all callers, while
 * the text, byte and format steps depend on their arguments alone and can be checked separately.
 */
#include "mobile/GUID.h"

#include <chrono>
#include <cfloat>

#include <sys/utsname.h>

#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/io/Digest.h"
#include "platform/io/Json.h"

namespace velmar {

namespace {

// Starts again at 0 with each process, so it tells apart ids made in the same millisecond of one
// run; between runs the time and the random part have to differ.
std::uint64_t g_counter = 0;

// The guest id is the guest's only credential: the random part comes from the
// operating system's cryptographic generator, which throws rather than weaken.
double osRandom01() {
    static vp::SecureRandom source;
    return source.next();
}

std::int64_t wallNow() {
    // The system clock serves while no scheduler exists, so an id can also be made that early.
    if (vp::Scheduler::hasInstance()) return vp::Scheduler::instance().wallMillis();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

GUID::Sources defaults() { return {wallNow, osRandom01, GUID::deviceCapabilities}; }

GUID::Sources& sources() {
    static GUID::Sources s = defaults();
    return s;
}

std::string urlEncode(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a byte such as 0xC3 could be negative as a plain char, and c >> 4
    // would then index before the table. Multi-byte characters are escaped byte by byte.
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string GUID::create() {
    auto& s = sources();
    // C++ leaves the order of these argument calls open, so no source may rely on another having
    // run first. Scaling by DBL_MAX keeps the number finite because the draw is below 1.
    const std::string input = inputText(s.nowMillis(), s.capabilities(), s.random01() * DBL_MAX, g_counter);
    // Raised only after the sources have answered: if one throws, the counter keeps its value.
    ++g_counter;
    return format(vp::digest::sha1(lowBytesOfUtf16(input)));
}

void GUID::setSources(Sources s) {
    // An empty function in s falls back to its default, so one source can be replaced alone;
    // calling an empty std::function would throw.
    auto d = defaults();
    if (!s.nowMillis) s.nowMillis = d.nowMillis;
    if (!s.random01) s.random01 = d.random01;
    if (!s.capabilities) s.capabilities = d.capabilities;
    sources() = std::move(s);
}

void GUID::resetSources() { sources() = defaults(); }
std::uint64_t GUID::counter() { return g_counter; }
void GUID::resetCounter() { g_counter = 0; }

std::string GUID::inputText(std::int64_t millis, std::string_view capabilities, double random, std::uint64_t counter) {
    // The parts follow each other without separators, and changing their order or number format
    // changes the resulting digest.
    std::string text = std::to_string(millis);
    text += capabilities;
    text += vp::json::numberToText(random);
    text += std::to_string(counter);
    return text;
}

std::string GUID::lowBytesOfUtf16(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp = c;
        std::size_t len = 1;
        // The lead byte gives the sequence length and the first payload bits: 0xC3 0xA9 starts
        // with len 2 and cp 3, and the loop below makes (3 << 6) | 0x29 = 0xE9.
        if (c >= 0xF0) len = 4, cp = c & 0x07;
        else if (c >= 0xE0) len = 3, cp = c & 0x0F;
        else if (c >= 0xC0) len = 2, cp = c & 0x1F;
        // A sequence cut off by the end of the text is taken as a single raw byte, so the loop
        // below does not read past the end.
        if (i + len > utf8.size()) len = 1, cp = c;
        for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += len;
        if (cp >= 0x10000) {  // a surrogate pair: two code units
            // U+1F600 leaves 0xF600, whose units are 0xD83D and 0xDE00, so the bytes 0x3D and 0x00
            // are added.
            cp -= 0x10000;
            out += static_cast<char>((0xD800 | (cp >> 10)) & 0xFF);
            out += static_cast<char>((0xDC00 | (cp & 0x3FF)) & 0xFF);
        } else {
            out += static_cast<char>(cp & 0xFF);
        }
    }
    return out;
}

std::string GUID::format(const std::array<std::uint8_t, 20>& digest) {
    static const char* hex = "0123456789ABCDEF";
    std::string digits;
    // The 20 bytes give 40 digits; the 32 that are kept and four hyphens make the 36 characters.
    for (auto b : digest) {
        digits += hex[b >> 4];
        digits += hex[b & 15];
    }
    digits.resize(32);  // the last 8 digits are not used
    return digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-" + digits.substr(16, 4) +
           "-" + digits.substr(20, 12);
}

std::string GUID::deviceCapabilities() {
    // Built on the first call and then reused. If uname fails, the name stays "Linux" and the
    // release and machine stay empty.
    static const std::string text = [] {
        struct utsname u {};
        std::string os = "Linux", release, machine;
        if (uname(&u) == 0) {
            os = u.sysname;
            release = u.release;
            machine = u.machine;
        }
        return "OS=" + urlEncode(os + " " + release) + "&ARCH=" + urlEncode(machine) + "&RT=" +
               urlEncode("VelmarSlots C++20");
    }();
    return text;
}

}  // namespace velmar
