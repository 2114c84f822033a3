/*
 * Checks the random sources' range and replacement, and that wall time follows the scheduler's
 * clock.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

using namespace vp;

TEST(Random, SourcesStayInsideTheUnitInterval) {
    SeededRandom seeded(7);
    SecureRandom secure;
    for (Random* r : {static_cast<Random*>(&seeded), static_cast<Random*>(&secure)}) {
        double sum = 0;
        for (int i = 0; i < 2000; ++i) {
            const double v = r->next();
            ASSERT_GE(v, 0.0);
            ASSERT_LT(v, 1.0);
            sum += v;
        }
        // The mean of 2000 even draws strays by about 0.0065, so 0.05 leaves ample room for the
        // unseeded source.
        EXPECT_NEAR(sum / 2000, 0.5, 0.05);
    }
}

TEST(Random, ProcessWideSourceIsReplaceableForAScope) {
    SeededRandom a(42), b(42);
    EXPECT_EQ(a.next(), b.next());
    {
        ScopedRandom scripted(std::make_shared<ScriptedRandom>(std::vector<double>{0.25, 0.75}));
        EXPECT_EQ(randomUnit(), 0.25);
        EXPECT_EQ(randomUnit(), 0.75);
        // The script starts over after its last value.
        EXPECT_EQ(randomUnit(), 0.25);
    }
    // Leaving the scope must take the scripted source away again.
    EXPECT_EQ(dynamic_cast<ScriptedRandom*>(&Random::instance()), nullptr);
}

TEST(Time, WallMillisComesFromTheSchedulersClock) {
    ManualLoop loop(1'700'000'000'000LL);
    loop.advance(1.5);
    EXPECT_EQ(wallMillis(), 1'700'000'001'500LL);
}
