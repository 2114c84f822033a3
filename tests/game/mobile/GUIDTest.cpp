/*
 * Pins each step of making a GUID: the text that goes in, its reduction to bytes, the SHA-1 and
 * the final grouping. Sources and counter are static, so a test that replaces them has to put them
 * back.
 */
#include <gtest/gtest.h>

#include <regex>

#include "mobile/GUID.h"
#include "platform/io/Digest.h"

using velmar::GUID;

TEST(GUIDTest, EachCharacterUnitGivesItsLowByte) {
    EXPECT_EQ(GUID::lowBytesOfUtf16("a1%"), "a1%");
    EXPECT_EQ(GUID::lowBytesOfUtf16("\xC3\xA9"), std::string("\xE9"));          // U+00E9
    EXPECT_EQ(GUID::lowBytesOfUtf16("\xE2\x82\xAC"), std::string("\xAC"));      // U+20AC
    // One character outside the basic plane is two UTF-16 units and gives two bytes. The explicit
    // length keeps the zero byte, which would otherwise end the string.
    EXPECT_EQ(GUID::lowBytesOfUtf16("\xF0\x9F\x98\x80"), std::string("\x3D\x00", 2));  // U+1F600: D83D DE00
}

TEST(GUIDTest, FormIsUpperCaseGroupsOfTheFirst32Digits) {
    // SHA-1("abc") = A9993E36 4706 816A BA3E 25717850C26C (9CD0D89D dropped)
    EXPECT_EQ(GUID::format(vp::digest::sha1("abc")), "A9993E36-4706-816A-BA3E-25717850C26C");
}

TEST(GUIDTest, InputJoinsTimeCapabilitiesRandomAndCounter) {
    // The parts join without separators, so the counter 7 directly follows the exponent: e+308
    // becomes e+3087.
    EXPECT_EQ(GUID::inputText(1700000000123, "OS=Linux", 1.5e308, 7), "1700000000123OS=Linux1.5e+3087");
}

TEST(GUIDTest, TwoGuidsInOneMillisecondDifferByTheCounter) {
    GUID::resetCounter();
    // Time and random number are fixed, which leaves the counter as the only difference between
    // the two.
    GUID::setSources({[] { return std::int64_t{1700000000000}; }, [] { return 0.25; }, [] { return std::string("C"); }});
    const auto a = GUID::create();
    const auto b = GUID::create();
    EXPECT_EQ(GUID::counter(), 2u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, GUID::format(vp::digest::sha1(GUID::inputText(1700000000000, "C", 0.25 * 1.7976931348623157e308, 0))));
    std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    EXPECT_TRUE(std::regex_match(a, form));
    // Otherwise later tests would run on the frozen clock.
    GUID::resetSources();
    GUID::resetCounter();
}

TEST(GUIDTest, DefaultSourcesGiveDistinctIdsAndStableCapabilities) {
    EXPECT_EQ(GUID::deviceCapabilities(), GUID::deviceCapabilities());
    EXPECT_NE(GUID::deviceCapabilities().find("OS="), std::string::npos);
    EXPECT_NE(GUID::create(), GUID::create());
}
