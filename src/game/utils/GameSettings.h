#pragma once

#include <cstddef>
#include <string>

#include "platform/ext/SocialSdk.h"
#include "platform/io/Settings.h"

namespace velmar {

// The game's build settings with their run-time overrides (the VELMAR_* variables).
// Read from the environment once, on first use; tests replace the whole set with `set`.
struct GameSettings {
    static constexpr const char* kProgramName = "velmar-slots";
    static constexpr const char* kWindowTitle = "Velmar Slots";
    // The desktop stand-ins of the device extensions: VELMAR_SOCIAL_SUPPORTED,
    // VELMAR_SOCIAL_SESSION, VELMAR_SOCIAL_PROFILE, VELMAR_SOCIAL_LOGIN,
    // VELMAR_SOCIAL_DIALOG and VELMAR_SOCIAL_REQUESTS (vp::SocialSdkStandIn::configFromEnvironment);
    // VELMAR_ANALYTICS_LOG names the analytics log file.
    static constexpr const char* kSocialVariables = "VELMAR_SOCIAL";
    static constexpr const char* kAnalyticsLogVariable = "VELMAR_ANALYTICS_LOG";
    // VELMAR_ADVERTS "fail": no advert ever loads; VELMAR_NOTIFICATIONS_LOG names a
    // file that receives every local notification asked for.
    static constexpr const char* kAdvertsVariable = "VELMAR_ADVERTS";
    static constexpr const char* kNotificationsLogVariable = "VELMAR_NOTIFICATIONS_LOG";

    std::string gameHost;       // host[:port]; VELMAR_GAME_HOST
    std::string assetHost;      // host[:port]; VELMAR_ASSET_HOST
    // Where the social network's profile pictures are; VELMAR_SOCIAL_GRAPH_HOST.
    std::string socialGraphHost;
    std::string applicationId;  // nine digits (build only)
    std::string clientKey;      // 15 characters (build only); never logged
    std::string manufacturer;   // VELMAR_MANUFACTURER
    std::string storePublicKey; // the app store's key of the application, handed to billing; VELMAR_STORE_PUBLIC_KEY
    std::string versionNumber;  // the application's version (build only)
    double requestDeadline = 60.0;          // seconds a game-server request may take; VELMAR_REQUEST_DEADLINE
    std::size_t maxAnswerBytes = 4u << 20;  // largest game-server answer body; VELMAR_MAX_ANSWER_BYTES
    // What the social-network SDK's desktop stand-in answers; VELMAR_SOCIAL_*.
    vp::SocialSdkStandIn::Config socialStandIn;

    static GameSettings fromEnvironment();
    static const GameSettings& current();
    static void set(GameSettings s);
    // Forgets a `set` or an earlier read, the platform's settings too.
    static void reload();

    // The platform's settings under the game's names: VELMAR_CA_FILE, VELMAR_LOG_LEVEL,
    // VELMAR_CACHE_DIR, VELMAR_STORAGE_DIR, VELMAR_PACKAGE_DIR, and the game's own
    // folders ("velmar-slots", the build's package when none lies beside the executable).
    static vp::Settings platformFromEnvironment();
    // Makes the platform read its settings that way; the first thing the game does.
    static void install();
};

}  // namespace velmar
