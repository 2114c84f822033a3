// The offer wall's ledger, shared by the wall stand-in and the game server's
// stand-in: each earned point credited once, whatever the file holds and however
// the two sides' writes meet.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/ext/OfferWall.h"
#include "platform/ext/OfferWallLedger.h"
#include "platform/io/Files.h"
#include "support/ScratchFolder.h"

using namespace vp;

namespace {

struct OfferWallLedgerTest : ::testing::Test {
    vt::ScratchFolder scratch{"offer-wall-ledger"};
    OfferWallLedger ledger{scratch.path() / "ledger.jsonl"};

    void write(const std::string& text) { std::ofstream(ledger.file(), std::ios::binary | std::ios::app) << text; }
};

}  // namespace

TEST_F(OfferWallLedgerTest, EachVisitsPointsAreCreditedOnceOldestFirst) {
    EXPECT_EQ(ledger.credit(100), 0) << "a missing file is an empty ledger";
    ASSERT_TRUE(ledger.earn(120));
    ASSERT_TRUE(ledger.earn(80));
    EXPECT_EQ(ledger.credit(150), 150);
    EXPECT_EQ(ledger.credit(150), 50) << "only what is left";
    EXPECT_EQ(ledger.credit(150), 0);
    ASSERT_TRUE(ledger.spend(200));
    EXPECT_FALSE(ledger.spend(1)) << "nothing left to spend";
    const auto t = ledger.totals();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->earned, 200);
    EXPECT_EQ(t->credited, 200);
    EXPECT_EQ(t->balance(), 0);
    EXPECT_FALSE(ledger.earn(0));
    EXPECT_FALSE(ledger.earn(-5));
}

TEST_F(OfferWallLedgerTest, WhatIsNoRecordIsSkippedAndABadFileIsAnError) {
    write("{\"earned\":100,\"id\":\"a\"}\n"
          "not json\n"
          "[1,2]\n"
          "{\"earned\":100,\"id\":\"a\"}\n"             // the same visit again
          "{\"earned\":-7,\"id\":\"b\"}\n"
          "{\"earned\":99999999999,\"id\":\"c\"}\n"     // beyond any balance
          "{\"earned\":5.5,\"id\":\"d\"}\n"
          "{\"earned\":50}\n"                           // no id
          "{\"credited\":30,\"id\":\"nobody\"}\n"
          "{\"credited\":500,\"id\":\"a\"}\n"           // more than it earned
          "\n"
          "{\"earned\":40,\"id\":\"e\"}\n"
          "{\"earned\":60,\"id\":\"f\"");                // cut short
    auto t = ledger.totals();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->earned, 140);
    EXPECT_EQ(t->credited, 100);
    EXPECT_EQ(ledger.credit(1000), 40);
    // The cut line was closed before the credit was written after it.
    ASSERT_TRUE(ledger.earn(10));
    t = ledger.totals();
    EXPECT_EQ(t->earned, 150);
    EXPECT_EQ(t->credited, 140);

    std::string error;
    const OfferWallLedger folder(scratch.path());
    EXPECT_FALSE(folder.totals(&error));
    EXPECT_FALSE(folder.credit(10, &error));
    EXPECT_FALSE(folder.earn(10, &error));
    EXPECT_NE(error.find(scratch.path().string()), std::string::npos) << error;
}

// The wall and the server are two processes; here each side's calls run on threads
// of their own, which take the file's lock the same way.
TEST_F(OfferWallLedgerTest, TwoSidesWritingAtOnceLoseNothingAndCreditNothingTwice) {
    constexpr int kVisits = 300;
    std::atomic<std::int64_t> credited{0};
    std::atomic<bool> earning{true};
    std::vector<std::thread> servers;
    for (int i = 0; i < 3; ++i)
        servers.emplace_back([&] {
            while (earning)
                if (auto n = ledger.credit(7)) credited += *n;
        });
    for (int i = 0; i < kVisits; ++i) ASSERT_TRUE(ledger.earn(2));
    earning = false;
    for (auto& t : servers) t.join();
    credited += *ledger.credit(1'000'000);
    EXPECT_EQ(credited, 2 * kVisits);
    const auto t = ledger.totals();
    EXPECT_EQ(t->earned, 2 * kVisits);
    EXPECT_EQ(t->credited, 2 * kVisits);
}

TEST_F(OfferWallLedgerTest, TheWallStandInKeepsItsBalanceInTheLedger) {
    ManualLoop loop;
    OfferWallStandIn::Config c;
    c.points = 30;  // earned at the start of this run
    c.pointsPerVisit = 120;
    c.ledgerFile = ledger.file();
    OfferWallStandIn wall(c);
    std::vector<OfferWallEvent> events;
    ScopedConnection s = wall.subscribe([&](const OfferWallEvent& e) { events.push_back(e); });

    wall.showOffers("currency", true);
    wall.getPointBalance();
    loop.pump();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, OfferWallEventKind::Balance);
    EXPECT_EQ(events.back().points, 150);
    EXPECT_EQ(ledger.totals()->earned, 150) << "what the server sees earned";

    wall.spendPoints(100);
    loop.pump();
    EXPECT_EQ(events.back().kind, OfferWallEventKind::PointsSpent);
    EXPECT_EQ(OfferWallStandIn(c).points(), 50 + 30) << "a later run finds the rest, and earns its start points";

    wall.spendPoints(1000);
    loop.pump();
    EXPECT_EQ(events.back().kind, OfferWallEventKind::SpendFailed);

    c.ledgerFile = scratch.path();  // a folder: not readable as a ledger
    OfferWallStandIn broken(c);
    ScopedConnection s2 = broken.subscribe([&](const OfferWallEvent& e) { events.push_back(e); });
    broken.getPointBalance();
    loop.pump();
    EXPECT_EQ(events.back().kind, OfferWallEventKind::BalanceFailed) << "a failure report, not a crash";
}
