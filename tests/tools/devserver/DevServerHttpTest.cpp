// The stand-in over real HTTPS on loopback, driven with libcurl.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "DevServer.h"

using namespace velmar::devserver;
using vp::Json;
namespace fs = std::filesystem;

namespace {

struct HttpResult {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
    std::string headers;
    bool hasHeader(const std::string& name) const {
        std::string lower;
        for (char c : headers) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower.find("\n" + name + ":") != std::string::npos;
    }
    long contentLength() const {
        std::string lower;
        for (char c : headers) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto at = lower.find("\ncontent-length:");
        return at == std::string::npos ? -1 : std::stol(lower.substr(at + 16));
    }
};

size_t collect(char* data, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(data, size * n);
    return size * n;
}

// One transfer; `body` set makes it a form POST of exactly those bytes.
HttpResult transfer(const std::string& url, const std::string* ca, const std::string* body, long timeoutMs = 5000) {
    HttpResult r;
    r.headers = "\n";
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    if (ca) curl_easy_setopt(curl, CURLOPT_CAINFO, ca->c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &r.headers);
    curl_slist* headers = nullptr;
    if (body) {
        headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
    }
    r.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return r;
}

constexpr std::int64_t kStart = 1772359200000;  // 2026-03-01 10:00:00 UTC

struct HttpFixture : ::testing::Test {
    fs::path assets = fs::path(VELMAR_TEST_OUTPUT_DIR) / "devserver-assets" /
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::int64_t clockMs = kStart;
    std::unique_ptr<DevServer> server;
    std::string ca;

    void SetUp() override {
        fs::remove_all(assets);
        fs::create_directories(assets / "v1" / "icons");
        write("v1/icons/game_logo_slotfruit.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(1000, 'x'));
        write("v1/slotfruit/assets.vsm", std::string(300000, 'm'));
        write("../devserver-secret.txt", "secret");
        DevServerOptions o;
        o.assetRoot = assets;
        o.stallLimitMs = 10000;
        o.game.clock = [this] { return clockMs; };
        server = std::make_unique<DevServer>(o);
        ASSERT_FALSE(server->start());
        ca = server->caFile().string();
    }
    void TearDown() override { server.reset(); }

    void write(const std::string& rel, const std::string& bytes) {
        fs::create_directories((assets / rel).parent_path());
        std::ofstream(assets / rel, std::ios::binary) << bytes;
    }
    std::string base() const { return "https://127.0.0.1:" + std::to_string(server->port()); }
    HttpResult post(const std::string& body, long timeoutMs = 5000) {
        return transfer(base() + DevServer::kEndpoint, &ca, &body, timeoutMs);
    }
    HttpResult get(const std::string& path) { return transfer(base() + path, &ca, nullptr); }

    static std::string request(const std::string& method, const std::string& extra = "", const std::string& uid = "g-1",
                               const std::string& mode = "native") {
        return R"(data={"req":")" + method + R"(","app":"123456789","platform":"androidPlay","mode":")" + mode +
               R"(","key":"abcdefgh_ijklmn","uid":")" + uid + R"(","time":1772359200000,"rand":4,"clientVersion":"v1.0003")" +
               extra + "}";
    }
    Json answer(const std::string& body) {
        HttpResult r = post(body);
        EXPECT_EQ(r.code, CURLE_OK);
        EXPECT_EQ(r.status, 200);
        auto env = vp::json::parse(r.body);
        EXPECT_TRUE(env) << r.body;
        EXPECT_EQ((*env)["err"], 0) << r.body;
        return (*env)["response"];
    }
};

}  // namespace

TEST_F(HttpFixture, WireFormatIsRawJsonAfterDataAndAnEnvelopeBack) {
    // Form-special characters in the JSON text stay as they are: nothing is form-decoded.
    const std::string name = "Ann & Bo+Cy %41%26";
    const std::string avatar = "https://pics.example/p?a=1&b=%2B+";
    Json startup = answer(request("userStartup", R"(,"name":")" + name + R"(","avatarPath":")" + avatar + R"(")", "fb-1",
                                  "facebook"));
    EXPECT_EQ(startup["money"], 10000);
    Json friends = answer(request("friendsInfo", R"(,"uids":["fb-1"])", "fb-1", "facebook"));
    ASSERT_EQ(friends["friends"].size(), 1u);
    EXPECT_EQ(friends["friends"][0]["userName"], name);
    EXPECT_EQ(friends["friends"][0]["avatarPath"], avatar);

    HttpResult r = post(request("getStartSettings", R"(,"version":"1.0.3")"));
    EXPECT_EQ(r.body, R"({"err":0,"response":{"demoAvailable":1,"needUpdate":false}})");
    EXPECT_TRUE(r.hasHeader("content-length"));
    EXPECT_NE(r.headers.find("application/json"), std::string::npos);

    r = post("data=" + std::string(R"({"req":"nope")"));
    EXPECT_EQ(r.body, R"({"err":1,"response":"not a JSON object"})");
}

