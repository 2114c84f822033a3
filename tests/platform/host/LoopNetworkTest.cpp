#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "loopback/LoopbackServer.h"
#include "platform/display/Sprite.h"
#include "platform/host/Run.h"
#include "platform/net/HttpClient.h"

using namespace vp;

namespace {

// A chain of requests, each started by the previous answer, as the start-up does.
struct Chain {
    HttpClient client;
    std::string url;
    std::vector<double> answeredAt;

    Chain(const std::string& ca, std::string u) : client(HttpClient::Options{ca}), url(std::move(u)) {}
    void next() {
        client.start(HttpRequest::formPost(url, "data={}"), [this](const HttpResult& r) {
            if (!r.ok) return;
            answeredAt.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
            next();
        });
    }
};

}  // namespace

TEST(HostLoop, HandsOnEachAnswerWithinTheFrameItArrivesIn) {
#if defined(__SANITIZE_ADDRESS__)
    // A wall-clock figure: the instrumented build's TLS handshakes alone can take a frame.
    GTEST_SKIP() << "timing is measured in the optimised build";
#endif
    loopback::Server server;
    ASSERT_TRUE(server.start());
    server.answer("/req", loopback::Reply::json(R"({"err":0})"));
    std::shared_ptr<Chain> chain;
    HostOptions options;
    options.headless = true;
    options.seconds = 1.0;
    const int code = runHost(options, [&](Stage&) {
        chain = std::make_shared<Chain>(loopback::Server::caFile().string(), server.url("/req"));
        chain->next();
        return std::make_shared<Sprite>();
    });
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(chain);
    const auto& t = chain->answeredAt;
    // Pumped once a frame, a request took two frame periods: 15 answers a second at most.
    ASSERT_GT(t.size(), 20u);
    std::vector<double> gaps;
    for (std::size_t i = 1; i < t.size(); ++i) gaps.push_back(t[i] - t[i - 1]);
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    EXPECT_LT(gaps[gaps.size() / 2], Scheduler::kFrameSeconds);
    chain.reset();
}
