#pragma once

#include <string>
#include <string_view>

namespace velmar {

// Build constants. The hosts, the application id and the client key are build
// settings (see apiUrl and friends).
struct Environment {
    static constexpr const char* CLIENT_VERSION = "v1.0003";
    static constexpr const char* PROTOCOL = "https:";
    static constexpr const char* API_PATH = "/slot_production/html/req_new.php";

    static constexpr const char* KINDLE_PLT = "androidKindle";
    static constexpr const char* GOOGLE_PLT = "androidPlay";
    static constexpr const char* IPHONE_PLT = "iPhone";
    static constexpr const char* IPAD_PLT = "iPad";
    static constexpr const char* BLACKBERRY_PLT = "blackberry";
    static constexpr const char* FACEBOK_PLT = "facebook";
    // This build's platform key; it selects the rows of the per-platform tables.
    static constexpr const char* PLATFORM = GOOGLE_PLT;

    // The social network's graph host (profile pictures).
    static constexpr const char* SOCIAL_GRAPH_HOST = "graph.facebook.com";

    // The game's page on the social network.
    static constexpr const char* APP_PAGE_ID = "velmarslots";

    // The game-server endpoint and the asset host's root, from the build settings.
    static std::string API_URL();
    static std::string STATIC_CONTENT_URL();

    static constexpr bool isWeb() { return std::string_view(PLATFORM) == FACEBOK_PLT; }
};

}  // namespace velmar
