#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/ext/Analytics.h"
#include "support/ScratchFolder.h"

using namespace vp;

TEST(AnalyticsStandInTest, UnsupportedByDefaultAndAppendsOneJsonLinePerCallToItsLog) {
    EXPECT_FALSE(AnalyticsStandIn().isSupported());

    vt::ScratchFolder scratch{"analytics-log"};
    const auto file = scratch / "analytics.jsonl";
    {
        std::ofstream(file) << R"({"call":"earlier run"})" << '\n';
    }
    AnalyticsStandIn analytics({true, file});
    EXPECT_TRUE(analytics.isSupported());
    analytics.startSession("SECRETKEY00000000000");
    analytics.logEvent("startup", std::nullopt);
    analytics.startTimedEvent("openSlot", Json{{"name", "Pirates"}});

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The session line carries no key, and an event without parameters has no such field. The
    // calls list counts the three made here, not the four lines.
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"call":"earlier run"})", R"({"call":"startSession"})",
                                               R"({"call":"logEvent","name":"startup"})",
                                               R"({"call":"startTimedEvent","name":"openSlot","parameters":{"name":"Pirates"}})"}));
    EXPECT_EQ(analytics.calls().size(), 3u);
}
