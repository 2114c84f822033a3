// The stand-in over real HTTPS on loopback, driven with the game's own HTTP client
// (and, for what a hostile client may send, with plain libcurl).
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "DevServer.h"
#include "platform/net/HttpClient.h"
#include "support/NetPump.h"

using namespace velmar::devserver;
using vp::Json;
namespace fs = std::filesystem;

namespace {

// The transport result and the HTTP status are kept apart: a failed handshake shows in code and
// leaves status at 0, while a 404 comes with CURLE_OK.
struct RawResult {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
    std::string headers;  // lower case
};

// Serves body and headers alike. libcurl may call it many times for one transfer, hence append,
// and a return value other than the size handed in would abort the transfer.
size_t collect(char* data, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(data, size * n);
    return size * n;
}

// A GET or a form POST with libcurl alone; the path goes out exactly as written.
RawResult raw(const std::string& url, const std::string* ca, const std::string* body = nullptr) {
    RawResult r;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Without a CA file libcurl falls back on its default trusted roots, which do not know the
    // local server's CA; the certificate test relies on that.
    if (ca) curl_easy_setopt(curl, CURLOPT_CAINFO, ca->c_str());
    // Limits the whole transfer, so a server that does not answer fails the test instead of
    // hanging it.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 5000L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Without this libcurl resolves "/../" and "/./" itself before sending, and the path tests
    // would not put the server to the test.
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &r.headers);
    if (body) {
        // libcurl does not copy these bytes, so the body must live until the transfer is done. The
        // size is given so that it is not measured as a C string.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
    }
    r.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);
    // Header names may come in any case, so lowering them lets the tests search with plain find().
    // The cast is needed because tolower() is undefined for negative values.
    for (auto& c : r.headers) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

constexpr std::int64_t kStart = 1772359200000;  // 2026-03-01 10:00:00 UTC

struct Download {
    vp::HttpResult result;
    std::uint64_t total = 0;  // the announced length, 0 when none
};

// Server first, so that the client and its connections go before it.
struct HttpFixture : ::testing::Test {
    // Each test has a folder under its own name, so their files do not mix.
    fs::path assets = fs::path(VELMAR_TEST_OUTPUT_DIR) / "devserver-assets" /
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::int64_t clockMs = kStart;
    std::unique_ptr<DevServer> server;
    std::string ca;
    vp::ManualLoop loop;
    std::optional<vp::HttpClient> client;

    void SetUp() override {
        // Clears what an earlier run left, including the link made by the path test, which could
        // not be created a second time.
        fs::remove_all(assets);
        // The 8 signature bytes and 1000 filler bytes give the 1008 that the length test expects.
        // The signature is built with its length stated.
        write("v1/icons/game_logo_slotfruit.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(1000, 'x'));
        write("v1/slotfruit/assets.vsm", std::string(300000, 'm'));
        // Lies next to the asset folder, not in it: this is the file the path test tries to reach.
        write("../devserver-secret.txt", "secret");
        DevServerOptions o;
        o.assetRoot = assets;
        o.stallSeconds = 30;
        // Reads the fixture's field at each call, so a test can move the server's time by changing
        // clockMs.
        o.game.clock = [this] { return clockMs; };
        server = std::make_unique<DevServer>(o);
        ASSERT_FALSE(server->start());
        ca = DevServer::caFile().string();
        client.emplace(vp::HttpClient::Options{ca});
    }
    void TearDown() override {
        client.reset();
        server.reset();
    }

    void write(const std::string& rel, const std::string& bytes) {
        fs::create_directories((assets / rel).parent_path());
        std::ofstream(assets / rel, std::ios::binary) << bytes;
    }
    std::string url(const std::string& path) const { return "https://" + server->hostPort() + path; }

    // Starts the request and pumps the loop until the callback has filled the result. If that does
    // not happen, the test is marked failed and a default result is returned, so callers need no
    // check for an absent one.
    vp::HttpResult post(const std::string& body) {
        std::optional<vp::HttpResult> out;
        client->start(vp::HttpRequest::formPost(url(DevServer::kEndpoint), body), [&](const vp::HttpResult& r) { out = r; });
        EXPECT_TRUE(vt::pumpUntil(loop, *client, [&] { return out.has_value(); }));
        return out.value_or(vp::HttpResult{});
    }
    Download download(const std::string& path) {
        std::optional<vp::HttpResult> out;
        Download d;
        client->start(vp::HttpRequest::download(url(path)), [&](const vp::HttpResult& r) { out = r; },
                      [&](std::uint64_t, std::uint64_t total) { d.total = total; });
        EXPECT_TRUE(vt::pumpUntil(loop, *client, [&] { return out.has_value(); }));
        d.result = out.value_or(vp::HttpResult{});
        return d;
    }

    // Writes the JSON by hand so that the bytes on the wire are exactly known. The extra text goes
    // in just before the closing brace and so must start with a comma, as in ,"uids":["g-1"].
    static std::string request(const std::string& method, const std::string& extra = "", const std::string& uid = "g-1",
                               const std::string& mode = "native") {
        return R"(data={"req":")" + method + R"(","app":"123456789","platform":"androidPlay","mode":")" + mode +
               R"(","key":"abcdefgh_ijklmn","uid":")" + uid + R"(","time":1772359200000,"rand":4,"clientVersion":"v1.0003")" +
               extra + "}";
    }
    // For calls that should succeed: wants HTTP 200 and err 0, and returns the payload alone. A
    // body that is not JSON gives null after the failure is recorded.
    Json answer(const std::string& body) {
        vp::HttpResult r = post(body);
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.status, 200);
        auto env = vp::json::parse(r.body);
        EXPECT_TRUE(env) << r.body;
        if (!env) return Json();
        EXPECT_EQ((*env)["err"], 0) << r.body;
        return (*env)["response"];
    }
    // The text is a method name, "=" and the fault. An ASSERT that fails here leaves the lambda
    // alone, so the failure is recorded but the test goes on.
    void fault(const std::string& text) {
        server->game().locked([&](GameServer& g) { ASSERT_TRUE(g.faults().setFromText(text)); });
    }
    std::uint32_t requests(const std::string& method) {
        return server->game().locked([&](GameServer& g) { return g.faults().count(method); });
    }
};

}  // namespace

