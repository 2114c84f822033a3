/*
 * Runs HttpClient against an HTTPS server on the loopback interface and checks bodies, status
 * handling, time limits, cancelling, progress and redirects, plus the rule for which hosts an
 * address may name. The fixture starts the server, then builds a client that accepts its
 * certificate authority. Two clocks are in play: sockets move in real time, while the client's
 * limits are measured on the virtual clock of the loop. Tests of those limits therefore let
 * traffic flow with the virtual clock frozen, then advance it to just before and just after the
 * limit. Most other tests pump the loop until the result callback has filled a local variable.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

#include "loopback/LoopbackServer.h"
#include "platform/io/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"
#include "support/NetPump.h"

using namespace vp;
using loopback::Reply;

namespace {

// Server first, so that the client (and its connections) go before it.
struct HttpClientTest : ::testing::Test {
    ManualLoop loop;
    loopback::Server server;
    // Optional so that it can be built after the server has started and dropped in TearDown while
    // the loop and server still exist.
    std::optional<HttpClient> client;

    void SetUp() override {
        ASSERT_TRUE(server.start());
        client.emplace(HttpClient::Options{loopback::Server::caFile().string()});
    }
    void TearDown() override { client.reset(); }

    // Starts a transfer and pumps until it ends.
    HttpResult run(HttpRequest r, double realSeconds = 5.0) {
        std::optional<HttpResult> out;
        client->start(std::move(r), [&](const HttpResult& res) { out = res; });
        EXPECT_TRUE(vt::pumpUntil(loop, *client, [&] { return out.has_value(); }, realSeconds));
        return out.value_or(HttpResult{});
    }
};

// Repeats the alphabet: index 25 is 'z' and index 26 is 'a' again. Unlike a constant fill, this
// lets a comparison notice most lost or misplaced pieces.
std::string bigBody(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
    return s;
}

}  // namespace

TEST_F(HttpClientTest, FormPostBodyArrivesByteForByte) {
    server.answer("/slot_production/html/req_new.php", Reply::json(R"({"err":0,"response":{"ok":true}})"));
    // Holds characters that form encoding would change, such as '&', '+', '%', '=' and spaces,
    // along with raw UTF-8 bytes. The client sends the body as given, so any escaping is the
    // caller's job.
    const std::string body =
        "data={\"req\":\"userStartup\",\"name\":\"Zo\xc3\xab & \xc3\x9cnal +100% =x\",\"avatarPath\":"
        "\"https://a.example/p?x=1&y=%20+\",\"emoji\":\"\xf0\x9f\x8e\xb0\",\"n\":3}";
    auto res = run(HttpRequest::formPost(server.url("/slot_production/html/req_new.php"), body));
    EXPECT_TRUE(res.ok) << res.error;
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.body, R"({"err":0,"response":{"ok":true}})");
    auto got = server.requests();
    // Fatal on purpose: the lines below read got[0].
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].body, body);
    EXPECT_EQ(got[0].header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, CompletionNeverInsideStart) {
    server.answer("/a", Reply::json("1"));
    int calls = 0;
    client->start(HttpRequest::formPost(server.url("/a"), "data=1"), [&](const HttpResult&) { ++calls; });
    // A plain http address is refused, an outcome that could be known at once; it still has to be
    // reported later, from the loop, and not inside start().
    client->start(HttpRequest::download("http://127.0.0.1:1/plain"), [&](const HttpResult&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(vt::pumpUntil(loop, *client, [&] { return calls == 2; }));
}

TEST_F(HttpClientTest, ThrowingListenerDoesNotStallTheOthers) {
    server.answer("/a", Reply::json("1"));
    int reported = 0;
    for (int i = 0; i < 3; ++i)
        client->start(HttpRequest::formPost(server.url("/a"), "data=1"), [&](const HttpResult&) {
            // Counted before the throw, so reaching 3 proves that an exception from one listener
            // neither stops the others nor escapes through the pump.
            ++reported;
            throw std::runtime_error("listener bug");
        });
    EXPECT_TRUE(vt::pumpUntil(loop, *client, [&] { return reported == 3; }));
    // A transfer is released even though its listener threw.
    EXPECT_EQ(client->activeCount(), 0u);
}

TEST_F(HttpClientTest, AnswerBodyDeliveredWhateverTheStatus) {
    server.answer("/html", Reply::html(500, "<html><body>Internal error</body></html>"));
    auto post = run(HttpRequest::formPost(server.url("/html"), "data={}"));
    // For a post, ok means that an answer arrived, so callers have to look at the status
    // themselves.
    EXPECT_TRUE(post.ok);
    EXPECT_EQ(post.status, 500);
    EXPECT_EQ(post.body, "<html><body>Internal error</body></html>");

    // A download treats the same answer as a failure.
    auto dl = run(HttpRequest::download(server.url("/html")));
    EXPECT_FALSE(dl.ok);
    EXPECT_EQ(dl.status, 500);
    EXPECT_NE(dl.error.find("500"), std::string::npos);
    auto missing = run(HttpRequest::download(server.url("/nothing/here")));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.status, 404);
}

TEST_F(HttpClientTest, TransportFailuresCarryTheErrorText) {
    server.answer("/drop", Reply::drop(bigBody(5000), 100));
    loopback::SilentPort silent;
    struct Case {
        const char* what;
        HttpRequest request;
    };
    HttpRequest small = HttpRequest::download(server.url("/big"));
    server.answer("/big", Reply::json(bigBody(5000)));
    // Set before the request is copied into the cases below. The 5000-byte body is five times this
    // cap.
    small.maxBytes = 1000;
    // With no length announced, the excess can only be found by counting bytes as they arrive.
    HttpRequest chunkedSmall = HttpRequest::download(server.url("/big-nolength"));
    server.answer("/big-nolength", Reply::noLength(bigBody(5000)));
    chunkedSmall.maxBytes = 1000;
    Case cases[] = {
        {"dropped mid-answer", HttpRequest::formPost(server.url("/drop"), "data={}")},
        {"plain http refused", HttpRequest::formPost("http://" + server.host() + "/drop", "data={}")},
        {"file refused", HttpRequest::download("file:///etc/passwd")},
        {"size cap", small},
        {"size cap without length", chunkedSmall},
        {"nobody listening", HttpRequest::download("https://127.0.0.1:1/x")},
    };
    for (auto& c : cases) {
        auto res = run(c.request);
        EXPECT_FALSE(res.ok) << c.what;
        EXPECT_FALSE(res.error.empty()) << c.what;
        EXPECT_FALSE(res.timedOut) << c.what;
        // Requests without failOnHttpError pass outright; for the others a failed result may hold
        // at most 1000 bytes, the cap set above.
        EXPECT_TRUE(res.body.size() <= 1000 || !c.request.failOnHttpError) << c.what;
    }
}

TEST_F(HttpClientTest, TlsFailsWithoutTheLoopbackCa) {
    server.answer("/a", Reply::json("{}"));
    auto settings = Settings::current();
    // The CA file is cleared only while the second client is constructed. The shared settings are
    // put back before the transfer starts, so later tests see them unchanged.
    Settings::set([&] {
        auto s = settings;
        s.caFile.clear();
        return s;
    }());
    HttpClient untrusting;
    Settings::set(settings);
    std::optional<HttpResult> out;
    untrusting.start(HttpRequest::formPost(server.url("/a"), "data={}"), [&](const HttpResult& r) { out = r; });
    ASSERT_TRUE(vt::pumpUntil(loop, untrusting, [&] { return out.has_value(); }));
    EXPECT_FALSE(out->ok);
    // The TLS handshake fails before any HTTP is spoken: there is no status, and the server counts
    // no request.
    EXPECT_EQ(out->status, 0);
    EXPECT_FALSE(out->error.empty());
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpClientTest, IdleTimeOutFiresFifteenSecondsAfterTheLastByte) {
    server.answer("/stall", Reply::stall());
    std::optional<HttpResult> out;
    double failedAt = -1;
    client->start(HttpRequest::formPost(server.url("/stall"), "data={}"), [&](const HttpResult& r) {
        out = r;
        // Read inside the callback, so it is the moment of failure and not the time at which
        // advance() ends.
        failedAt = loop.clock().seconds();
    });
    // Real time for the connection and the request; the virtual clock stands still.
    ASSERT_TRUE(vt::pumpFrozen(loop, *client, [&] { return server.requestCount() == 1; }));
    // The condition is never true, so this simply gives 50 ms of real time for pending traffic to
    // settle before the virtual clock moves.
    vt::pumpFrozen(loop, *client, [] { return false; }, 0.05);
    const double sent = loop.clock().seconds();
    // 14.9 s stays under the limit of 15 s, and the further 0.2 s makes 15.1 s and passes it.
    loop.advance(14.9);
    EXPECT_FALSE(out);
    loop.advance(0.2);
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->ok);
    EXPECT_TRUE(out->timedOut);
    EXPECT_NE(out->error.find("15000 ms"), std::string::npos) << out->error;
    EXPECT_GE(failedAt - sent, 15.0 - 1e-6);
    // The limit is noticed on a frame, so the failure may come up to one frame late; 1e-6 absorbs
    // rounding.
    EXPECT_LE(failedAt - sent, 15.0 + Scheduler::kFrameSeconds + 1e-6);
}

TEST_F(HttpClientTest, TrickledBytesKeepTheTransferAliveInRealTime) {
    // Bytes 50 ms apart, idle limit 500 ms of real frames: it completes. Then a stall
    // with the same short limit fails in about that time.
    server.answer("/trickle", Reply::trickle("0123456789", 1, 0.05));
    HttpRequest r = HttpRequest::download(server.url("/trickle"));
    // Ten bytes 50 ms apart take about 0.5 s in all, as long as the limit itself, while each gap
    // is a tenth of it. The transfer survives because every byte restarts the idle time.
    r.idleTimeout = 0.5;
    std::optional<HttpResult> out;
    client->start(r, [&](const HttpResult& res) { out = res; });
    // No pump helper polls the client here: the frames of the loop alone drive it.
    auto pumpReal = [&](std::function<bool()> done, double seconds) {
        // Virtual time follows real time here, frame by frame.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(33));
            loop.frames(1);
        }
        return done();
    };
    ASSERT_TRUE(pumpReal([&] { return out.has_value(); }, 5));
    EXPECT_TRUE(out->ok) << out->error;
    EXPECT_EQ(out->body, "0123456789");

    server.answer("/stall", Reply::stall());
    // Without this the next wait would see the first result and end at once.
    out.reset();
    // The request keeps its 0.5 s idle limit; only the address changes.
    r.url = server.url("/stall");
    client->start(r, [&](const HttpResult& res) { out = res; });
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(pumpReal([&] { return out.has_value(); }, 3));
    EXPECT_TRUE(out->timedOut);
    // Generous for a slow machine, yet far below the usual 15 s, so it shows that the short limit
    // was the one applied.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 2.5);
}

TEST_F(HttpClientTest, ConnectPhaseIsBounded) {
    loopback::SilentPort silent;
    std::optional<HttpResult> out;
    client->start(HttpRequest::formPost(silent.url("/x"), "data={}"), [&](const HttpResult& r) { out = r; });
    // Real time for the attempt to get under way before the virtual clock moves.
    vt::pumpFrozen(loop, *client, [] { return false; }, 0.1);
    loop.advance(14.9);
    EXPECT_FALSE(out);
    loop.advance(0.2);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->timedOut);
    // The text tells a failure to connect from an idle time-out on an open connection.
    EXPECT_NE(out->error.find("connect"), std::string::npos) << out->error;
}

TEST_F(HttpClientTest, CancelledTransferNeverReportsAndIdsStayDistinct) {
    server.answer("/slow", [] {
        Reply r = Reply::json(R"({"response":"old"})");
        // Long enough to cancel before the answer comes, and shorter than the 0.5 s wait at the
        // end, which would catch a late report.
        r.delaySeconds = 0.3;
        return r;
    }());
    server.answer("/fast", Reply::json(R"({"response":"new"})"));
    std::vector<std::pair<TransferId, std::string>> reported;
    auto record = [&](const HttpResult& r) { reported.push_back({r.id, r.body}); };
    const TransferId old = client->start(HttpRequest::formPost(server.url("/slow"), "data=1"), record);
    // Cancelling only after the server has the request tests a transfer that is waiting for its
    // answer, not one that was never sent.
    ASSERT_TRUE(vt::pumpUntil(loop, *client, [&] { return server.requestCount() == 1; }));
    client->cancel(old);
    EXPECT_FALSE(client->active(old));
    const TransferId fresh = client->start(HttpRequest::formPost(server.url("/fast"), "data=2"), record);
    // A new id lets callers tell a late result of the old transfer from the new one.
    EXPECT_NE(fresh, old);
    ASSERT_TRUE(vt::pumpUntil(loop, *client, [&] { return !reported.empty(); }));
    // Long enough for the old answer to have come, had it not been dropped.
    vt::pumpUntil(loop, *client, [] { return false; }, 0.5);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].first, fresh);
    EXPECT_EQ(reported[0].second, R"({"response":"new"})");
}

TEST_F(HttpClientTest, DownloadProgressWithAndWithoutTotal) {
    const std::string bytes = bigBody(300000);
    server.answer("/with", Reply::json(bytes));
    server.answer("/without", Reply::noLength(bytes));
    for (const char* path : {"/with", "/without"}) {
        std::vector<std::pair<std::uint64_t, std::uint64_t>> notices;
        std::optional<HttpResult> out;
        client->start(
            HttpRequest::download(server.url(path)), [&](const HttpResult& r) { out = r; },
            [&](std::uint64_t loaded, std::uint64_t total) { notices.push_back({loaded, total}); });
        ASSERT_TRUE(vt::pumpUntil(loop, *client, [&] { return out.has_value(); })) << path;
        ASSERT_TRUE(out->ok) << out->error;
        EXPECT_EQ(out->body, bytes);
        ASSERT_FALSE(notices.empty()) << path;
        // The total is the full 300000 bytes when the server announces a length, and 0 when it is
        // unknown.
        const std::uint64_t want = std::string(path) == "/with" ? bytes.size() : 0;
        for (std::size_t i = 1; i < notices.size(); ++i) EXPECT_GE(notices[i].first, notices[i - 1].first);
        // A first notice of 0 out of 0 is accepted in both cases, as nothing may be known yet at
        // that point.
        for (auto& n : notices) EXPECT_TRUE(n.second == want || (n.first == 0 && n.second == 0)) << path;
        // The last notice has to account for the whole body, so a progress display can reach its
        // end.
        EXPECT_EQ(notices.back().first, bytes.size()) << path;
    }
}

TEST_F(HttpClientTest, SeveralDownloadsSideBySideAndCancelMidway) {
    server.answer("/a", Reply::trickle(std::string(40, 'a'), 4, 0.02));
    server.answer("/b", Reply::trickle(std::string(40, 'b'), 4, 0.02));
    // 4000 bytes in pieces of 4, one every 0.05 s, would take about 50 s, so within this test only
    // the cancel can end it. The other two need about 0.2 s each.
    server.answer("/c", Reply::trickle(std::string(4000, 'c'), 4, 0.05));
    std::map<std::string, std::string> bodies;
    bool cancelledReported = false;
    // Declared ahead of the call because the progress callback captures it by reference; start()
    // fills it before the loop is pumped.
    TransferId c = 0;
    client->start(HttpRequest::download(server.url("/a")), [&](const HttpResult& r) { bodies["a"] = r.body; });
    client->start(HttpRequest::download(server.url("/b")), [&](const HttpResult& r) { bodies["b"] = r.body; });
    c = client->start(
        HttpRequest::download(server.url("/c")), [&](const HttpResult&) { cancelledReported = true; },
        [&](std::uint64_t loaded, std::uint64_t) {
            // Cancels the transfer from inside its own callback, which the client has to tolerate.
            // Notices with nothing loaded are passed over, so bytes have arrived by then.
            if (loaded > 0) client->cancel(c);
        });
    EXPECT_EQ(client->activeCount(), 3u);
    // The third transfer may reach its first bytes after the other two are done.
    ASSERT_TRUE(vt::pumpUntil(loop, *client, [&] { return bodies.size() == 2 && !client->active(c); }));
    EXPECT_EQ(bodies["a"], std::string(40, 'a'));
    EXPECT_EQ(bodies["b"], std::string(40, 'b'));
    EXPECT_FALSE(client->active(c));
    // Extra time in which a wrongly kept completion would show up.
    vt::pumpUntil(loop, *client, [] { return false; }, 0.2);
    EXPECT_FALSE(cancelledReported);
    EXPECT_EQ(client->activeCount(), 0u);
}

TEST_F(HttpClientTest, ServesFoldersWithAndWithoutLength) {
    // The asset-host road of the same server: files from a folder, traversal refused.
    const auto dir = std::filesystem::temp_directory_path() / ("velmar-net-" + std::to_string(::getpid()));
    // The process id in the folder name keeps test runs going on at the same time apart.
    std::filesystem::create_directories(dir / "v1/slotfruit");
    { std::ofstream(dir / "v1/slotfruit/icon.png", std::ios::binary) << "PNGDATA"; }
    // The stream above is closed by the end of its block, so the file is fully written before it
    // is served.
    server.serveFolder("/assets", dir);
    server.serveFolder("/nolength", dir, false);
    auto a = run(HttpRequest::download(server.url("/assets/v1/slotfruit/icon.png")));
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.body, "PNGDATA");
    auto b = run(HttpRequest::download(server.url("/nolength/v1/slotfruit/icon.png")));
    EXPECT_TRUE(b.ok);
    EXPECT_EQ(b.body, "PNGDATA");
    // Decoded, %2e%2e is "..", and the path would lead back to the icon that exists inside the
    // folder. The refusal is therefore about the dots, not about a file that cannot be found.
    auto c = run(HttpRequest::download(server.url("/assets/v1/%2e%2e/v1/slotfruit/icon.png")));
    EXPECT_FALSE(c.ok);
    std::filesystem::remove_all(dir);
}

TEST(Url, HostsOutsideTheListAreRefused) {
    // An entry without a port stands for 443, so an address with ":443" matches it; an entry with
    // a port matches that port alone, so 9000 fails where 8443 is listed.
    const std::vector<std::string> allowed = {"assets.velmar.test", "127.0.0.1:8443", "graph.social.test"};
    // The whole host has to match, whatever its letter case. A listed name does not help as the
    // front part of a longer host, after a user name and '@', or inside the query.
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://assets.velmar.test/v1/slotfruit/icon.png", true},
        {"https://ASSETS.velmar.test:443/x", true},
        {"https://127.0.0.1:8443/avatar.png", true},
        {"https://127.0.0.1:9000/avatar.png", false},
        {"http://assets.velmar.test/x", false},
        {"file:///etc/passwd", false},
        {"https://assets.velmar.test.evil.test/x", false},
        {"https://user@assets.velmar.test/x", false},
        {"https://evil.test/?u=https://assets.velmar.test/", false},
        {"https://", false},
        {"assets.velmar.test/x", false},
        {"https://[::1]:8443/x", false},
    };
    for (auto& c : cases) EXPECT_EQ(httpsHostAllowed(c.url, allowed), c.ok) << c.url;
    auto u = Url::parse("https://Host.Example:8443/a/b?q=1");
    ASSERT_TRUE(u);
    // Parsing lowers the case of the host, while the query stays attached to the path.
    EXPECT_EQ(u->host, "host.example");
    EXPECT_EQ(u->port, 8443);
    EXPECT_EQ(u->path, "/a/b?q=1");
    EXPECT_EQ(u->hostPort(), "host.example:8443");
}

TEST_F(HttpClientTest, ATrickleThatKeepsTheIdleTimeOutAwayStillMeetsTheDeadline) {
    EXPECT_EQ(HttpRequest{}.deadline, 60.0);
    EXPECT_EQ(HttpRequest::formPost("https://x/", "").deadline, 60.0);
    // A byte every 50 ms of real time while the virtual clock moves a second at a
    // time: never 15 s without a byte, yet the transfer never ends by itself.
    server.answer("/trickle", Reply::trickle(std::string(4000, 'x'), 1, 0.05));
    std::optional<HttpResult> out;
    double failedAt = -1;
    HttpRequest r = HttpRequest::formPost(server.url("/trickle"), "data={}");
    // Well below the idle limit of 15 s, so the deadline is the one to be reached first.
    r.deadline = 5.0;
    const double started = loop.clock().seconds();
    client->start(r, [&](const HttpResult& res) {
        out = res;
        failedAt = loop.clock().seconds();
    });
    // Each round gives 60 ms of real time, enough for another byte, then one virtual second. The 5
    // s deadline falls within the ten rounds, while the body itself would need about 200 s of real
    // time.
    for (int i = 0; i < 10 && !out; ++i) {
        vt::pumpFrozen(loop, *client, [] { return false; }, 0.06);
        loop.advance(1.0);
    }
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->ok);
    EXPECT_TRUE(out->timedOut);
    // The text names the deadline, which sets it apart from an idle time-out; both set timedOut.
    EXPECT_NE(out->error.find("deadline"), std::string::npos) << out->error;
    EXPECT_NE(out->error.find("5000 ms"), std::string::npos) << out->error;
    EXPECT_GE(failedAt - started, 5.0 - 1e-6);
    EXPECT_LE(failedAt - started, 5.0 + Scheduler::kFrameSeconds + 1e-6);
}

TEST_F(HttpClientTest, EveryRedirectHopMeetsTheHostRule) {
    loopback::Server other;
    ASSERT_TRUE(other.start());
    other.answer("/file", Reply::json("elsewhere"));
    server.answer("/file", Reply::json("here"));
    // Builds a 302 answer. A target such as "/file" has no host and is resolved against the server
    // that sent it.
    auto redirect = [](const std::string& to) {
        Reply r = Reply::html(302, "");
        r.headers["Location"] = to;
        return r;
    };
    server.answer("/same", redirect("/file"));
    server.answer("/away", redirect(other.url("/file")));
    server.answer("/twice", redirect("/same"));
    // Points at itself, so the transfer can only end because the client gives up.
    server.answer("/loop", redirect("/loop"));
    server.answer("/plain", redirect("http://" + server.host() + "/file"));
    server.answer("/hop-away", redirect("/away"));  // an allowed hop, then a refused one
    struct Case {
        const char* what;
        std::string url;
        // Hosts a redirect may lead to. Left empty, redirects may only stay on the host first
        // asked.
        std::vector<std::string> hosts;
        bool ok;
        std::string body;
    } cases[] = {
        {"same host", server.url("/same"), {}, true, "here"},
        {"two hops on the same host", server.url("/twice"), {}, true, "here"},
        {"another host", server.url("/away"), {}, false, ""},
        {"another host that is listed", server.url("/away"), {server.host(), other.host()}, true, "elsewhere"},
        {"same host, then another", server.url("/hop-away"), {}, false, ""},
        {"plain http", server.url("/plain"), {}, false, ""},
        {"endless", server.url("/loop"), {}, false, ""},
    };
    for (auto& c : cases) {
        // The other server also answers the case in which it is listed, so its count is compared
        // with the value before each case and not with zero.
        const std::size_t before = other.requestCount();
        HttpRequest r = HttpRequest::download(c.url);
        r.redirectHosts = c.hosts;
        auto res = run(r);
        EXPECT_EQ(res.ok, c.ok) << c.what << ": " << res.error;
        // A refused redirect must deliver no body either, hence the empty strings in the table.
        EXPECT_EQ(res.body, c.body) << c.what;
        if (!c.ok) {
            EXPECT_FALSE(res.error.empty()) << c.what;
        }
        if (std::string(c.what) == "another host") {
            EXPECT_EQ(other.requestCount(), before) << "the other host is never asked";
            EXPECT_NE(res.error.find("redirect refused"), std::string::npos) << res.error;
        }
    }
}

TEST_F(HttpClientTest, AnAddressWithANulOrControlByteIsRefusedNotCut) {
    // This address does exist on the server: a client that cut the text at the NUL would succeed
    // and return "cut short".
    server.answer("/v1/a", Reply::json("cut short"));
    // The explicit length of 14 counts the NUL and the 13 characters after it; without it the
    // string would end at the NUL and be empty. The second address tries to slip in a header line
    // through CR and LF.
    for (const std::string& url : {server.url("/v1/a") + std::string("\0/../../secret", 14), server.url("/v1/a\r\nX: 1")}) {
        auto res = run(HttpRequest::download(url));
        EXPECT_FALSE(res.ok);
        EXPECT_NE(res.error.find("control byte"), std::string::npos) << res.error;
        // The host itself is on the list, so the refusal comes from the control byte alone.
        EXPECT_FALSE(httpsHostAllowed(url, {server.host()}));
    }
    // Both addresses are turned down before anything is sent.
    EXPECT_EQ(server.requestCount(), 0u);
}
