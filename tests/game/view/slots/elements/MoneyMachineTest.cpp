// The money machine on the virtual clock: filling, full, collected, and fed
// server values that make no sense.
#include <gtest/gtest.h>

#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/view/TwinButton.h"
#include "platform/core/Scheduler.h"
#include "platform/display/InputRouter.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/Library.h"
#include "support/Pointer.h"
#include "utils/TimeSource.h"
#include "view/slots/elements/MoneyMachine.h"

using namespace velmar;

namespace {

constexpr std::int64_t kMinute = 60000;

// Two listeners record what the machine sends: the delays of the notices it asks for and the coin
// amounts it reports on collect. The tests feed server values through start() and then move the
// manual clock.
struct Machine : ::testing::Test {
    vt::GeneratedLibrary library;
    vp::ManualLoop loop;
    std::shared_ptr<vp::Stage> stage = std::make_shared<vp::Stage>();
    std::shared_ptr<MoneyMachine> machine;
    std::vector<std::int64_t> pushes;  // ms after the device's now at the time of asking
    std::vector<std::uint32_t> collects;
    vp::ConnectionBag bag;

    void SetUp() override {
        if (!library.loaded()) GTEST_SKIP() << "no generated art";
        machine = std::make_shared<MoneyMachine>();
        stage->addChild(machine);
        machine->initInstance();
        // The event carries an absolute time. Subtracting the current time inside the listener
        // leaves a plain delay, which the tests can compare exactly.
        bag += machine->addEventListener(SlotEvent::BONUS_COMPLETE_LOCAL_PUSH, [this](vp::Event& e) {
            pushes.push_back(vp::json::find(*static_cast<SlotEvent&>(e).eventData.json(), "pushTime")->get<std::int64_t>() -
                             nowMillis());
        });
        bag += machine->addEventListener(SlotEvent::MONEY_MACHINE_COLLECT, [this](vp::Event& e) {
            collects.push_back(vp::json::toUint(static_cast<SlotEvent&>(e).eventData.json()));
        });
    }
    void start(const char* server, const char* last, std::uint32_t speed, std::uint32_t bank) {
        UserVO u;
        u.serverTime = std::string(server);
        u.lastTimeBonusRecieved = std::string(last);
        u.machineSpeed = speed;
        u.machineBank = bank;
        // Notices from an earlier start are dropped before the machine runs, because
        // startMoneyCounter can ask for new ones straight away. The collects are kept across
        // starts.
        pushes.clear();
        machine->startMoneyCounter(u);
    }
    std::string label() const { return machine->getChild<vp::TextField>("tfLabel")->text(); }
    bool collectOn() const { return machine->collectBtn()->enabled(); }
};

}  // namespace

TEST_F(Machine, FillsAtItsSpeedAndTicksEveryThirtySeconds) {
    start("2026-05-03 10:30:15", "2026-05-03 10:00:00", 2, 100);
    // 30 minutes 15 seconds at 2 coins a minute make 60.5.
    EXPECT_EQ(machine->moneyCount(), 60u);  // 60.5, fraction dropped
    EXPECT_EQ(label(), "60/100");
    EXPECT_TRUE(collectOn());
    // A bank of 100 fills in 50 minutes, of which 19:45 remain. The notice is set ten minutes
    // after that, 29:45 or 1,785,000 ms from now.
    EXPECT_EQ(pushes, std::vector<std::int64_t>{(19 * 60 + 45) * 1000 + 10 * kMinute});
    loop.advance(30);
    EXPECT_EQ(label(), "61/100");
    // At 2 coins a minute each 30 seconds bring one coin, so 39 more ticks take 61 to 100.
    loop.advance(30 * 39);
    EXPECT_EQ(label(), "100/100");  // full: no tick, the full notice
    EXPECT_FALSE(machine->tickPending());
    EXPECT_EQ(pushes.back(), 60 * kMinute);

    // Across midnight and a month's end.
    start("2026-05-01 00:10:00", "2026-04-30 23:50:00", 1, 100);
    // Ten minutes lie on each side of midnight, so at one coin a minute the machine holds 20.
    EXPECT_EQ(label(), "20/100");
}

