#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace vp {

// The platform's own settings: where files go, which extra CA to trust, how much
// to log. The application installs where they come from (its environment names,
// its folder names) before first use; tests replace the whole set with `set`.
struct Settings {
    std::string caFile;                // extra trusted CA certificate (PEM), or ""
    std::string logLevel = "info";     // trace, debug, info, warn, error, off
    std::filesystem::path cacheDir;    // the device's cache folder
    std::filesystem::path storageDir;  // the device's storage folder
    std::filesystem::path packageDir;  // the installed package (read only)

    using Source = std::function<Settings()>;
    // Read from the installed source on first use (without one: the defaults below).
    static const Settings& current();
    static void set(Settings s);
    // Where `current()` reads from; forgets an earlier read or `set`.
    static void setSource(Source source);
    // Forgets a `set` or an earlier read: the next `current()` reads the source again.
    static void reload();

    // For an application named `app`: $XDG_CACHE_HOME/app, $XDG_DATA_HOME/app (each
    // variable taken only when it holds an absolute path, else ~/.cache, ~/.local/share)
    // and the "package" folder beside the executable.
    static Settings defaults(const std::string& app);
    // The folder named by the XDG variable when it is absolute, else ~/`fallback`.
    static std::filesystem::path xdgFolder(const char* variable, const char* fallback);
};

}  // namespace vp
