#include <gtest/gtest.h>

#include "platform/ext/SocialSdk.h"

using namespace vp;

TEST(SocialSdkStandInTest, DefaultIsUnsupportedWithNoSession) {
    SocialSdkStandIn sdk;
    EXPECT_FALSE(sdk.isSupported());
    EXPECT_FALSE(sdk.isSessionAuthenticated());
}

TEST(SocialSdkStandInTest, AnswersArriveLaterOncePerSubscribedHandler) {
    ManualLoop loop;
    SocialSdkStandIn::Config c;
    c.supported = true;
    c.storedSession = true;
    c.me.id = "42";
    c.me.properties["first_name"] = "Ann";
    SocialSdkStandIn sdk(c);
    int key = 0;
    std::vector<SocialSdkEvent> seen;
    sdk.subscribe(&key, [&](const SocialSdkEvent& e) { seen.push_back(e); });
    sdk.subscribe(&key, [&](const SocialSdkEvent& e) { seen.push_back(e); });  // no-op
    sdk.requestOwnProfile();
    EXPECT_TRUE(seen.empty());
    loop.pump();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "me");
    ASSERT_TRUE(seen[0].users);
    EXPECT_EQ(seen[0].users->at(0).property("first_name"), "Ann");
    sdk.unsubscribe(&key);
    sdk.requestOwnProfile();
    loop.pump();
    EXPECT_EQ(seen.size(), 1u);

    {
        SocialSdkStandIn gone(c);
        gone.requestOwnProfile();
    }
    EXPECT_EQ(loop.scheduler().pendingCount(), 0u) << "an answer not delivered yet goes with its stand-in";
}
