#pragma once

#include <source_location>
#include <string_view>

namespace vp {

// A broken rule of the program itself, never of outside data: the message and its
// place go to the log and to stderr, then the process stops. Holds in every build
// type, so a missing process-wide object is named instead of dereferenced.
[[noreturn]] void failCheck(std::string_view message, std::source_location where = std::source_location::current());

inline void check(bool ok, std::string_view message, std::source_location where = std::source_location::current()) {
    if (!ok) [[unlikely]]
        failCheck(message, where);
}

}  // namespace vp
