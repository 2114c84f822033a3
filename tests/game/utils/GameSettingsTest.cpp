/*
 * Checks that environment variables take precedence over the values built into GameSettings, and
 * that install hands the game's settings on to the platform's own Settings.
 * GameSettings::fromEnvironment returns a new set of values, while the platform's set is shared
 * and read through current().
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/io/Settings.h"
#include "support/ScopedEnv.h"
#include "utils/GameSettings.h"

using velmar::GameSettings;

TEST(GameSettings, EnvironmentOverridesBuildValues) {
    const GameSettings built = GameSettings::fromEnvironment();
    // Only the lengths are compared, which keeps the values themselves out of the test.
    EXPECT_EQ(built.applicationId.size(), 9u);
    EXPECT_EQ(built.clientKey.size(), 15u);
    EXPECT_NE(built.manufacturer.find("Android"), std::string::npos);

    vt::ScopedEnv env{GameSettings::reload};
    env.set("VELMAR_GAME_HOST", "127.0.0.1:9443");
    env.set("VELMAR_ASSET_HOST", "assets.local");
    env.set("VELMAR_MANUFACTURER", "Android test");
    // `built` was read before the overrides, so a second read is needed to see them.
    const GameSettings s = GameSettings::fromEnvironment();
    EXPECT_EQ(s.gameHost, "127.0.0.1:9443");
    EXPECT_EQ(s.assetHost, "assets.local");
    EXPECT_EQ(s.manufacturer, "Android test");
}

TEST(GameSettings, ThePlatformReadsItsSettingsUnderTheGamesNames) {
    vt::ScopedEnv env{GameSettings::reload};
    env.set("XDG_CACHE_HOME", "/x/cache");
    env.set("XDG_DATA_HOME", "/x/data");
    GameSettings::install();
    // From the XDG variables the game derives a folder of its own: "/x/cache" becomes
    // "/x/cache/velmar-slots".
    EXPECT_EQ(vp::Settings::current().cacheDir, "/x/cache/velmar-slots");
    EXPECT_EQ(vp::Settings::current().storageDir, "/x/data/velmar-slots");
    EXPECT_TRUE(std::filesystem::is_directory(vp::Settings::current().packageDir))
        << "the build's package when none lies beside the executable";

    env.set("VELMAR_CA_FILE", "/tmp/ca.pem");
    env.set("VELMAR_CACHE_DIR", "/tmp/c");
    env.set("VELMAR_STORAGE_DIR", "/tmp/s");
    env.set("VELMAR_PACKAGE_DIR", "/tmp/p");
    env.set("VELMAR_LOG_LEVEL", "debug");
    // The reload follows the last change, so current() shows them all. VELMAR_CACHE_DIR wins over
    // XDG_CACHE_HOME, still set above, and is used as it stands, with no folder name added.
    vp::Settings::reload();
    const vp::Settings& s = vp::Settings::current();
    EXPECT_EQ(s.caFile, "/tmp/ca.pem");
    EXPECT_EQ(s.cacheDir, "/tmp/c");
    EXPECT_EQ(s.storageDir, "/tmp/s");
    EXPECT_EQ(s.packageDir, "/tmp/p");
    EXPECT_EQ(s.logLevel, "debug");
}