TEST_F(HttpFixture, WireFormatIsRawJsonAfterDataAndAnEnvelopeBack) {
    // Form-special characters in the JSON text stay as they are: nothing is form-decoded.
    const std::string name = "Zo\xc3\xab & Bo+Cy %41%26";
    // Form decoding would turn a plus into a space and %2B into a plus, and would cut the field at
    // the ampersand. Getting both strings back unchanged shows that the body was taken raw.
    const std::string avatar = "https://pics.example/p?a=1&b=%2B+";
    Json startup = answer(request("userStartup", R"(,"name":")" + name + R"(","avatarPath":")" + avatar + R"(")", "fb-1",
                                  "facebook"));
    EXPECT_EQ(startup["money"], 10000);
    // The player asks for her own uid, which the default configuration includes. This needs
    // "facebook" mode, as guests are not listed among friends.
    Json friends = answer(request("friendsInfo", R"(,"uids":["fb-1"])", "fb-1", "facebook"));
    ASSERT_EQ(friends["friends"].size(), 1u);
    EXPECT_EQ(friends["friends"][0]["userName"], name);
    EXPECT_EQ(friends["friends"][0]["avatarPath"], avatar);

    vp::HttpResult r = post(request("getStartSettings", R"(,"version":"1.0.3")"));
    EXPECT_EQ(r.body, R"({"err":0,"response":{"demoAvailable":1,"needUpdate":false}})");
    // The closing brace is left off, so the text after "data=" does not parse and the server
    // answers with its own code 1.
    r = post("data=" + std::string(R"({"req":"nope")"));
    EXPECT_EQ(r.body, R"({"err":1,"response":"not a JSON object"})");

    const std::string body = request("getStartSettings");
    RawResult headers = raw(url(DevServer::kEndpoint), &ca, &body);
    EXPECT_NE(headers.headers.find("content-type: application/json"), std::string::npos) << headers.headers;
    EXPECT_NE(headers.headers.find("content-length: " + std::to_string(headers.body.size())), std::string::npos);
}

