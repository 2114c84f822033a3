#include <gtest/gtest.h>

#include <chrono>

#include "loopback/LoopbackServer.h"

// The server must stop promptly in every state a test can leave it in.
TEST(LoopbackServer, StopsPromptlyRightAfterStart) {
    for (int i = 0; i < 3; ++i) {
        loopback::Server s;
        ASSERT_TRUE(s.start());
        EXPECT_GT(s.port(), 0);
        const auto t0 = std::chrono::steady_clock::now();
        s.stop();
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 1.0);
    }
    EXPECT_TRUE(std::filesystem::exists(loopback::Server::caFile()));
}
