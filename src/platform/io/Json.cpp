/*
 * Reads JSON text into values, writes it back, and converts a value to a number, text or flag by
 * the loose rules of a script engine. Numeric conversions meet in numberOf, which hands text to
 * textToNumber; toUint then wraps the result to 32 bits and toInt reinterprets what toUint gives.
 * On the way out, write rebuilds the value through normalised first, while toText formats numbers
 * with numberToText. No state is kept between calls. The conversions that take a pointer accept
 * null as a missing key, so the result of find can be passed straight in.
 */
#include "platform/io/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vp::json {

namespace {
constexpr double kTwo32 = 4294967296.0;

// Rebuilds the value level by level, since a float may sit at any depth: without this a stored
// 550.0 would be written as "550.0" instead of 550.
Json normalised(const Json& v) {
    switch (v.type()) {
    case Json::value_t::number_float: {
        const double d = v.get<double>();
        // The limit lies just under 2^53, so the double holds the whole number exactly and the
        // cast stays in range. Larger whole floats are left as they are.
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.0e15) return Json(static_cast<std::int64_t>(d));
        // JSON has no spelling for NaN or infinity, so both become null.
        if (!std::isfinite(d)) return Json(nullptr);
        return v;
    }
    case Json::value_t::array: {
        Json out = Json::array();
        for (auto& e : v) out.push_back(normalised(e));
        return out;
    }
    case Json::value_t::object: {
        Json out = Json::object();
        for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = normalised(it.value());
        return out;
    }
    default:
        return v;
    }
}

std::string_view trim(std::string_view s) {
    const char* ws = " \t\n\r\f\v";
    const auto b = s.find_first_not_of(ws);
    // Blank text yields an empty view, which textToNumber reads as 0.
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// The common step behind the numeric conversions. Lists and objects give NaN, which toUint later
// turns into 0 and toReal passes on.
double numberOf(const Json& v) {
    switch (v.type()) {
    case Json::value_t::number_integer: return static_cast<double>(v.get<std::int64_t>());
    case Json::value_t::number_unsigned: return static_cast<double>(v.get<std::uint64_t>());
    case Json::value_t::number_float: return v.get<double>();
    case Json::value_t::boolean: return v.get<bool>() ? 1.0 : 0.0;
    case Json::value_t::string: return textToNumber(v.get_ref<const std::string&>());
    case Json::value_t::null: return 0.0;
    default: return std::numeric_limits<double>::quiet_NaN();
    }
}
}  // namespace