TEST_F(HttpFixture, CertificateIsVerifiedAgainstTheFreshCa) {
    const std::string body = request("getStartSettings");
    // The same request is sent twice and differs only in the CA file, so the refusal can come from
    // nothing but the certificate.
    EXPECT_EQ(raw(url(DevServer::kEndpoint), nullptr, &body).code, CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_EQ(raw(url(DevServer::kEndpoint), &ca, &body).code, CURLE_OK);

    // A second stand-in on a given port (one just freed).
    DevServerOptions o;
    {
        DevServer probe(o);
        ASSERT_FALSE(probe.start());
        // The probe's port number is kept while the probe itself ends with this block. That frees
        // the port, and the second server can be asked to listen on that very number.
        o.port = probe.port();
    }
    DevServer other(o);
    ASSERT_FALSE(other.start());
    EXPECT_EQ(other.hostPort(), "127.0.0.1:" + std::to_string(o.port));
    // The CA file read in SetUp also vouches for a server started later.
    EXPECT_EQ(raw("https://" + other.hostPort() + DevServer::kEndpoint, &ca, &body).code, CURLE_OK);
}

TEST_F(HttpFixture, StartSequenceOfAGuest) {
    // The order is that of a client starting up; type is the JSON type its payload must have.
    struct Step { std::string method, extra; Json::value_t type; } steps[] = {
        {"userStartup", R"(,"name":"Guest Guest","avatarPath":"","birthday":1700000000000,"minAge":0,"maxAge":0,"sex":"f","hasPageLike":0)",
         Json::value_t::object},
        {"slotMenu", "", Json::value_t::array},
        {"friendsInfo", R"(,"uids":["g-1"])", Json::value_t::object},
        {"questInfo", "", Json::value_t::object},
        {"startSession", "", Json::value_t::object},
        {"getStartSettings", R"(,"version":"1.0.3")", Json::value_t::object},
        {"setActiveSession", "", Json::value_t::boolean},
        {"getBouns", R"(,"moneyCount":60)", Json::value_t::object},
        {"userInfo", "", Json::value_t::object},
    };
    for (auto& s : steps) {
        Json payload = answer(request(s.method, s.extra));
        EXPECT_EQ(payload.type(), s.type) << s.method << " " << payload.dump();
        // The right type is not enough: the payload must also not count as empty, which the bare
        // true of setActiveSession does not.
        EXPECT_FALSE(vp::json::isEmptyData(&payload)) << s.method;
    }
    EXPECT_EQ(requests("slotMenu"), 1u);
    // One startSession was sent among the nine calls, so the count of 1 shows that userStartup
    // does not add a session.
    server->game().locked([](GameServer& g) { EXPECT_EQ(g.players().find("g-1", "native")->sessionsCount, 1u); });
}

TEST_F(HttpFixture, FaultsOnTheWire) {
    fault("userInfo=err:100:server busy");
    // The failure is told inside the envelope, so the HTTP status stays 200.
    vp::HttpResult r = post(request("userInfo"));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, R"({"err":100,"response":"server busy"})");

    fault("userInfo=not-json");
    r = post(request("userInfo"));
    // Transport and status are fine here; the fault shows only when the body is parsed.
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(vp::json::parse(r.body));

    fault("userInfo=html500");
    r = post(request("userInfo"));
    EXPECT_EQ(r.status, 500);
    EXPECT_NE(r.body.find("<html>"), std::string::npos);

    fault("userInfo=drop");
    r = post(request("userInfo"));
    EXPECT_FALSE(r.ok);
    // A closed connection is a failure at once and must not be taken for a time-out.
    EXPECT_FALSE(r.timedOut);

    fault("userInfo=slow:200");
    const auto t0 = std::chrono::steady_clock::now();
    r = post(request("userInfo"));
    // Measured in real time with a lower bound alone, so a slow machine cannot fail it.
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(200));
    EXPECT_EQ(vp::json::parse(r.body).value_or(Json())["err"], 0);
}

TEST_F(HttpFixture, StalledAnswerRunsIntoTheClientsIdleTimeOut) {
    fault("userInfo=stall");
    std::optional<vp::HttpResult> out;
    client->start(vp::HttpRequest::formPost(url(DevServer::kEndpoint), request("userInfo")),
                  [&](const vp::HttpResult& r) { out = r; });
    const std::uint32_t before = requests("userInfo");
    ASSERT_TRUE(vt::pumpFrozen(loop, *client, [&] { return requests("userInfo") > before; }));
    // 14.9 seconds must leave the request open and 15.1 must have ended it. The virtual clock
    // makes both steps immediate.
    loop.advance(14.9);
    EXPECT_FALSE(out);
    loop.advance(0.2);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->timedOut);
    // Other methods go on meanwhile.
    EXPECT_EQ(answer(request("questInfo"))["type"], "spins");
}

