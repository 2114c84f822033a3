#pragma once

#include <filesystem>

#include "DevServer.h"
#include "platform/io/Settings.h"
#include "utils/GameSettings.h"

namespace vt {

// Points the game at a running stand-in server (game and asset host, its CA) and
// at the build's package folder, as a flow test's device would be set up.
inline void pointGameAt(const velmar::devserver::DevServer& server, const std::filesystem::path& package) {
    auto game = velmar::GameSettings::current();
    game.gameHost = game.assetHost = game.socialGraphHost = server.hostPort();
    velmar::GameSettings::set(game);
    auto s = vp::Settings::current();
    s.caFile = velmar::devserver::DevServer::caFile().string();
    s.packageDir = package;
    vp::Settings::set(s);
}

}  // namespace vt
