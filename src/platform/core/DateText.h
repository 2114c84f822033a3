#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vp {

// Midnight UTC of a calendar date written "MM/DD/YYYY" (as the social network writes
// birthdays) or "YYYY-MM-DD", in milliseconds since the epoch; none for any other
// text or a day that does not exist.
std::optional<std::int64_t> parseDateMillis(std::string_view text);

}  // namespace vp
