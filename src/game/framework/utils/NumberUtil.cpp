/*
 * Formats numbers as text, draws random values and does small rounding and parity tests; each
 * random operation pairs a form that draws r itself with one that takes r, so a fixed r gives a
 * repeatable result.
 */
#include "framework/utils/NumberUtil.h"

#include <cmath>

#include "framework/utils/RandomSource.h"
#include "platform/io/Json.h"

namespace velmar {

std::string NumberUtil::splitNumberWithComma(double value) {
    const std::string text = vp::json::numberToText(value);
    if (text.size() < 4) return text;
    // Taking 1 off first keeps the head from being empty: size 7 gives 2 groups and a head of 1,
    // size 6 gives 1 group and a head of 3, so no comma leads.
    const std::size_t groups = (text.size() - 1) / 3;
    const std::size_t head = text.size() - 3 * groups;
    std::string out = text.substr(0, head);
    for (std::size_t g = 0; g < groups; ++g) out += "," + text.substr(head + 3 * g, 3);
    return out;
}

std::int32_t NumberUtil::randomIntegerWithinRange(std::int32_t min, std::int32_t max) {
    return randomIntegerWithinRange(min, max, random01());
}

std::int32_t NumberUtil::randomIntegerWithinRange(std::int32_t min, std::int32_t max, double r) {
    // Computed in double so that a wide range cannot overflow 32 bits. The added 1 makes max
    // reachable: min 1, max 3 and r 0.99 give floor(3.97) = 3.
    const double span = 1.0 + static_cast<double>(max) - static_cast<double>(min);
    return static_cast<std::int32_t>(std::floor(r * span + static_cast<double>(min)));
}

double NumberUtil::randomWithinRange(double min, double max) { return randomWithinRange(min, max, random01()); }

double NumberUtil::randomWithinRange(double min, double max, double r) { return min + r * (max - min); }

bool NumberUtil::isEven(double value) { return (vp::json::wrapUint(value) & 1u) == 0; }

// For an infinite or NaN value fmod gives NaN, which compares unequal, so the answer is false.
bool NumberUtil::isInteger(double value) { return std::fmod(value, 1.0) == 0.0; }

double NumberUtil::roundDecimalToPlace(double value, std::uint32_t place) {
    const double f = std::pow(10.0, static_cast<double>(place));
    // With place 1, 1.25 becomes floor(13.0) / 10 = 1.3 and -1.25 becomes floor(-12.0) / 10 =
    // -1.2.
    return std::floor(value * f + 0.5) / f;
}

std::string NumberUtil::addLeadingZero(double value) {
    const std::string text = vp::json::numberToText(value);
    return value < 10 ? "0" + text : text;
}

}  // namespace velmar
