#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/io/Json.h"
#include "platform/io/Settings.h"

using namespace vp;

namespace {
struct EnvGuard {
    std::vector<std::string> names;
    void set(const char* n, const char* v) {
        names.push_back(n);
        ::setenv(n, v, 1);
    }
    ~EnvGuard() {
        for (auto& n : names) ::unsetenv(n.c_str());
    }
};
}  // namespace

TEST(Settings, EnvironmentOverridesBuildValues) {
    const Settings built = Settings::fromEnvironment();
    EXPECT_EQ(built.applicationId.size(), 9u);
    EXPECT_EQ(built.clientKey.size(), 15u);
    EXPECT_NE(built.manufacturer.find("Android"), std::string::npos);

    EnvGuard env;
    env.set("VELMAR_GAME_HOST", "127.0.0.1:9443");
    env.set("VELMAR_ASSET_HOST", "assets.local");
    env.set("VELMAR_CA_FILE", "/tmp/ca.pem");
    env.set("VELMAR_CACHE_DIR", "/tmp/c");
    env.set("VELMAR_STORAGE_DIR", "/tmp/s");
    env.set("VELMAR_PACKAGE_DIR", "/tmp/p");
    env.set("VELMAR_MANUFACTURER", "Android test");
    const Settings s = Settings::fromEnvironment();
    EXPECT_EQ(s.gameHost, "127.0.0.1:9443");
    EXPECT_EQ(s.assetHost, "assets.local");
    EXPECT_EQ(s.caFile, "/tmp/ca.pem");
    EXPECT_EQ(s.cacheDir, "/tmp/c");
    EXPECT_EQ(s.storageDir, "/tmp/s");
    EXPECT_EQ(s.packageDir, "/tmp/p");
    EXPECT_EQ(s.manufacturer, "Android test");
}

TEST(Settings, XdgFoldersByDefault) {
    EnvGuard env;
    env.set("XDG_CACHE_HOME", "/x/cache");
    env.set("XDG_DATA_HOME", "/x/data");
    const Settings s = Settings::fromEnvironment();
    EXPECT_EQ(s.cacheDir, "/x/cache/velmar-slots");
    EXPECT_EQ(s.storageDir, "/x/data/velmar-slots");
    env.set("XDG_CACHE_HOME", "relative/is/ignored");
    EXPECT_EQ(Settings::fromEnvironment().cacheDir.filename(), "velmar-slots");
    EXPECT_TRUE(Settings::fromEnvironment().cacheDir.is_absolute());
}

TEST(LogRedaction, SecretsNeverShow) {
    const std::string body =
        R"(data={"req":"basic","key":"velmar_localkey","uid":"42","nested":{"signature":"c2ln","list":[{"access_token":"t"}]}})";
    const std::string out = Log::redactBody(body);
    EXPECT_EQ(out.rfind("data=", 0), 0u);
    for (const char* secret : {"velmar_localkey", "c2ln", "\"t\""}) EXPECT_EQ(out.find(secret), std::string::npos) << out;
    EXPECT_NE(out.find("\"uid\":\"42\""), std::string::npos);
    EXPECT_NE(out.find("\"req\":\"basic\""), std::string::npos);

    EXPECT_EQ(Log::redactBody("data={\"key\":\"abc").find("abc"), std::string::npos) << "unreadable bodies are withheld";

    Log::addRedactedField("purchaseToken");
    auto bag = Log::redacted(Json{{"purchaseToken", "p"}, {"payment_id", 5}, {"keys", 3}});
    EXPECT_EQ(bag["purchaseToken"], Log::kRedacted);
    EXPECT_EQ(bag["payment_id"], Log::kRedacted);
    EXPECT_EQ(bag["keys"], 3) << "only exact field names";

    EXPECT_EQ(Log::redactUrl("https://g.test/1/picture?type=large&access_token=abc#x"),
              "https://g.test/1/picture?type=large&access_token=<redacted>#x");
    EXPECT_EQ(Log::redactUrl("https://a.test/v1/x.vsm"), "https://a.test/v1/x.vsm");
}
