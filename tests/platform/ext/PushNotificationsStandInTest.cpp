#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/ext/PushNotifications.h"
#include "platform/io/Json.h"
#include "support/ScratchFolder.h"

using namespace vp;

TEST(PushNotificationsStandInTest, EveryNotificationIsOneLineOfItsLogOnASupportedDevice) {
    vt::ScratchFolder scratch{"push-standin"};
    PushNotificationsStandIn::Config c;
    c.manufacturer = "Velmar Android desktop";
    c.logFile = scratch.path() / "notifications.jsonl";
    PushNotificationsStandIn device(c);
    ASSERT_TRUE(device.isSupported());
    device.sendLocalNotification("Collect it now!", 2147483647, "Velmar Slots");
    device.sendLocalNotification("again", -5, "");

    std::ifstream in(c.logFile);
    std::string line;
    std::vector<Json> lines;
    while (std::getline(in, line)) lines.push_back(*json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    // The recurrence of 0 is written although the call gives none.
    EXPECT_EQ(lines[0], (Json{{"fireUnixSeconds", 2147483647}, {"message", "Collect it now!"}, {"title", "Velmar Slots"},
                              {"recurrence", 0}}));
    // A negative fire time is logged unchanged, neither clamped to zero nor dropped.
    EXPECT_EQ(lines[1]["fireUnixSeconds"], -5);

    c.manufacturer = "Linux";
    EXPECT_FALSE(PushNotificationsStandIn(c).isSupported());
}
