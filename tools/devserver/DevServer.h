#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "AssetHost.h"
#include "GameServer.h"

namespace loopback {
class Server;
}

namespace velmar::devserver {

struct DevServerOptions {
    int port = 0;                          // 0: an ephemeral port
    std::filesystem::path assetRoot;       // files of the asset host; none served when empty
    bool log = false;                      // one line per request on stderr (never the client key)
    double stallSeconds = 120;             // a stalled answer gives up after this (or at stop)
    ServerConfig game;
};

// The stand-in over HTTPS on 127.0.0.1 (the loopback test server): POST
// "/slot_production/html/req_new.php" is the game server, every GET the asset host.
// Its certificate is signed by the process's fresh loopback CA.
class DevServer {
public:
    static constexpr const char* kEndpoint = "/slot_production/html/req_new.php";

    explicit DevServer(DevServerOptions options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds and starts serving; the reason on failure.
    std::optional<std::string> start();
    void stop();

    int port() const;
    std::string hostPort() const;  // "127.0.0.1:<port>"
    static const std::filesystem::path& caFile();

    GameServer& game() { return game_; }
    AssetHost& assets() { return assets_; }

private:
    DevServerOptions options_;
    GameServer game_;
    AssetHost assets_;
    std::unique_ptr<loopback::Server> http_;
};

}  // namespace velmar::devserver
