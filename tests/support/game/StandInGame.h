#pragma once

#include <filesystem>

#include "DevServer.h"
#include "platform/ext/Billing.h"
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

// The store stand-in's key on both sides, as `scripts/play` hands it out: the server
// checks receipts with its public half, the game starts billing with the same key.
inline void shareStoreKey(const vp::BillingStandIn& store, velmar::devserver::DevServerOptions& options) {
    options.game.storePublicKey = store.publicKeyPem();
    auto game = velmar::GameSettings::current();
    game.storePublicKey = store.publicKey();
    velmar::GameSettings::set(game);
}

}  // namespace vt
