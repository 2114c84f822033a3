/*
 * Tells the two date layouts apart by length and separator positions, reads the numbers with a
 * strict digit reader and leaves the calendar rules to std::chrono.
 */
#include "platform/core/DateText.h"

#include <chrono>
#include <charconv>

namespace vp {

namespace {
// Exactly `n` decimal digits at `at`.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t n) {
    if (at + n > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        // "07" gives 0 * 10 + 0 = 0, then 0 * 10 + 7 = 7.
        value = value * 10 + (text[i] - '0');
    }
    return value;
}
}  // namespace

std::optional<std::int64_t> parseDateMillis(std::string_view text) {
    std::optional<int> year, month, day;
    if (text.size() == 10 && text[2] == '/' && text[5] == '/') {
        month = digits(text, 0, 2);
        day = digits(text, 3, 2);
        year = digits(text, 6, 4);
    } else if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        year = digits(text, 0, 4);
        month = digits(text, 5, 2);
        day = digits(text, 8, 2);
    }
    // Text in neither layout arrives here with all three still empty, so it fails like a bad
    // digit.
    if (!year || !month || !day) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                              std::chrono::day(static_cast<unsigned>(*day))};
    // 02/30/2024 has good digits but stops here, before the conversion to days.
    if (!date.ok()) return std::nullopt;
    return duration_cast<milliseconds>(sys_days(date).time_since_epoch()).count();
}

}  // namespace vp
