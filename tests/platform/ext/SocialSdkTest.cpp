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
    // After this the same request runs again and the count stays at 1, since no handler is left to
    // receive the answer.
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
    // Declared before the first subscription because that handler captures it by reference, and
    // filled afterwards. When the event is delivered, the first handler ends the second's
    // connection before its turn, so its count stays 0.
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
        // Locals are destroyed in reverse order, so this connection ends before the SDK does. The
        // empty queue checked below shows that the pending event went too.
        ScopedConnection keep = sdk.subscribe([&](const SocialSdkEvent&) { ++seen; });
        sdk.logout();
    }
    loop.pump();
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(loop.scheduler().pendingCount(), 0u);
}

TEST(SocialSdkStandInTest, ReadsItsPlayerAndFriendsFromAProfileFile) {
    const Json good = json::parse(R"({"me":{"id":"7","name":"Ann Lee","installed":true,"first_name":"Ann",
        "location":{"name":"Porto"}},"friends":[{"id":"8","name":"Bo"}]})").value();
    SocialSdkStandIn::Config c;
    // The return value is an optional error: nullopt means success, and a value means the profile
    // was refused.
    ASSERT_EQ(SocialSdkStandIn::readProfile(good, c), std::nullopt);
    EXPECT_EQ(c.me.id, "7");
    EXPECT_TRUE(c.me.installed);
    EXPECT_EQ(c.me.property("first_name"), "Ann");
    EXPECT_EQ(c.me.property("location"), R"({"name":"Porto"})") << "an object is kept as its JSON text";
    ASSERT_EQ(c.friends.size(), 1u);
    // The friend entry has no installed field, which reads as false.
    EXPECT_FALSE(c.friends[0].installed);

    // The cases are a missing player, a player without an id, friends given as an object instead
    // of a list, and a friend whose id is a number instead of a string.
    for (const char* bad : {R"({})", R"({"me":{"name":"no id"}})", R"({"me":{"id":"7"},"friends":{}})",
                            R"({"me":{"id":"7"},"friends":[{"id":8}]})"}) {
        // Each case works on a fresh copy of the good configuration, so one case cannot affect the
        // next.
        SocialSdkStandIn::Config kept = c;
        EXPECT_TRUE(SocialSdkStandIn::readProfile(json::parse(bad).value(), kept)) << bad;
        EXPECT_EQ(kept.me.id, "7") << "a bad profile changes nothing";
    }
    EXPECT_TRUE(SocialSdkStandIn::loadProfile("/nonexistent/profile.json", c));
}
