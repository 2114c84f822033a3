/*
 * Checks that the type strings in SpinResultEvent are 30 distinct names with the class as prefix,
 * and that a clone keeps type, payload and non-bubbling.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "modules/common/events/SpinResultEvent.h"

using namespace velmar;

TEST(SpinResultEventTest, TypesAreClassDotNameAndTheCopyKeepsThePayload) {
    std::set<std::string> seen;
    for (const char* t : SpinResultEvent::kTypes) {
        // rfind with start position 0 can match at index 0 alone, which makes it a prefix test.
        EXPECT_EQ(std::string(t).rfind("SpinResultEvent.", 0), 0u) << t;
        EXPECT_TRUE(seen.insert(t).second) << t;
    }
    EXPECT_EQ(seen.size(), 30u);
    EXPECT_STREQ(SpinResultEvent::SHOW_FIVE_IN_A_ROW_POPUP_COMPLETE, "SpinResultEvent.SHOW_FIVE_IN_A_ROW_POPUP_COMPLETE");

    SpinResultEvent e(SpinResultEvent::STOP_ROLLS, EventData(vp::Json{{"pics", 1}}));
    auto copy = std::static_pointer_cast<SpinResultEvent>(e.clone());
    EXPECT_EQ(copy->type(), SpinResultEvent::STOP_ROLLS);
    EXPECT_EQ(*copy->eventData.json(), (vp::Json{{"pics", 1}}));
    EXPECT_FALSE(copy->bubbles());
}
