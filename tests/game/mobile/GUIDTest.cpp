#include <gtest/gtest.h>

#include <regex>

#include "mobile/GUID.h"

using velmar::GUID;

namespace {
std::string hex(const std::array<std::uint8_t, 20>& d) {
    static const char* h = "0123456789abcdef";
    std::string s;
    for (auto b : d) s += h[b >> 4], s += h[b & 15];
    return s;
}
}  // namespace

TEST(GUIDTest, Sha1MatchesTheStandardVectors) {
    EXPECT_EQ(hex(GUID::sha1("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(hex(GUID::sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(hex(GUID::sha1("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(hex(GUID::sha1(std::string(1000000, 'a'))), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(GUIDTest, EachCharacterUnitGivesItsLowByte) {
    EXPECT_EQ(GUID::lowBytesOfUtf16("a1%"), "a1%");
    EXPECT_EQ(GUID::lowBytesOfUtf16("\xC3\xA9"), std::string("\xE9"));          // U+00E9
    EXPECT_EQ(GUID::lowBytesOfUtf16("\xE2\x82\xAC"), std::string("\xAC"));      // U+20AC
    EXPECT_EQ(GUID::lowBytesOfUtf16("\xF0\x9F\x98\x80"), std::string("\x3D\x00", 2));  // U+1F600: D83D DE00
}

TEST(GUIDTest, FormIsUpperCaseGroupsOfTheFirst32Digits) {
    // SHA-1("abc") = A9993E36 4706 816A BA3E 25717850C26C (9CD0D89D dropped)
    EXPECT_EQ(GUID::format(GUID::sha1("abc")), "A9993E36-4706-816A-BA3E-25717850C26C");
}

TEST(GUIDTest, InputJoinsTimeCapabilitiesRandomAndCounter) {
    EXPECT_EQ(GUID::inputText(1700000000123, "OS=Linux", 1.5e308, 7), "1700000000123OS=Linux1.5e+3087");
}

TEST(GUIDTest, TwoGuidsInOneMillisecondDifferByTheCounter) {
    GUID::resetCounter();
    GUID::setSources({[] { return std::int64_t{1700000000000}; }, [] { return 0.25; }, [] { return std::string("C"); }});
    const auto a = GUID::create();
    const auto b = GUID::create();
    EXPECT_EQ(GUID::counter(), 2u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, GUID::format(GUID::sha1(GUID::inputText(1700000000000, "C", 0.25 * 1.7976931348623157e308, 0))));
    std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    EXPECT_TRUE(std::regex_match(a, form));
    GUID::resetSources();
    GUID::resetCounter();
}

TEST(GUIDTest, DefaultSourcesGiveDistinctIdsAndStableCapabilities) {
    EXPECT_EQ(GUID::deviceCapabilities(), GUID::deviceCapabilities());
    EXPECT_NE(GUID::deviceCapabilities().find("OS="), std::string::npos);
    EXPECT_NE(GUID::create(), GUID::create());
}
