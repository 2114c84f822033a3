// The store stand-in starts only with the application's readable store key, and a
// purchase before it started fails as any other purchase failure does.
#include <gtest/gtest.h>

#include "platform/core/Scheduler.h"
#include "platform/ext/Billing.h"
#include "support/ScratchFolder.h"

using namespace vp;

namespace {

// Member order matters: the billing configuration reads the scratch folder's path, and the
// subscription writes to the event list, so both must be declared after what they use. Destruction
// runs in reverse, which ends the subscription before the list and the billing object go.
struct BillingStandInTest : ::testing::Test {
    ManualLoop loop;
    vt::ScratchFolder scratch{"billing-stand-in"};
    BillingStandIn billing{[this] {
        BillingStandIn::Config c;
        c.products = BillingStandIn::defaultProducts();
        c.keyFile = scratch.path() / "key.pem";
        c.storeFolder = scratch.path() / "stores";
        return c;
    }()};
    std::vector<BillingEvent> events;
    ScopedConnection subscription = billing.subscribe([this](const BillingEvent& e) { events.push_back(e); });

    // Pumps first, because events are delivered by the loop. An empty list reads as Ready, which
    // the failure checks do not expect, so a missing report still fails them.
    BillingEventKind last() {
        loop.pump();
        return events.empty() ? BillingEventKind::Ready : events.back().kind;
    }
};

}  // namespace

TEST_F(BillingStandInTest, AnEmptyOrUnreadableKeyLeavesBillingOffWithOneReport) {
    const struct {
        std::string key;
        const char* report;
    } cases[] = {
        {"", "empty"},
        {"not a key", "not a Base64 RSA public key"},
        {"QUJDRA==", "not a Base64 RSA public key"},  // Base64, but of no key
    };
    for (const auto& c : cases) {
        // Cleared before each step so that an event from the step before cannot satisfy the next
        // check.
        events.clear();
        billing.create();
        testing::internal::CaptureStderr();
        billing.startBilling(c.key);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(last(), BillingEventKind::Unsupported) << c.key;
        EXPECT_NE(log.find(c.report), std::string::npos) << log;
        EXPECT_NE(log.find("VELMAR_STORE_PUBLIC_KEY"), std::string::npos) << "the report names the setting";

        events.clear();
        billing.purchase("velmar.play.price.coins.pack.4.99", "p");
        EXPECT_EQ(last(), BillingEventKind::PurchaseFailed) << "no purchase without a started store";
        EXPECT_TRUE(billing.owned().empty());
    }
    // The same object starts after three refused keys. The list still ends with the last
    // PurchaseFailed, so Ready here has to come from a new event.
    billing.startBilling(billing.publicKey());
    EXPECT_EQ(last(), BillingEventKind::Ready);
    events.clear();
    billing.purchase("velmar.play.price.coins.pack.4.99", "p");
    EXPECT_EQ(last(), BillingEventKind::PurchaseSucceeded);
}

TEST_F(BillingStandInTest, APurchaseBeforeTheStoreIsMadeFails) {
    // Neither create nor startBilling has run. The assertion on the next line also guards
    // events.back() against an empty list.
    billing.purchase("velmar.play.price.coins.pack.4.99", "p");
    ASSERT_EQ(last(), BillingEventKind::PurchaseFailed);
    EXPECT_EQ(events.back().itemId, "velmar.play.price.coins.pack.4.99");
}
