#pragma once

#include <cstdint>
#include <string>

namespace velmar {

// Coin-amount texts, inclusive random integers and small arithmetic. The random
// operations draw r uniform in [0, 1) from the application's random source unless
// one is given.
struct NumberUtil {
    static constexpr double DEG_TO_RAD = 0.017453292519943295;
    static constexpr double RAD_TO_DEG = 57.29577951308232;

    // "," between groups of three characters of the number's text: 1234567 -> "1,234,567".
    static std::string splitNumberWithComma(double value);
    // An integer from min to max, both included.
    static std::int32_t randomIntegerWithinRange(std::int32_t min, std::int32_t max);
    static std::int32_t randomIntegerWithinRange(std::int32_t min, std::int32_t max, double r);
    // A real from min up to max, max excluded.
    static double randomWithinRange(double min, double max);
    static double randomWithinRange(double min, double max, double r);
    static bool isEven(double value);
    static bool isOdd(double value) { return !isEven(value); }
    static bool isInteger(double value);
    // Halves round toward plus infinity.
    static double roundDecimalToPlace(double value, std::uint32_t place);
    static double getWeightedAverage(double value, double dest, double n) { return value + (dest - value) / n; }
    static std::string addLeadingZero(double value);
};

}  // namespace velmar