TEST_F(HttpFixture, CertificateIsFreshAndVerified) {
    const std::string body = request("getStartSettings");
    EXPECT_EQ(transfer(base() + DevServer::kEndpoint, nullptr, &body).code, CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_EQ(post(body).code, CURLE_OK);

    DevServerOptions o;
    DevServer other(o);
    ASSERT_FALSE(other.start());
    EXPECT_NE(other.port(), server->port());
    std::ifstream a(ca), b(other.caFile());
    std::string pa((std::istreambuf_iterator<char>(a)), {}), pb((std::istreambuf_iterator<char>(b)), {});
    EXPECT_NE(pa, pb);
    const fs::path otherDir = other.caFile().parent_path();
    other.stop();
    EXPECT_FALSE(fs::exists(otherDir));  // the temporary certificate goes with the server
}

TEST_F(HttpFixture, StartSequenceOfAGuest) {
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
        EXPECT_FALSE(vp::json::isEmptyData(&payload)) << s.method;
    }
    server->game().locked([](GameServer& g) {
        EXPECT_EQ(g.faults().count("slotMenu"), 1u);
        EXPECT_EQ(g.players().find("g-1", "native")->sessionsCount, 1u);
    });
}

TEST_F(HttpFixture, FaultsOnTheWire) {
    auto set = [&](const std::string& spec) {
        server->game().locked([&](GameServer& g) { ASSERT_TRUE(g.faults().setFromText(spec)); });
    };
    set("userInfo=err:100:server busy");
    HttpResult r = post(request("userInfo"));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, R"({"err":100,"response":"server busy"})");

    set("userInfo=not-json");
    r = post(request("userInfo"));
    EXPECT_EQ(r.code, CURLE_OK);
    EXPECT_FALSE(vp::json::parse(r.body));

    set("userInfo=html500");
    r = post(request("userInfo"));
    EXPECT_EQ(r.status, 500);
    EXPECT_NE(r.body.find("<html>"), std::string::npos);

    set("userInfo=drop");
    r = post(request("userInfo"));
    EXPECT_NE(r.code, CURLE_OK);

    set("userInfo=stall");
    r = post(request("userInfo"), 300);
    EXPECT_EQ(r.code, CURLE_OPERATION_TIMEDOUT);
    EXPECT_TRUE(r.body.empty());

    set("userInfo=slow:200");
    const auto t0 = std::chrono::steady_clock::now();
    r = post(request("userInfo"));
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(200));
    EXPECT_EQ(vp::json::parse(r.body).value_or(Json())["err"], 0);

    // Other methods are untouched; a stalled request does not hold up the next one.
    EXPECT_EQ(answer(request("questInfo"))["type"], "spins");
}

TEST_F(HttpFixture, AssetHostServesFilesWithContentLength) {
    HttpResult r = get("/v1/slotfruit/assets.vsm");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.contentLength(), 300000);
    EXPECT_EQ(r.body, std::string(300000, 'm'));
    r = get("/v1/icons/game_logo_slotfruit.png");
    EXPECT_EQ(r.contentLength(), 1008);
    EXPECT_NE(r.headers.find("image/png"), std::string::npos);
}

TEST_F(HttpFixture, AssetPathsCannotLeaveTheFolder) {
    fs::create_symlink(assets.parent_path() / "devserver-secret.txt", assets / "v1" / "link.png");
    for (const char* path : {"/../devserver-secret.txt", "/v1/../../devserver-secret.txt", "/%2e%2e/devserver-secret.txt",
                             "/v1/%2e%2e/%2e%2e/devserver-secret.txt", "/v1/link.png", "/v1", "/v1//icons/game_logo_slotfruit.png",
                             "/v1/./icons/game_logo_slotfruit.png", "/v1/icons/game%20logo.png", "/v1/icons/game_logo_slotfruit.png%00.txt", "/v1/missing.png", "/"}) {
        HttpResult r = get(path);
        EXPECT_EQ(r.status, 404) << path << " curl " << r.code;
        EXPECT_EQ(r.body.find("secret"), std::string::npos) << path;
    }
}

TEST_F(HttpFixture, AssetSwitches) {
    const std::string path = "/v1/slotfruit/assets.vsm";
    const std::string whole(300000, 'm');
    auto set = [&](const char* spec) { ASSERT_TRUE(server->assets().setFaultFromText(std::string("v1/slotfruit/assets.vsm=") + spec)); };

    set("no-length");
    HttpResult r = get(path);
    EXPECT_EQ(r.code, CURLE_OK);
    EXPECT_EQ(r.contentLength(), -1);
    EXPECT_EQ(r.body, whole);

    set("truncate");
    r = get(path);
    EXPECT_EQ(r.contentLength(), 150000);
    EXPECT_EQ(r.body.size(), 150000u);

    set("fail");
    EXPECT_EQ(get(path).status, 500);

    set("drop");
    EXPECT_NE(get(path).code, CURLE_OK);

    set("slow:100");
    r = get(path);
    EXPECT_EQ(r.contentLength(), 300000);
    EXPECT_EQ(r.body, whole);

    EXPECT_EQ(server->assets().count("v1/slotfruit/assets.vsm"), 5u);
    EXPECT_EQ(get("/v1/icons/game_logo_slotfruit.png").status, 200);  // other paths unaffected
}