// Counts open brackets in one pass without recursion, so the check itself uses no stack on deep
// text. With maxDepth 1, "[[" fails at its second bracket. Whether brackets match in kind is left
// to the parser.
bool nestedWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escape = false;
    for (char c : text) {
        if (inString) {
            if (escape) escape = false;
            else if (c == '\\') escape = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<Json> parse(std::string_view text, std::string* error, int maxDepth) {
    if (!nestedWithin(text, maxDepth)) {
        if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    // The library reports malformed text by throwing; the catch turns that into nullopt with the
    // library's message.
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// The replace handler swaps invalid UTF-8 for the replacement character; the default handler would
// throw in the middle of writing.
std::string write(const Json& value) { return normalised(value).dump(-1, ' ', false, Json::error_handler_t::replace); }

const Json* find(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    // The result points into `obj` itself, so it is good only while `obj` lives and keeps that
    // member.
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

double textToNumber(std::string_view text) {
    const auto t = trim(text);
    if (t.empty()) return 0.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Hex takes no sign: "0x1F" gives 31, while "-0x10" falls through to the character filter and
    // gives NaN. A stray digit such as in "0x1G", or more than 64 bits, gives NaN as well.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        std::uint64_t v = 0;
        auto r = std::from_chars(t.data() + 2, t.data() + t.size(), v, 16);
        return (r.ec == std::errc() && r.ptr == t.data() + t.size()) ? static_cast<double>(v) : nan;
    }
    if (t == "Infinity" || t == "+Infinity") return std::numeric_limits<double>::infinity();
    if (t == "-Infinity") return -std::numeric_limits<double>::infinity();
    std::string_view body = t;
    // from_chars refuses a leading plus, so it is dropped here. Without the check that follows,
    // "+-5" would then pass as -5.
    if (body.front() == '+') {
        body.remove_prefix(1);
        if (!body.empty() && body.front() == '-') return nan;  // "+-5"
    }
    if (body.empty()) return nan;
    // from_chars refuses "inf"/"nan" spellings here only because they are filtered below.
    for (char c : body)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) return nan;
    double d = 0;
    auto r = std::from_chars(body.data(), body.data() + body.size(), d);
    if (r.ec == std::errc::result_out_of_range) return body.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    // from_chars stops at the first character it cannot use, so the end must be compared too:
    // "1.2.3" stops at its second dot and becomes NaN.
    if (r.ec != std::errc() || r.ptr != body.data() + body.size()) return nan;
    return d;
}

std::uint32_t wrapUint(double d) {
    if (!std::isfinite(d)) return 0;
    // fmod keeps the sign of its first operand, so a negative remainder is lifted by 2^32: -1
    // stays -1 and becomes 4294967295, while 4294967301 leaves 5.
    double m = std::fmod(std::trunc(d), kTwo32);
    if (m < 0) m += kTwo32;
    if (m >= kTwo32) m = 0;
    return static_cast<std::uint32_t>(m);
}

// `lo` must not exceed `hi`, as std::clamp requires. Infinities leave through the two range checks
// and give `lo` or `hi`.
std::int64_t clampToInt64(double d, std::int64_t lo, std::int64_t hi) {
    const double t = std::isnan(d) ? 0.0 : std::trunc(d);
    // -2^63 and 2^63 are exact doubles: inside them the cast is defined.
    if (t < -9223372036854775808.0) return lo;
    // 2^63 is one more than the largest int64, so it is excluded here, while -2^63 still fits and
    // passes the lower check.
    if (t >= 9223372036854775808.0) return hi;
    return std::clamp(static_cast<std::int64_t>(t), lo, hi);
}

std::uint32_t toUint(const Json* v) {
    if (!v) return 0;
    // Integers a double holds exactly wrap by their low 32 bits; larger ones are read
    // as the double they round to, as every other number is.
    constexpr std::uint64_t kExact = 1ULL << 53;
    if (v->is_number_unsigned() && v->get<std::uint64_t>() <= kExact)
        return static_cast<std::uint32_t>(v->get<std::uint64_t>() & 0xffffffffULL);
    // is_number_integer also answers true for unsigned values, hence the second test. Going
    // through uint64 keeps the two's complement bits: -1 gives 4294967295.
    if (v->is_number_integer() && !v->is_number_unsigned()) {
        const std::int64_t i = v->get<std::int64_t>();
        if (i >= -static_cast<std::int64_t>(kExact) && i <= static_cast<std::int64_t>(kExact))
            return static_cast<std::uint32_t>(static_cast<std::uint64_t>(i) & 0xffffffffULL);
    }
    return wrapUint(numberOf(*v));
}

std::int32_t toInt(const Json* v) {
    const std::uint32_t u = toUint(v);
    // The subtraction is done in 64 bits, so the result fits before it is narrowed: 4294967295 -
    // 4294967296 = -1.
    return u >= 0x80000000u ? static_cast<std::int32_t>(static_cast<std::int64_t>(u) - 0x100000000LL)
                            : static_cast<std::int32_t>(u);
}

double toReal(const Json* v) {
    if (!v) return std::numeric_limits<double>::quiet_NaN();
    return numberOf(*v);
}

std::optional<std::string> toText(const Json* v) {
    if (!v || v->is_null()) return std::nullopt;
    if (v->is_string()) return v->get<std::string>();
    if (v->is_boolean()) return std::string(v->get<bool>() ? "true" : "false");
    if (v->is_number()) return numberToText(numberOf(*v));
    if (v->is_array()) {
        std::string out;
        bool first = true;
        for (auto& e : *v) {
            if (!first) out += ",";
            first = false;
            // A null element adds nothing but keeps its comma, and inner lists are joined flat:
            // [1,null,[2,3]] gives "1,,2,3".
            if (auto t = toText(&e)) out += *t;
        }
        return out;
    }
    return std::string("[object Object]");
}

bool truthy(const Json* v) {
    if (!v) return false;
    switch (v->type()) {
    case Json::value_t::null: return false;
    case Json::value_t::boolean: return v->get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: {
        const double d = numberOf(*v);
        return d != 0.0 && !std::isnan(d);
    }
    // Text counts by its length, not by the number it spells, so "0" is true.
    case Json::value_t::string: return !v->get_ref<const std::string&>().empty();
    default: return true;
    }
}

bool looseEqualsOne(const Json* v) {
    if (!v || v->is_null()) return false;
    if (v->is_array() || v->is_object()) return false;
    return numberOf(*v) == 1.0;
}

bool isEmptyData(const Json* v) {
    if (!v || v->is_null()) return true;
    if (v->is_boolean()) return !v->get<bool>();
    // NaN is not equal to 0, so it counts as data here although truthy calls it false.
    if (v->is_number()) return numberOf(*v) == 0.0;
    if (v->is_string()) return v->get_ref<const std::string&>().empty();
    return false;
}

std::string numberToText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    // Also catches negative zero, which would otherwise get a minus sign.
    if (d == 0) return "0";
    // The shortest digits that read back as `d`, laid out as a script engine does:
    // plain up to 21 integer digits, "0.000ddd" down to 1e-6, exponent form beyond.
    char buf[64];
    // Scientific form gives digits and exponent apart: 1234.5 becomes "1.2345e+03", so digits is
    // "12345", exp10 is 3 and n is 4, giving "1234.5". The sign is left out here and put back when
    // `out` is started.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
    const auto e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    const int k = static_cast<int>(digits.size());
    int exp10 = 0;
    // from_chars takes a minus but no plus, so only a plus is stepped over.
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exp10);
    const int n = exp10 + 1;  // position of the decimal point after the first digit
    std::string out = d < 0 ? "-" : "";
    // All digits lie before the point, and zeros fill the gap: 550 has digits "55" and n = 3, so
    // one zero is added.
    if (k <= n && n <= 21) {
        out += digits + std::string(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        // For 0.00012 the digits are "12" and n is -3, so three zeros go between the point and the
        // digits.
        out += "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    } else {
        // Here the exponent is n - 1 again: 1e21 has n = 22 and gives "1e+21", and 1e-7 has n = -6
        // and gives "1e-7".
        out += digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        out += (n - 1 >= 0 ? "e+" : "e-") + std::to_string(std::abs(n - 1));
    }
    return out;
}

}  // namespace vp::json
