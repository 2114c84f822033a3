#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/io/Json.h"

using namespace vp;

TEST(JsonConversions, ToUintTable) {
    struct Case { const char* json; std::uint32_t want; } cases[] = {
        {"5", 5},          {"5.9", 5},           {"-1", 4294967295u}, {"-5", 4294967291u},
        {"5e9", 705032704u}, {"4294967296", 0},  {"-5.9", 4294967291u}, {"\"42\"", 42},
        {"\" 7 \"", 7},    {"\"0x1A\"", 26},     {"\"abc\"", 0},      {"\"\"", 0},
        {"true", 1},       {"false", 0},         {"null", 0},         {"[1]", 0},
        {"{}", 0},         {"\"1e400\"", 0},   {"\"-Infinity\"", 0},
    };
    for (auto& c : cases) {
        auto v = json::parse(c.json);
        ASSERT_TRUE(v) << c.json;
        EXPECT_EQ(json::toUint(&*v), c.want) << c.json;
    }
    EXPECT_EQ(json::toUint(nullptr), 0u);
    EXPECT_EQ(json::wrapUint(std::numeric_limits<double>::quiet_NaN()), 0u);
    EXPECT_EQ(json::wrapUint(-std::numeric_limits<double>::infinity()), 0u);
}

TEST(JsonConversions, MissingIsNotNull) {
    auto o = *json::parse(R"({"a":null,"b":"x","c":0,"d":[]})");
    EXPECT_TRUE(std::isnan(json::realField(o, "missing")));
    EXPECT_EQ(json::realField(o, "a"), 0.0);
    EXPECT_FALSE(json::textField(o, "a"));
    EXPECT_FALSE(json::textField(o, "missing"));
    EXPECT_EQ(*json::textField(o, "b"), "x");
    EXPECT_EQ(*json::textField(o, "c"), "0");
    EXPECT_TRUE(json::isEmptyData(json::find(o, "a")));
    EXPECT_TRUE(json::isEmptyData(json::find(o, "c")));
    EXPECT_FALSE(json::isEmptyData(json::find(o, "d")));
}

TEST(JsonConversions, TruthinessAndLooseOne) {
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
    EXPECT_EQ(json::write(Json{{"time", 1.7e12}, {"bet", 3.0}, {"r", 0.5}}), R"({"bet":3,"r":0.5,"time":1700000000000})");
    for (auto text : {"null", "true", "3", "\"s\"", "[]"}) EXPECT_TRUE(json::parse(text)) << text;
    std::string err;
    EXPECT_FALSE(json::parse("<html>", &err));
    EXPECT_FALSE(err.empty());
}
