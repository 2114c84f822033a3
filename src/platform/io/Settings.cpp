/*
 * Holds one settings value for the whole process behind a mutex. It is built on the first call of
 * current, from the installed source or else from defaults, and stays until set replaces it or
 * setSource or reload drops it.
 */
#include "platform/io/Settings.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

namespace vp {

namespace fs = std::filesystem;

namespace {
std::mutex g_mutex;
std::optional<Settings> g_current;
Settings::Source g_source;

fs::path home() {
    const char* h = std::getenv("HOME");
    return (h && *h) ? fs::path(h) : fs::temp_directory_path();
}

fs::path executablePath() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the bare name "app" serves as application name, and the package
    // folder becomes the relative path "package".
    return ec ? fs::path("app") : exe;
}
}  // namespace

fs::path Settings::xdgFolder(const char* variable, const char* fallback) {
    const char* v = std::getenv(variable);
    if (v && *v && fs::path(v).is_absolute()) return fs::path(v);
    return home() / fallback;
}

Settings Settings::defaults(const std::string& app) {
    Settings s;
    s.cacheDir = xdgFolder("XDG_CACHE_HOME", ".cache") / app;
    s.storageDir = xdgFolder("XDG_DATA_HOME", ".local/share") / app;
    s.packageDir = executablePath().parent_path() / "package";
    return s;
}

const Settings& Settings::current() {
    std::lock_guard lock(g_mutex);
    // The source runs with the mutex held, so it must not call current, set, setSource or reload
    // itself: the mutex is not recursive.
    if (!g_current) g_current = g_source ? g_source() : defaults(executablePath().filename().string());
    // The reference leads into g_current and outlives the lock, so it should not be kept across a
    // set, setSource or reload.
    return *g_current;
}

void Settings::set(Settings s) {
    std::lock_guard lock(g_mutex);
    g_current = std::move(s);
}

void Settings::setSource(Source source) {
    std::lock_guard lock(g_mutex);
    g_source = std::move(source);
    g_current.reset();
}

void Settings::reload() {
    std::lock_guard lock(g_mutex);
    g_current.reset();
}

}  // namespace vp
