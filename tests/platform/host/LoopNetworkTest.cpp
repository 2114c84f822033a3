#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "loopback/LoopbackServer.h"
#include "platform/display/Sprite.h"
#include "platform/host/Run.h"
#include "platform/net/HttpClient.h"

using namespace vp;

namespace {

// A chain of requests, each started by the previous answer, as the start-up does;
// it notes how many displayed frames each request spanned.
struct Chain {
    HttpClient client;
    std::string url;
    TaskScope scope;
    int frame = 0;
    int startedAt = 0;
    std::vector<int> framesPerRequest;

    Chain(const std::string& ca, std::string u) : client(HttpClient::Options{ca}), url(std::move(u)) {
        (void)scope.onFrame(FramePhase::EnterFrame, [this] { ++frame; });
    }
    void next() {
        startedAt = frame;
        client.start(HttpRequest::formPost(url, "data={}"), [this](const HttpResult& r) {
            if (!r.ok) return;
            framesPerRequest.push_back(frame - startedAt);
            next();
        });
    }
};

}  // namespace

TEST(HostLoop, AnAnswerIsHandedOnWithoutWaitingForAFrame) {
    // Virtual time stands still: only the socket wait and the pump move the transfer.
    ManualLoop loop;
    loopback::Server server;
    ASSERT_TRUE(server.start());
    server.answer("/req", loopback::Reply::json(R"({"err":0})"));
    HttpClient client(HttpClient::Options{loopback::Server::caFile().string()});
    bool done = false;
    client.start(HttpRequest::formPost(server.url("/req"), "data={}"), [&](const HttpResult& r) { done = r.ok; });
    for (int i = 0; i < 2000 && !done; ++i)
        if (HttpClient::waitForAnyClient(0.05)) HttpClient::pumpAllClients();
    EXPECT_TRUE(done);
    EXPECT_EQ(loop.clock().seconds(), 0.0);
}

TEST(HostLoop, EachRequestOfAChainTakesLessThanAFrame) {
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
    options.seconds = 1.5;
    const int code = runHost(options, [&](Stage&) {
        chain = std::make_shared<Chain>(loopback::Server::caFile().string(), server.url("/req"));
        chain->next();
        return std::make_shared<Sprite>();
    });
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(chain);
    auto spans = chain->framesPerRequest;
    ASSERT_GE(spans.size(), 3u);
    // Pumped only once a frame, every request spanned two frames.
    std::nth_element(spans.begin(), spans.begin() + spans.size() / 2, spans.end());
    EXPECT_LE(spans[spans.size() / 2], 1) << spans.size() << " requests";
    chain.reset();
}
