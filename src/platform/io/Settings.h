#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace vp {

// Build constants with their run-time overrides. Read from the environment once,
// on first use; tests replace the whole set with `Settings::set`.
struct Settings {
    std::string gameHost;       // host[:port]; VELMAR_GAME_HOST
    std::string assetHost;      // host[:port]; VELMAR_ASSET_HOST
    std::string applicationId;  // nine digits (build only)
    std::string clientKey;      // 15 characters (build only); never logged
    std::string caFile;         // extra trusted CA certificate (PEM); VELMAR_CA_FILE
    std::string manufacturer;   // VELMAR_MANUFACTURER
    std::string logLevel;       // VELMAR_LOG_LEVEL: trace, debug, info, warn, error, off
    double requestDeadline = 60.0;            // seconds a game-server request may take; VELMAR_REQUEST_DEADLINE
    std::size_t maxAnswerBytes = 4u << 20;    // largest game-server answer body; VELMAR_MAX_ANSWER_BYTES
    std::filesystem::path cacheDir;    // VELMAR_CACHE_DIR, else $XDG_CACHE_HOME/velmar-slots
    std::filesystem::path storageDir;  // VELMAR_STORAGE_DIR, else $XDG_DATA_HOME/velmar-slots
    std::filesystem::path packageDir;  // VELMAR_PACKAGE_DIR, else <executable's folder>/package

    static Settings fromEnvironment();
    static const Settings& current();
    static void set(Settings s);
    // Forgets a `set` or an earlier read: the next `current()` reads the environment again.
    static void reload();
};

}  // namespace vp
