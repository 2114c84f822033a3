#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/modules/common/view/SlotFlowFixture.h"
#include "mobile/IStore.h"
#include "mobile/notifications/LocalNotificationsServiceMobileiOs.h"
#include "mobile/Store.h"
#include "platform/ext/PushNotifications.h"
#include "platform/mvc/Injector.h"
#include "view/mediators/MoneyMachineMediator.h"
#include "velmar/BuildSettings.h"
#include "view/slots/elements/MoneyMachine.h"

namespace velmar {
namespace {

// A store with fixed answers. Only the android flag can change during a test, and the bundle id is
// the text that registration has to pass on.
class AndroidStore : public IStore {
public:
    bool android = true;
    bool isUpdate() override { return false; }
    bool readyToRate() override { return false; }
    void redirectToApplicationRatePage() override {}
    void redirectToApplicationUpdatePage() override {}
    bool isAndroid() override { return android; }
    bool isiOs() override { return false; }
    std::string applicationVersion() override { return "1.0.3"; }
    std::string bundleID() override { return "air.test.bundle"; }
    std::string version() override { return "1.0.3"; }
    bool pushesRequested() override { return true; }
    void pushesRequestComplete() override {}
};

struct LocalNotificationsTest : ::testing::Test {
    std::shared_ptr<vp::PushNotificationsStandIn> extension;
    std::shared_ptr<AndroidStore> store = std::make_shared<AndroidStore>();
    std::shared_ptr<LocalNotificationsServiceMobileiOs> service;

