#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "Player.h"

namespace velmar::devserver {

// Every player the server has seen, by uid and mode; optionally kept in a state file.
class PlayerStore {
public:
    Player* find(const std::string& uid, const std::string& mode);
    // The player, created with `fresh` on first sight.
    Player& findOrCreate(const std::string& uid, const std::string& mode, const Player& fresh);
    const std::map<std::pair<std::string, std::string>, Player>& all() const { return players_; }

    // Reads the state file; a missing file is an empty store. nullopt on success, else the reason.
    std::optional<std::string> load(const std::filesystem::path& file);
    // Writes the whole store to a temporary beside `file`, then renames it over `file`.
    std::optional<std::string> save(const std::filesystem::path& file) const;

private:
    std::map<std::pair<std::string, std::string>, Player> players_;
};

}  // namespace velmar::devserver
