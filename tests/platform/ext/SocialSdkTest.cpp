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
    std::vector<SocialSdkEvent> seen;
    ScopedConnection subscription = sdk.subscribe([&](const SocialSdkEvent& e) { seen.push_back(e); });
    sdk.requestOwnProfile();
    EXPECT_TRUE(seen.empty());
    loop.pump();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "me");
    ASSERT_TRUE(seen[0].users);
    EXPECT_EQ(seen[0].users->at(0).property("first_name"), "Ann");
    subscription.disconnect();
    sdk.requestOwnProfile();
    loop.pump();
    EXPECT_EQ(seen.size(), 1u);

    {
        SocialSdkStandIn gone(c);
        gone.requestOwnProfile();
    }
    EXPECT_EQ(loop.scheduler().pendingCount(), 0u) << "an answer not delivered yet goes with its stand-in";
}

TEST(SocialSdkStandInTest, AHandlerThatDisconnectsAnotherMidDeliveryStopsIt) {
    ManualLoop loop;
    SocialSdkStandIn::Config c;
    c.supported = true;
    SocialSdkStandIn sdk(c);
    int first = 0, second = 0;
    ScopedConnection b;
    ScopedConnection a = sdk.subscribe([&](const SocialSdkEvent&) {
        ++first;
        b.disconnect();
    });
    b = sdk.subscribe([&](const SocialSdkEvent&) { ++second; });
    sdk.logout();
    loop.pump();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(SocialSdkStandInTest, EventsStillPendingWhenTheSdkGoesAreNeverDelivered) {
    ManualLoop loop;
    int seen = 0;
    {
        SocialSdkStandIn::Config c;
        c.supported = true;
        SocialSdkStandIn sdk(c);
        ScopedConnection keep = sdk.subscribe([&](const SocialSdkEvent&) { ++seen; });
        sdk.logout();
    }
    loop.pump();
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(loop.scheduler().pendingCount(), 0u);
}
