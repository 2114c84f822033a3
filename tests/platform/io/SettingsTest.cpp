/*
 * Covers how settings are found and how secrets are kept out of the log. Settings come from an
 * installed source function, are read on first use and are then cached for the process until
 * reload or a new source. Defaults are built from the XDG environment variables and the
 * application's name. The log functions replace the values of sensitive fields in request bodies,
 * JSON values and URLs while leaving the rest readable.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/io/Json.h"
#include "platform/io/Settings.h"
#include "support/ScopedEnv.h"

using namespace vp;

TEST(Settings, ReadFromTheInstalledSourceOnFirstUse) {
    int reads = 0;
    // The source captures a local by reference, so it must be uninstalled before this test
    // returns; setSource(nullptr) below does that and also discards the cached value.
    Settings::setSource([&] {
        ++reads;
        Settings s;
        s.caFile = "/tmp/ca.pem";
        return s;
    });
    EXPECT_EQ(Settings::current().caFile, "/tmp/ca.pem");
    EXPECT_EQ(Settings::current().caFile, "/tmp/ca.pem");
    EXPECT_EQ(reads, 1);
    Settings::reload();
    (void)Settings::current();
    EXPECT_EQ(reads, 2);
    Settings::setSource(nullptr);
    EXPECT_EQ(Settings::current().caFile, "") << "without a source: the defaults";
    EXPECT_EQ(Settings::current().logLevel, "info");
}

TEST(Settings, DefaultsAreXdgFoldersNamedAfterTheApplication) {
    vt::ScopedEnv env;
    env.set("XDG_CACHE_HOME", "/x/cache");
    env.set("XDG_DATA_HOME", "/x/data");
    const Settings s = Settings::defaults("someapp");
    EXPECT_EQ(s.cacheDir, "/x/cache/someapp");
    EXPECT_EQ(s.storageDir, "/x/data/someapp");
    EXPECT_EQ(s.packageDir.filename(), "package");
    // The XDG rules say that relative paths are to be ignored, so the fallback folder is used,
    // still absolute and still ending in the application's name.
    env.set("XDG_CACHE_HOME", "relative/is/ignored");
    EXPECT_EQ(Settings::defaults("someapp").cacheDir.filename(), "someapp");
    EXPECT_TRUE(Settings::defaults("someapp").cacheDir.is_absolute());
}

TEST(LogRedaction, SecretsNeverShow) {
    const std::string body =
        R"(data={"req":"basic","key":"velmar_localkey","uid":"42","nested":{"signature":"c2ln","list":[{"access_token":"t"}]}})";
    const std::string out = Log::redactBody(body);
    EXPECT_EQ(out.rfind("data=", 0), 0u);
    // The token is searched for with its quotes, since a bare t occurs throughout the text. It
    // sits in an object inside a list, so the redaction has to descend through both.
    for (const char* secret : {"velmar_localkey", "c2ln", "\"t\""}) EXPECT_EQ(out.find(secret), std::string::npos) << out;
    EXPECT_NE(out.find("\"uid\":\"42\""), std::string::npos);
    EXPECT_NE(out.find("\"req\":\"basic\""), std::string::npos);

    // Cut-off JSON cannot be searched field by field, so its content is not shown at all.
    EXPECT_EQ(Log::redactBody("data={\"key\":\"abc").find("abc"), std::string::npos) << "unreadable bodies are withheld";

    Log::addRedactedField("purchaseToken");
    auto bag = Log::redacted(Json{{"purchaseToken", "p"}, {"payment_id", 5}, {"keys", 3}});
    EXPECT_EQ(bag["purchaseToken"], Log::kRedacted);
    // Hidden without having been added above, and although it is a number: the marker text
    // replaces a value of any type.
    EXPECT_EQ(bag["payment_id"], Log::kRedacted);
    EXPECT_EQ(bag["keys"], 3) << "only exact field names";

    EXPECT_EQ(Log::redactUrl("https://g.test/1/picture?type=large&access_token=abc#x"),
              "https://g.test/1/picture?type=large&access_token=<redacted>#x");
    EXPECT_EQ(Log::redactUrl("https://a.test/v1/x.vsm"), "https://a.test/v1/x.vsm");
}
