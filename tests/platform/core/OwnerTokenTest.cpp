/*
 * Checks that delayed callbacks guarded by an owner's token do nothing once that owner is
 * destroyed or its token revoked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/OwnerToken.h"
#include "platform/core/Scheduler.h"

using namespace vp;

namespace {

// An owner whose delayed work outlives it on the global scheduler.
struct Owner {
    int* hits;
    void later() {
        (void)Scheduler::instance().callLater(1, owner.guard([this] { ++*hits; }));
    }
    OwnerToken owner;
};

}  // namespace

TEST(OwnerToken, CallbacksRunOnlyWhileTheOwnerIsThere) {
    ManualLoop loop;
    int hits = 0;
    auto kept = std::make_unique<Owner>(Owner{&hits, {}});
    auto gone = std::make_unique<Owner>(Owner{&hits, {}});
    kept->later();
    gone->later();
    // Destroyed before its call is due at one second; unguarded, the callback would use a dead
    // object.
    gone.reset();
    loop.advance(2);
    EXPECT_EQ(hits, 1);
}

TEST(OwnerToken, RevokeExpiresEveryCopyAndACopiedOwnerHasItsOwnToken) {
    OwnerToken a;
    auto before = a.weak();
    // The copy gets a token of its own, so revoking a leaves b's callbacks running.
    OwnerToken b = a;
    auto ofB = b.weak();
    a.revoke();
    EXPECT_TRUE(before.expired());
    EXPECT_TRUE(a.weak().expired()) << "copies taken after the revoke expire too";
    EXPECT_FALSE(ofB.expired());
    EXPECT_TRUE(OwnerToken::Weak().expired());
}