TEST_F(Machine, AFullBankShowsAtOnceAndAsksTwice) {
    // Three hours would bring 180 coins, and the bank holds the count at 100. Both notices are
    // then set an hour ahead.
    start("2026-05-03 13:00:00", "2026-05-03 10:00:00", 1, 100);
    EXPECT_EQ(label(), "100/100");
    EXPECT_FALSE(machine->tickPending());
    EXPECT_EQ(pushes, (std::vector<std::int64_t>{60 * kMinute, 60 * kMinute}));

    start("2026-05-03 13:00:00", "2026-05-03 10:00:00", 1, 0);  // no bank
    // With a bank of 0 the machine counts as full from the start, so it runs no tick and asks for
    // the same two notices.
    EXPECT_EQ(label(), "0/0");
    EXPECT_FALSE(machine->tickPending());
    EXPECT_EQ(pushes.size(), 2u);
}

TEST_F(Machine, CollectSendsTheCoinsShownAndWaitsForTheNextUpdate) {
    vp::InputRouter input(*stage);
    start("2026-05-03 10:30:15", "2026-05-03 10:00:00", 2, 100);
    loop.advance(0.3);
    vt::tap(input, *machine->collectBtn()->base());
    EXPECT_EQ(collects, std::vector<std::uint32_t>{60});
    EXPECT_FALSE(collectOn());
    EXPECT_FALSE(machine->tickPending());
    EXPECT_EQ(label(), "60/100");  // until the refreshed user data restart it
    // A running counter would have gained two coins in this minute, so the unchanged label shows
    // that the collect stopped it.
    loop.advance(60);
    EXPECT_EQ(label(), "60/100");
    vt::tap(input, *machine->collectBtn()->base());
    // The button has been off since the first collect, so the second tap sends nothing.
    EXPECT_EQ(collects.size(), 1u);

    start("2026-05-03 10:31:00", "2026-05-03 10:31:00", 2, 100);
    EXPECT_EQ(label(), "0/100");
    EXPECT_FALSE(collectOn());  // nothing waits yet
    EXPECT_TRUE(machine->tickPending());
    loop.advance(30);
    EXPECT_EQ(label(), "1/100");
    EXPECT_TRUE(collectOn());
    // The same call left the button off a moment ago, because the collect had turned it off. This
    // time a tick had turned it on. With no coins, the state from before the restart stands.
    start("2026-05-03 10:31:00", "2026-05-03 10:31:00", 2, 100);
    EXPECT_TRUE(collectOn());  // a restart never turns it off
}

TEST_F(Machine, AbsurdServerValuesShowAnEmptyMachine) {
    struct Case { const char* server; const char* last; std::uint32_t speed, bank; const char* label; bool fillNotice; };
    // In the second row the negative elapsed time counts as zero, so the machine fills from empty
    // and still asks for a notice. The five rows with an unreadable time ask for none. The last
    // row multiplies a huge span by the largest speed and must stop at the bank instead of
    // wrapping round.
    const Case cases[] = {
        {"2026-05-03 10:30:00", "2026-05-03 10:00:00", 0, 100, "0/100", false},     // speed 0 never fills
        {"2026-05-03 09:00:00", "2026-05-03 10:00:00", 5, 100, "0/100", true},      // clock behind the collect
        {"", "2026-05-03 10:00:00", 5, 100, "0/100", false},
        {"2026-05-03 10:30:00", "yesterday at noon", 5, 100, "0/100", false},
        {"2026-13-03 10:30:00", "2026-05-03 10:00:00", 5, 100, "0/100", false},
        {"2026-05-03 25:30:00", "2026-05-03 10:00:00", 5, 100, "0/100", false},
        {"2026-05-03 10:30", "2026-05-03 10:00:00", 5, 100, "0/100", false},
        {"9999-12-31 23:59:59", "0000-01-01 00:00:00", 4294967295u, 4294967295u, "4294967295/4294967295", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.server) + " / " + c.last);
        start(c.server, c.last, c.speed, c.bank);
        EXPECT_EQ(label(), c.label);
        EXPECT_EQ(!pushes.empty(), c.fillNotice);
        // An overflow in the time left to fill would show up here as a delay of zero or less.
        for (auto p : pushes) EXPECT_GT(p, 0);
        // Thirty-one seconds reach past one 30-second tick, so a tick left pending by these values
        // gets to run as well.
        loop.advance(31);
    }
}
