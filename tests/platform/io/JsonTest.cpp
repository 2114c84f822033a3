/*
 * Pins down how JSON text becomes numbers, texts and truth values under loose, script-like rules,
 * and how numbers turn back into text. A test parses a text into an optional value and hands a
 * pointer to it to a conversion, where a null pointer stands for an absent value. Conversions
 * never fail: odd input gives 0, false, NaN or an empty optional, depending on the function. The
 * last two tests cover limits, namely the nesting depth that parse accepts and the range that
 * large reals are clamped to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/io/Json.h"

using namespace vp;

TEST(JsonConversions, ToUintTable) {
    // The fraction is cut off first and the rest wraps modulo 2^32: "-5.9" becomes -5, then
    // 4294967296 - 5 = 4294967291, and 5e9 - 4294967296 = 705032704. Texts are trimmed and may be
    // hexadecimal, but "12abc" or a signed hex number gives 0. Large integers go through a double:
    // 18446744073709551615 rounds to 2^64 and so wraps to 0, where exact arithmetic would give
    // 4294967295.
    struct Case { const char* json; std::uint32_t want; } cases[] = {
        {"5", 5},          {"5.9", 5},           {"-1", 4294967295u}, {"-5", 4294967291u},
        {"5e9", 705032704u}, {"4294967296", 0},  {"-5.9", 4294967291u}, {"\"42\"", 42},
        {"\" 7 \"", 7},    {"\"0x1A\"", 26},     {"\"abc\"", 0},      {"\"\"", 0},
        {"true", 1},       {"false", 0},         {"null", 0},         {"[1]", 0},
        {"{}", 0},         {"\"1e400\"", 0},   {"\"-Infinity\"", 0},  {"\"+-5\"", 0},
        {"\"1e3\"", 1000},  {"\".5\"", 0},       {"\"-0x10\"", 0},    {"\"12abc\"", 0},
        {"18446744073709551615", 0}, {"-9007199254740993", 0}, {"9007199254740992", 0},
        {"4294967301", 5},  {"1e308", 0},         {"-2147483649", 2147483647u},
    };
    for (auto& c : cases) {
        auto v = json::parse(c.json);
        // Has to stop the test, since the next line dereferences the value.
        ASSERT_TRUE(v) << c.json;
        EXPECT_EQ(json::toUint(&*v), c.want) << c.json;
    }
    EXPECT_EQ(json::toUint(nullptr), 0u);
    // NaN and the infinities have no remainder modulo 2^32, and casting them to an integer is
    // undefined in C++, so they are mapped to 0.
    EXPECT_EQ(json::wrapUint(std::numeric_limits<double>::quiet_NaN()), 0u);
    EXPECT_EQ(json::wrapUint(-std::numeric_limits<double>::infinity()), 0u);
}

TEST(JsonConversions, MissingIsNotNull) {
    auto o = *json::parse(R"({"a":null,"b":"x","c":0,"d":[]})");
    // As a real, a missing field is NaN while a null one is 0, which lets a caller tell them
    // apart. As text, both give an empty optional.
    EXPECT_TRUE(std::isnan(json::realField(o, "missing")));
    EXPECT_EQ(json::realField(o, "a"), 0.0);
    EXPECT_FALSE(json::textField(o, "a"));
    EXPECT_FALSE(json::textField(o, "missing"));
    EXPECT_EQ(*json::textField(o, "b"), "x");
    EXPECT_EQ(*json::textField(o, "c"), "0");
    EXPECT_TRUE(json::isEmptyData(json::find(o, "a")));
    EXPECT_TRUE(json::isEmptyData(json::find(o, "c")));
    // An empty array counts as data, although null and the number 0 do not.
    EXPECT_FALSE(json::isEmptyData(json::find(o, "d")));
}

TEST(JsonConversions, TruthinessAndLooseOne) {
    // The two columns part ways on 2, "0" and []: all three are truthy, the text because it is not
    // empty, but none equals one.
    struct Case { const char* json; bool truthy; bool one; } cases[] = {
        {"0", false, false}, {"1", true, true},   {"\"1\"", true, true}, {"\"\"", false, false},
        {"true", true, true}, {"false", false, false}, {"null", false, false}, {"[]", true, false},
        {"2", true, false},  {"\"0\"", true, false},
    };
    for (auto& c : cases) {
        auto v = *json::parse(c.json);
        EXPECT_EQ(json::truthy(&v), c.truthy) << c.json;
        EXPECT_EQ(json::looseEqualsOne(&v), c.one) << c.json;
    }
    EXPECT_FALSE(json::truthy(nullptr));
}

TEST(JsonConversions, NumberTextAndWriting) {
    EXPECT_EQ(json::numberToText(550.0), "550");
    EXPECT_EQ(json::numberToText(0.1), "0.1");
    EXPECT_EQ(json::numberToText(-3), "-3");
    // The format is that of JavaScript: plain digits from 0.000001 up to below 1e21, an exponent
    // outside that range, and the fewest digits that read back as the same double.
    struct Case { double d; const char* text; } texts[] = {
        {1e21, "1e+21"}, {1e-7, "1e-7"}, {1.5e-7, "1.5e-7"}, {0.000001, "0.000001"}, {-0.5, "-0.5"},
        {123456789012345680000.0, "123456789012345680000"}, {4294967295.0, "4294967295"}, {2.5e-300, "2.5e-300"},
        {1.7976931348623157e308, "1.7976931348623157e+308"}, {12.34, "12.34"},
    };
    for (auto& c : texts) EXPECT_EQ(json::numberToText(c.d), c.text) << c.text;
    // Wraps modulo 2^32 like toUint, then reads the result as signed: 4294967295 becomes -1 and
    // 2147483648 becomes the lowest value. "-7.9" is cut towards zero, not rounded down.
    for (auto& [json, want] : std::initializer_list<std::pair<const char*, std::int32_t>>{
             {"-1", -1}, {"4294967295", -1}, {"2147483648", -2147483648}, {"\"-7.9\"", -7}})
    {
        const Json v = *json::parse(json);
        EXPECT_EQ(json::toInt(&v), want) << json;
    }
    const Json spacedOne = *json::parse("\" 1.0 \"");
    EXPECT_TRUE(json::looseEqualsOne(&spacedOne));
    // Whole doubles are written without a decimal point or exponent, and keys come out sorted
    // rather than in the order given.
    EXPECT_EQ(json::write(Json{{"time", 1.7e12}, {"bet", 3.0}, {"r", 0.5}}), R"({"bet":3,"r":0.5,"time":1700000000000})");
    for (auto text : {"null", "true", "3", "\"s\"", "[]"}) EXPECT_TRUE(json::parse(text)) << text;
    std::string err;
    EXPECT_FALSE(json::parse("<html>", &err));
    EXPECT_FALSE(err.empty());
}

TEST(Json, NestingDeeperThanTheBoundIsRefusedBeforeParsing) {
    // Builds `depth` levels around `inner`. Objects need a value at the centre, so "1" is used
    // when none is given: depth 2 with braces yields {"a":{"a":1}}. Arrays may stay empty.
    auto nested = [](int depth, char open, char close, const std::string& inner = "") {
        std::string s;
        for (int i = 0; i < depth; ++i) s += open == '{' ? std::string("{\"a\":") : std::string(1, open);
        s += inner.empty() ? (open == '{' ? "1" : "") : inner;
        for (int i = 0; i < depth; ++i) s += close;
        return s;
    };
    // Depth kMaxDepth itself is still accepted and one more is refused, for arrays and objects
    // alike. The 200000-level text must come back as an error too, not exhaust the stack.
    struct Case {
        std::string text;
        bool ok;
    } cases[] = {
        {nested(json::kMaxDepth, '[', ']'), true},
        {nested(json::kMaxDepth + 1, '[', ']'), false},
        {nested(json::kMaxDepth, '{', '}'), true},
        {nested(json::kMaxDepth + 1, '{', '}'), false},
        {nested(200000, '[', ']'), false},
        // Brackets inside texts (escaped quotes too) are not nesting.
        {"[\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"]", true},
    };
    for (const auto& c : cases) {
        std::string err;
        const auto v = json::parse(c.text, &err);
        EXPECT_EQ(v.has_value(), c.ok) << c.text.substr(0, 80);
        if (!c.ok) {
            // The number is spelled out here, so changing kMaxDepth means changing this text too.
            EXPECT_NE(err.find("nested deeper than 64"), std::string::npos) << err;
        }
    }
    // The third argument replaces the default bound for one call, and again the bound itself is
    // allowed.
    EXPECT_TRUE(json::parse("[[[1]]]", nullptr, 3));
    EXPECT_FALSE(json::parse("[[[[1]]]]", nullptr, 3));
}

TEST(Json, RealsBecomeIntegersClampedNeverByAPlainCast) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 9223372036854775808.0 is 2^63, one above INT64_MAX, so a plain cast would be undefined; its
    // negative is exactly INT64_MIN and fits. toMillis clamps to the narrower kMillisBound, which
    // is why 9e18 survives in `whole` but not in `millis`.
    struct Case {
        double d;
        std::int64_t whole, millis;
    } cases[] = {
        {1e300, INT64_MAX, json::kMillisBound},
        {-1e300, INT64_MIN, -json::kMillisBound},
        {inf, INT64_MAX, json::kMillisBound},
        {-inf, INT64_MIN, -json::kMillisBound},
        {nan, 0, 0},
        {9e18, 9'000'000'000'000'000'000LL, json::kMillisBound},
        {-9e18, -9'000'000'000'000'000'000LL, -json::kMillisBound},
        {9223372036854775808.0, INT64_MAX, json::kMillisBound},
        {-9223372036854775808.0, INT64_MIN, -json::kMillisBound},
        {-7.9, -7, -7},
        {1767000000000.5, 1767000000000, 1767000000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::clampToInt64(c.d), c.whole) << c.d;
        EXPECT_EQ(json::toMillis(c.d), c.millis) << c.d;
    }
    EXPECT_EQ(json::clampToInt64(1e300, 1, 100), 100);
    // NaN behaves like a 0 that is then clamped: 0 over the full range above, but 1 for the range
    // 1 to 100.
    EXPECT_EQ(json::clampToInt64(nan, 1, 100), 1);
    // Two bounded dates can always be subtracted.
    EXPECT_EQ(json::toMillis(9e18) - json::toMillis(-9e18), 2 * json::kMillisBound);
}
