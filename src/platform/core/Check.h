#pragma once

#include <source_location>
#include <string_view>

namespace vp {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
// A library without std::source_location (clang 14 over libstdc++ 12, as in the fuzz
// build): checks still stop the program, only without naming the place.
struct SourceLocation {
    static constexpr SourceLocation current() { return {}; }
    constexpr const char* file_name() const { return "?"; }
    constexpr unsigned line() const { return 0; }
};
#endif

// A broken rule of the program itself, never of outside data: the message and its
// place go to the log and to stderr, then the process stops. Holds in every build
// type, so a missing process-wide object is named instead of dereferenced.
[[noreturn]] void failCheck(std::string_view message, SourceLocation where = SourceLocation::current());

inline void check(bool ok, std::string_view message, SourceLocation where = SourceLocation::current()) {
    if (!ok) [[unlikely]]
        failCheck(message, where);
}

}  // namespace vp
