#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vp {

using Json = nlohmann::json;

// JSON reading and writing, and the conversions with which every record reads a
// server value into its field type. A field is looked up with `find`, which tells
// a missing key (nullptr) from a null value.
namespace json {

// Deepest nesting of lists and objects accepted from outside. Copying, writing and
// destroying a value recurse once per level, so a deeper text would use the stack up.
inline constexpr int kMaxDepth = 64;

// Any JSON text, top-level scalars included. nullopt on failure, with the reason in
// `error`; a text nested deeper than `maxDepth` is refused before it is parsed.
std::optional<Json> parse(std::string_view text, std::string* error = nullptr, int maxDepth = kMaxDepth);
// True when no list or object of `text` lies deeper than `maxDepth` (strings skipped).
bool nestedWithin(std::string_view text, int maxDepth = kMaxDepth);
// Compact text; whole numbers are written without exponent or fraction.
std::string write(const Json& value);

// The member `key` of an object, or nullptr when missing (or `obj` is not an object).
const Json* find(const Json& obj, std::string_view key);
inline const Json* find(const Json* obj, std::string_view key) { return obj ? find(*obj, key) : nullptr; }

// Number, truncated toward zero and wrapped modulo 2^32: -1 -> 4294967295; NaN and
// infinities 0; numeric text parsed, other text 0; true 1; missing, null, lists, objects 0.
std::uint32_t toUint(const Json* v);
// The same 32 bits read as a signed integer.
std::int32_t toInt(const Json* v);
// Number unchanged; numeric text parsed (other text NaN); true 1, false 0; null 0; missing NaN.
double toReal(const Json* v);
// Text unchanged; numbers and flags in their text form; missing or null none.
std::optional<std::string> toText(const Json* v);
// false, 0, NaN, "", null and missing are false; anything else is true.
bool truthy(const Json* v);
// Loose `v == 1`: the number 1, the text "1" (or " 1.0 "), true.
bool looseEqualsOne(const Json* v);
// Only absent, null, false, 0 and "" are empty; [] and {} are data.
bool isEmptyData(const Json* v);

inline std::uint32_t uintField(const Json& o, std::string_view k) { return toUint(find(o, k)); }
inline std::int32_t intField(const Json& o, std::string_view k) { return toInt(find(o, k)); }
inline double realField(const Json& o, std::string_view k) { return toReal(find(o, k)); }
inline std::optional<std::string> textField(const Json& o, std::string_view k) { return toText(find(o, k)); }
inline bool flagField(const Json& o, std::string_view k) { return truthy(find(o, k)); }

// A text read as a number the way a script engine does: trimmed, decimal or 0x hex,
// "" is 0, anything else NaN.
double textToNumber(std::string_view text);
// Shortest text that reads back as `d`; whole numbers without ".0" or exponent
// (550.0 -> "550"); NaN "NaN", infinities "Infinity" / "-Infinity".
std::string numberToText(double d);
// Truncate toward zero and wrap modulo 2^32, without undefined behaviour.
std::uint32_t wrapUint(double d);
// The whole part of `d` clamped into [lo, hi]; NaN gives 0 (clamped too). Every real
// from outside becomes an integer through this or wrapUint: a plain cast of a double
// out of the integer's range is undefined.
std::int64_t clampToInt64(double d, std::int64_t lo = INT64_MIN, std::int64_t hi = INT64_MAX);
// Milliseconds from outside (dates, durations) kept within +-2^53, the whole numbers a
// double holds exactly, so that the sum or difference of two never overflows.
inline constexpr std::int64_t kMillisBound = std::int64_t{1} << 53;
inline std::int64_t toMillis(double d) { return clampToInt64(d, -kMillisBound, kMillisBound); }

}  // namespace json
}  // namespace vp
