/*
 * Checks number formatting, random ranges, rounding and array shuffling through plain calls
 * without a fixture. The random functions accept the draw as an optional last argument, which lets
 * the bounds be checked exactly; calls without it are sampled many times.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/utils/ArrayUtils.h"
#include "framework/utils/NumberUtil.h"

using namespace velmar;

TEST(NumberUtil, SplitNumberWithComma) {
    // The last value does not fit a signed 32-bit integer, so the formatting must not pass through
    // one.
    const std::pair<double, const char*> cases[] = {{0, "0"},          {999, "999"},         {1000, "1,000"},
                                                    {12345, "12,345"}, {100000, "100,000"},  {1234567, "1,234,567"},
                                                    {550.0, "550"},    {4294967295.0, "4,294,967,295"}};
    for (auto [v, text] : cases) EXPECT_EQ(NumberUtil::splitNumberWithComma(v), text) << v;
}

TEST(NumberUtil, RandomIntegerIsInclusiveAndUniformByFormula) {
    EXPECT_EQ(NumberUtil::randomIntegerWithinRange(0, 3, 0.0), 0);
    // Four results share the range 0 to 1, a quarter each: 0.2499 x 4 is 0.9996 and gives 0, while
    // 0.25 x 4 is 1 and gives 1.
    EXPECT_EQ(NumberUtil::randomIntegerWithinRange(0, 3, 0.2499), 0);
    EXPECT_EQ(NumberUtil::randomIntegerWithinRange(0, 3, 0.25), 1);
    EXPECT_EQ(NumberUtil::randomIntegerWithinRange(0, 3, 0.9999999), 3);
    EXPECT_EQ(NumberUtil::randomIntegerWithinRange(-5, -2, 0.0), -5);
    std::set<int> seen;
    // With 2000 draws the chance of missing one of four values is negligible, and comparing whole
    // sets also catches a value out of range.
    for (int i = 0; i < 2000; ++i) seen.insert(NumberUtil::randomIntegerWithinRange(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(NumberUtil::randomIntegerWithinRange(7, 7), 7);
    EXPECT_DOUBLE_EQ(NumberUtil::randomWithinRange(2.0, 4.0, 0.5), 3.0);
}

TEST(NumberUtil, SmallArithmetic) {
    EXPECT_TRUE(NumberUtil::isEven(4));
    // In C++ -3 % 2 is -1, so an odd test that compares with 1 would fail here.
    EXPECT_TRUE(NumberUtil::isOdd(-3));
    EXPECT_TRUE(NumberUtil::isEven(2.7));  // converted to an integer first
    EXPECT_TRUE(NumberUtil::isInteger(5));
    EXPECT_FALSE(NumberUtil::isInteger(5.5));
    EXPECT_DOUBLE_EQ(NumberUtil::roundDecimalToPlace(2.345, 2), 2.35);
    EXPECT_DOUBLE_EQ(NumberUtil::roundDecimalToPlace(-2.5, 0), -2.0);  // halves toward plus infinity
    // Three parts of the old value and one of the new: (10 x 3 + 20) / 4 = 12.5.
    EXPECT_DOUBLE_EQ(NumberUtil::getWeightedAverage(10, 20, 4), 12.5);
    EXPECT_EQ(NumberUtil::addLeadingZero(7), "07");
    EXPECT_EQ(NumberUtil::addLeadingZero(10), "10");
    EXPECT_NEAR(NumberUtil::DEG_TO_RAD * NumberUtil::RAD_TO_DEG, 1.0, 1e-15);
}

TEST(ArrayUtils, ShuffleKeepsTheArrayAndItsElements) {
    std::vector<int> empty;
    // Addresses are compared because shuffle works in place and returns its own argument, even for
    // an empty array.
    EXPECT_EQ(&ArrayUtils::shuffle(empty), &empty);
    std::vector<int> one{9};
    EXPECT_EQ(ArrayUtils::shuffle(one), std::vector<int>{9});
    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    auto& same = ArrayUtils::shuffle(many);
    EXPECT_EQ(&same, &many);
    // The order is random and may even come out unchanged, so only the elements are compared; a
    // multiset would also notice a duplicated one.
    std::multiset<int> after(many.begin(), many.end());
    EXPECT_EQ(after, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}
