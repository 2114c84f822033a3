#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "AssetHost.h"
#include "GameServer.h"

namespace velmar::devserver {

struct DevServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;                          // 0: an ephemeral port
    std::filesystem::path assetRoot;       // files of the asset host; none served when empty
    std::filesystem::path certDir;         // where ca.pem goes; a fresh temporary folder when empty
    bool log = false;                      // one line per request on stderr (never the client key)
    std::uint32_t stallLimitMs = 120000;   // a stalled answer gives up after this (or at stop)
    ServerConfig game;
};

// The stand-in over HTTPS: POST "/slot_production/html/req_new.php" is the game
// server, every GET is the asset host. A fresh self-signed certificate per start.
class DevServer {
public:
    static constexpr const char* kEndpoint = "/slot_production/html/req_new.php";

    explicit DevServer(DevServerOptions options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds, writes the certificate and starts serving; the reason on failure.
    std::optional<std::string> start();
    void stop();

    int port() const { return port_; }
    std::string hostPort() const { return options_.host + ":" + std::to_string(port_); }
    const std::filesystem::path& caFile() const { return caFile_; }

    GameServer& game() { return game_; }
    AssetHost& assets() { return assets_; }

private:
    struct Impl;
    // Waits up to `ms` or until stop; false when stopped.
    bool pause(std::uint32_t ms);

    DevServerOptions options_;
    GameServer game_;
    AssetHost assets_;
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
    int port_ = 0;
    std::filesystem::path caFile_;
    bool ownCertDir_ = false;
    std::mutex stopMutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
};

}  // namespace velmar::devserver
