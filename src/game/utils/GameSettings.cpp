/*
 * Gathers the game's and the platform's settings from environment variables, with build constants
 * or defaults behind them. The game settings are built on the first current() and kept in one
 * mutex-guarded global until set() replaces them or reload() discards them. Platform settings take
 * another path: install() registers platformFromEnvironment() as their source.
 */
#include "utils/GameSettings.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "utils/Environment.h"
#include "velmar/BuildSettings.h"

namespace velmar {

namespace fs = std::filesystem;

namespace {
std::mutex g_mutex;
std::optional<GameSettings> g_current;

// A variable set to empty text counts as unset.
std::string env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : std::string(fallback);
}

// A positive number from the environment, else `fallback`.
double positive(const char* name, double fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const double d = std::strtod(v, &end);
    // The whole text must be a number: "30" is taken, while "30s", "0", "-5" and "1e9" give the
    // fallback. NaN fails the comparisons too.
    return (end && *end == '\0' && d > 0 && d < 1e9) ? d : fallback;
}
}  // namespace

GameSettings GameSettings::fromEnvironment() {
    GameSettings s;
    s.gameHost = env("VELMAR_GAME_HOST", build::kGameHost);
    s.assetHost = env("VELMAR_ASSET_HOST", build::kAssetHost);
    s.socialGraphHost = env("VELMAR_SOCIAL_GRAPH_HOST", Environment::SOCIAL_GRAPH_HOST);
    s.applicationId = build::kApplicationId;
    s.clientKey = build::kClientKey;
    s.manufacturer = env("VELMAR_MANUFACTURER", build::kManufacturer);
    s.storePublicKey = env("VELMAR_STORE_PUBLIC_KEY", build::kStorePublicKey);
    s.versionNumber = build::kVersionNumber;
    s.requestDeadline = positive("VELMAR_REQUEST_DEADLINE", s.requestDeadline);
    // The value passes through a double and loses its fraction, so "2048.7" becomes 2048. The
    // upper bound in positive() keeps the conversion within range.
    s.maxAnswerBytes = static_cast<std::size_t>(positive("VELMAR_MAX_ANSWER_BYTES", static_cast<double>(s.maxAnswerBytes)));
    s.socialStandIn = vp::SocialSdkStandIn::configFromEnvironment(kSocialVariables);
    return s;
}

vp::Settings GameSettings::platformFromEnvironment() {
    vp::Settings s = vp::Settings::defaults(kProgramName);
    s.caFile = env("VELMAR_CA_FILE", "");
    s.logLevel = env("VELMAR_LOG_LEVEL", "info");
    // An absent override leaves the platform default in place instead of replacing it with an
    // empty path.
    if (const std::string cache = env("VELMAR_CACHE_DIR", ""); !cache.empty()) s.cacheDir = cache;
    if (const std::string storage = env("VELMAR_STORAGE_DIR", ""); !storage.empty()) s.storageDir = storage;
    if (const std::string package = env("VELMAR_PACKAGE_DIR", ""); !package.empty()) {
        s.packageDir = package;
    } else {
        // Executables that do not sit beside the package (the tests) use the build's own.
        std::error_code ec;
        // The error-code form does not throw; a path that cannot be examined counts as no
        // directory and selects the build's own. An explicit override above is taken without this
        // test.
        if (!fs::is_directory(s.packageDir, ec)) s.packageDir = build::kBuildPackageDir;
    }
    return s;
}

void GameSettings::install() { vp::Settings::setSource(&GameSettings::platformFromEnvironment); }

// The lock ends on return but the reference points into the global, so use or copy it before the
// next set() or reload().
const GameSettings& GameSettings::current() {
    std::lock_guard lock(g_mutex);
    if (!g_current) g_current = fromEnvironment();
    return *g_current;
}

void GameSettings::set(GameSettings s) {
    std::lock_guard lock(g_mutex);
    g_current = std::move(s);
}

void GameSettings::reload() {
    {
        // The inner scope frees the mutex before the platform reload; it is not recursive, so a
        // call to current() from within that reload would otherwise block.
        std::lock_guard lock(g_mutex);
        g_current.reset();
    }
    vp::Settings::reload();
}

}  // namespace velmar
