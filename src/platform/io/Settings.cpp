#include "platform/io/Settings.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "velmar/BuildSettings.h"

namespace vp {

namespace fs = std::filesystem;

namespace {
std::mutex g_mutex;
std::optional<Settings> g_current;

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
    return (end && *end == '\0' && d > 0 && d < 1e9) ? d : fallback;
}

fs::path home() {
    const char* h = std::getenv("HOME");
    return (h && *h) ? fs::path(h) : fs::temp_directory_path();
}

// An XDG base folder: the variable when it holds an absolute path, else ~/<fallback>.
fs::path xdg(const char* var, const char* fallback) {
    const char* v = std::getenv(var);
    if (v && *v && fs::path(v).is_absolute()) return fs::path(v);
    return home() / fallback;
}

fs::path defaultPackageDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = exe.parent_path() / "package";
        if (fs::is_directory(beside, ec)) return beside;
    }
    // Executables that do not sit beside the package (the tests) use the build's own.
    return fs::path(velmar::build::kBuildPackageDir);
}
}  // namespace

Settings Settings::fromEnvironment() {
    Settings s;
    s.gameHost = env("VELMAR_GAME_HOST", velmar::build::kGameHost);
    s.assetHost = env("VELMAR_ASSET_HOST", velmar::build::kAssetHost);
    s.applicationId = velmar::build::kApplicationId;
    s.clientKey = velmar::build::kClientKey;
    s.caFile = env("VELMAR_CA_FILE", "");
    s.manufacturer = env("VELMAR_MANUFACTURER", velmar::build::kManufacturer);
    s.logLevel = env("VELMAR_LOG_LEVEL", "info");
    s.requestDeadline = positive("VELMAR_REQUEST_DEADLINE", s.requestDeadline);
    s.maxAnswerBytes = static_cast<std::size_t>(positive("VELMAR_MAX_ANSWER_BYTES", static_cast<double>(s.maxAnswerBytes)));
    const std::string cache = env("VELMAR_CACHE_DIR", "");
    s.cacheDir = cache.empty() ? xdg("XDG_CACHE_HOME", ".cache") / "velmar-slots" : fs::path(cache);
    const std::string storage = env("VELMAR_STORAGE_DIR", "");
    s.storageDir = storage.empty() ? xdg("XDG_DATA_HOME", ".local/share") / "velmar-slots" : fs::path(storage);
    const std::string package = env("VELMAR_PACKAGE_DIR", "");
    s.packageDir = package.empty() ? defaultPackageDir() : fs::path(package);
    return s;
}

const Settings& Settings::current() {
    std::lock_guard lock(g_mutex);
    if (!g_current) g_current = fromEnvironment();
    return *g_current;
}

void Settings::set(Settings s) {
    std::lock_guard lock(g_mutex);
    g_current = std::move(s);
}

void Settings::reload() {
    std::lock_guard lock(g_mutex);
    g_current.reset();
}

}  // namespace vp