TEST_F(HttpFixture, AssetHostServesFilesWithContentLength) {
    Download d = download("/v1/slotfruit/assets.vsm");
    EXPECT_TRUE(d.result.ok) << d.result.error;
    EXPECT_EQ(d.total, 300000u);
    EXPECT_EQ(d.result.body, std::string(300000, 'm'));
    d = download("/v1/icons/game_logo_slotfruit.png");
    EXPECT_EQ(d.total, 1008u);
    EXPECT_NE(raw(url("/v1/icons/game_logo_slotfruit.png"), &ca).headers.find("content-type: image/png"), std::string::npos);
}

TEST_F(HttpFixture, AssetPathsCannotLeaveTheFolder) {
    // The link has a harmless name inside the folder but points outside, so a check of the path's
    // text would let it through.
    fs::create_symlink(assets.parent_path() / "devserver-secret.txt", assets / "v1" / "link.png");
    // Tries plain and percent-encoded dot segments, the link, folders, a doubled slash, an encoded
    // space, an encoded zero byte and an absent file. Some would lead to a real picture if tidied
    // up; they must be refused all the same.
    for (const char* path : {"/../devserver-secret.txt", "/v1/../../devserver-secret.txt", "/%2e%2e/devserver-secret.txt",
                             "/v1/%2e%2e/%2e%2e/devserver-secret.txt", "/v1/link.png", "/v1", "/v1//icons/game_logo_slotfruit.png",
                             "/v1/./icons/game_logo_slotfruit.png", "/v1/icons/game%20logo.png",
                             "/v1/icons/game_logo_slotfruit.png%00.txt", "/v1/missing.png", "/"}) {
        RawResult r = raw(url(path), &ca);
        EXPECT_EQ(r.status, 404) << path << " curl " << r.code;
        // The status alone would not show a leak, so the body is searched too.
        EXPECT_EQ(r.body.find("secret"), std::string::npos) << path;
    }
    const std::string body = request("userInfo");
    EXPECT_EQ(raw(url("/v1/icons/game_logo_slotfruit.png"), &ca, &body).status, 404);  // assets only by GET
}

TEST_F(HttpFixture, AssetSwitches) {
    const std::string path = "/v1/slotfruit/assets.vsm";
    const std::string whole(300000, 'm');
    // Sets the switch for this one file, replacing the one before. The pictures and other movies
    // are not touched by it.
    auto set = [&](const char* text) { ASSERT_TRUE(server->assets().setFaultFromText(std::string("v1/slotfruit/assets.vsm=") + text)); };

    set("no-length");
    Download d = download(path);
    EXPECT_TRUE(d.result.ok);
    EXPECT_EQ(d.total, 0u);
    EXPECT_EQ(d.result.body, whole);

    set("truncate");
    d = download(path);
    // Half of 300000. The announced length is halved as well, so the short file looks complete to
    // the client and its size is the one sign of the cut.
    EXPECT_EQ(d.total, 150000u);
    EXPECT_EQ(d.result.body.size(), 150000u);

    set("fail");
    d = download(path);
    EXPECT_FALSE(d.result.ok);
    EXPECT_EQ(d.result.status, 500);

    set("drop");
    EXPECT_FALSE(download(path).result.ok);

    set("slow:100");
    d = download(path);
    EXPECT_EQ(d.total, 300000u);
    EXPECT_EQ(d.result.body, whole);

    // A redirect to another host: the client refuses the hop, so that host is never asked.
    DevServer other{[&] {
        DevServerOptions o;
        o.assetRoot = assets;
        return o;
    }()};
    ASSERT_FALSE(other.start());
    // The redirect target must be a bare host; one with a path behind it is refused when the
    // switch is set.
    ASSERT_FALSE(server->assets().setFaultFromText("v1/slotfruit/assets.vsm=redirect:bad/host"));
    set(("redirect:" + other.hostPort()).c_str());
    d = download(path);
    EXPECT_FALSE(d.result.ok);
    // The client hands back the redirect itself as a failed result.
    EXPECT_EQ(d.result.status, 302);
    EXPECT_EQ(other.assets().count("v1/slotfruit/assets.vsm"), 0u);
    set(("redirect:" + server->hostPort()).c_str());  // to itself: one hop, then the file... and so on
    EXPECT_FALSE(download(path).result.ok);

    // Five downloads came before the redirects, one was sent to the other host, and the redirect
    // to itself took six: the first request and five hops before the client gave up. That makes
    // 12.
    EXPECT_EQ(server->assets().count("v1/slotfruit/assets.vsm"), 5u + 1u + 6u);
    EXPECT_TRUE(download("/v1/icons/game_logo_slotfruit.png").result.ok);  // other paths unaffected
}
