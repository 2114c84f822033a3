/*
 * Checks that both calendar forms give the day's UTC midnight in milliseconds, and other texts
 * nothing.
 */
#include <gtest/gtest.h>

#include "platform/core/DateText.h"

TEST(DateText, ReadsTheTwoCalendarFormsAndNothingElse) {
    EXPECT_EQ(vp::parseDateMillis("04/12/1990"), 639878400000LL);
    EXPECT_EQ(vp::parseDateMillis("1990-04-12"), 639878400000LL);
    // 2000 had a February 29; 2001, below, had not.
    EXPECT_EQ(vp::parseDateMillis("02/29/2000"), 951782400000LL);
    for (const char* bad : {"", "04/12", "1990", "02/29/2001", "13/01/1990", "4/12/1990", "04/12/1990 ", "1990-4-12", "ab/cd/efgh"})
        EXPECT_EQ(vp::parseDateMillis(bad), std::nullopt) << bad;
}