    // The store and the extension must be mapped before the service is requested, since that
    // request creates it. The manufacturer decides whether the device is supported.
    void make(const char* manufacturer = "Velmar Android desktop") {
        vp::PushNotificationsStandIn::Config c;
        c.manufacturer = manufacturer;
        extension = std::make_shared<vp::PushNotificationsStandIn>(c);
        auto injector = vp::Injector::create();
        injector->mapValue<vp::PushNotifications>(extension);
        injector->mapValue<IStore>(store);
        injector->mapSingletonOf<ILocalNotificationsService, LocalNotificationsServiceMobileiOs>();
        service = std::dynamic_pointer_cast<LocalNotificationsServiceMobileiOs>(injector->get<ILocalNotificationsService>());
    }
};

TEST_F(LocalNotificationsTest, TheFireTimeIsTheWholeSecondAtOrBelowTheDateHeldWithin32Bits) {
    // Both limits are held in 64 bits, so products such as kMax * 1000 in the table do not
    // overflow.
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    // Dates are rounded down, not towards zero: -1 ms becomes second -1, where plain integer
    // division would give 0. The result is then held within 32 bits, so (kMax + 1) * 1000 ms, one
    // second too far, comes out as kMax. The 64-bit extremes check that the rounding itself does
    // not overflow.
    const struct {
        std::int64_t millis;
        std::int64_t seconds;
    } cases[] = {
        {1'767'000'000'999, 1'767'000'000},                   // a fraction fires at the second below
        {0, 0},
        {-1, -1},                                             // in the past, handed on as it is
        {kMax * 1000 + 999, kMax},                            // the last second that fits
        {(kMax + 1) * 1000, kMax},                            // January 2038 and after
        {32'503'680'000'000, kMax},                           // the year 3000
        {std::numeric_limits<std::int64_t>::max(), kMax},
        {(kMin - 1) * 1000, kMin},
        {std::numeric_limits<std::int64_t>::min(), kMin},
    };
    make();
    for (auto& c : cases) service->scheduleLocalPusheNotification(c.millis, "m", "t");
    // Each date must give one entry, past ones included, or the comparison by index below would be
    // out of step.
    ASSERT_EQ(extension->notifications().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(extension->notifications()[i].fireUnixSeconds, cases[i].seconds) << cases[i].millis;
}

TEST_F(LocalNotificationsTest, EachScheduleAddsOneNotificationWithItsTitleAndNoRepetition) {
    make();
    service->scheduleLocalPusheNotification(1'767'000'000'000, "first", "Velmar Slots");
    // Without a title argument the title is an empty text.
    service->scheduleLocalPusheNotification(1'767'000'060'000, "second");
    ASSERT_EQ(extension->notifications().size(), 2u);
    EXPECT_EQ(extension->notifications()[0].message, "first");
    EXPECT_EQ(extension->notifications()[0].title, "Velmar Slots");
    EXPECT_EQ(extension->notifications()[1].title, "");
    EXPECT_EQ(extension->notifications()[1].recurrence, 0);
}

TEST_F(LocalNotificationsTest, TheBadgeGoesToOneThenZeroOnEveryReset) {
    make();
    service->resetBadge();
    service->resetBadge();
    // Two resets give two full pairs: the 1 is sent again even though the badge already stands at
    // 0.
    EXPECT_EQ(extension->badgeNumbers(), (std::vector<int>{1, 0, 1, 0}));
}

TEST_F(LocalNotificationsTest, RegistrationGivesTheBundleIdOnAnAndroidDeviceOnly) {
    make();
    service->registration();
    EXPECT_EQ(extension->registrations(), std::vector<std::string>{"air.test.bundle"});
    // The service asks the store at each registration, so switching the flag is enough. The count
    // staying at 1 shows that nothing was sent the second time.
    store->android = false;
    service->registration();
    EXPECT_EQ(extension->registrations().size(), 1u);
}

TEST_F(LocalNotificationsTest, AnUnsupportedDeviceGetsNothing) {
    // All three kinds of call are made, and none may leave a trace in the extension.
    make("Linux desktop");
    service->scheduleLocalPusheNotification(1'767'000'000'000, "m", "t");
    service->resetBadge();
    service->registration();
    EXPECT_TRUE(extension->notifications().empty());
    EXPECT_TRUE(extension->badgeNumbers().empty());
    EXPECT_TRUE(extension->registrations().empty());
}

// The device build from its composition root: registration at start, the badge
// on every return, and the money machine's notifications.
struct NotificationFlowTest : test::SlotFlowTest {
    vp::PushNotificationsStandIn& device() {
        auto service = std::dynamic_pointer_cast<LocalNotificationsServiceMobileiOs>(
            root->context()->injector().get<ILocalNotificationsService>());
        return dynamic_cast<vp::PushNotificationsStandIn&>(*service->extension());
    }
};

TEST_F(NotificationFlowTest, TheDeviceBuildRegistersResetsTheBadgeAndHearsTheMoneyMachine) {
    EXPECT_EQ(device().registrations(), std::vector<std::string>{build::kBundleIdAndroidPlay});
    // The start may already have reset the badge, so only the growth is checked. Leaving and
    // returning together add two entries, the 1 and the 0 of a single reset.
    const auto badges = device().badgeNumbers().size();
    stage->setActive(false);
    stage->setActive(true);
    ASSERT_EQ(device().badgeNumbers().size(), badges + 2);
    EXPECT_EQ(device().badgeNumbers().back(), 0);

    auto machine = vt::findView<MoneyMachine>(root);
    ASSERT_TRUE(machine);
    // The loop does not advance after this, so both collects below count from the same moment and
    // have the same fire time.
    const std::int64_t now = loop.clock().wallMillis();
    const std::size_t before = device().notifications().size();  // the machine's own asks at its start
    for (int i = 0; i < 2; ++i)
        machine->dispatchEvent(SlotEvent(SlotEvent::MONEY_MACHINE_COLLECT, EventData(vp::Json(100))));
    // A far date the machine asks for is held at the last second the device can take.
    machine->dispatchEvent(SlotEvent(SlotEvent::BONUS_COMPLETE_LOCAL_PUSH,
                                     EventData(vp::Json{{"pushTime", std::int64_t{4'102'444'800'000}}})));
    // Copies only what was asked after the count was taken, which leaves out the machine's own
    // entries from its start.
    const std::vector<vp::PushNotificationsStandIn::Notification> asked(device().notifications().begin() + before,
                                                                         device().notifications().end());
    // Two collects and one far date. The second collect adds to the first instead of replacing it.
    ASSERT_EQ(asked.size(), 3u) << "nothing cancels the first";
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(asked[i].message, MoneyMachineMediator::kMessage);
        EXPECT_EQ(asked[i].title, MoneyMachineMediator::kTitle);
        EXPECT_EQ(asked[i].fireUnixSeconds, (now + MoneyMachineMediator::COLLECT_NOTICE_DELAY_MS) / 1000);
    }
    // 4'102'444'800 seconds is above the 32-bit limit of 2'147'483'647, so the limit itself is
    // passed on.
    EXPECT_EQ(asked[2].fireUnixSeconds, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace velmar
