/*
 * Keeps players in a map keyed by uid and mode, and moves the whole map to and from one JSON state
 * file. Pointers and references handed out stay valid while others are added, because std::map
 * does not move its nodes, but not across a load that replaces the map. load fills a separate map
 * and save a temporary file, so a failure part-way leaves the earlier players or the earlier file
 * in place.
 */
#include "PlayerStore.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace velmar::devserver {

Player* PlayerStore::find(const std::string& uid, const std::string& mode) {
    auto it = players_.find({uid, mode});
    return it == players_.end() ? nullptr : &it->second;
}

Player& PlayerStore::findOrCreate(const std::string& uid, const std::string& mode, const Player& fresh) {
    auto [it, created] = players_.try_emplace({uid, mode}, fresh);
    // A new record takes its uid and mode from the key, whatever fresh carried, so key and record
    // agree.
    if (created) {
        it->second.uid = uid;
        it->second.mode = mode;
    }
    return it->second;
}

std::optional<std::string> PlayerStore::load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot open " + file.string();
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto doc = vp::json::parse(text.str(), &error);
    if (!doc || !doc->is_object()) return file.string() + ": not a state file (" + error + ")";
    std::map<std::pair<std::string, std::string>, Player> loaded;
    try {
        for (const auto& pj : doc->value("players", vp::Json::array())) {
            Player p = Player::fromJson(pj);
            if (p.uid.empty() || p.mode.empty()) return file.string() + ": a player without uid or mode";
            // If the file lists the same uid and mode twice, the later entry wins.
            loaded[{p.uid, p.mode}] = std::move(p);
        }
    } catch (const std::exception& e) {
        return file.string() + ": " + e.what();
    }
    players_ = std::move(loaded);
    return std::nullopt;
}

std::optional<std::string> PlayerStore::save(const std::filesystem::path& file) const {
    vp::Json doc = {{"version", 1}, {"players", vp::Json::array()}};
    for (auto& [key, p] : players_) doc["players"].push_back(p.toJson());
    const std::string text = doc.dump(1);

    auto tmp = file;
    // The process id keeps two servers from writing to the same temporary.
    tmp += ".tmp." + std::to_string(::getpid());
    {
        std::FILE* f = std::fopen(tmp.c_str(), "wb");
        if (!f) return "cannot write " + tmp.string();
        // The data must reach the disk before the rename, or a crash could leave the new name on
        // incomplete contents.
        const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
                             ::fsync(::fileno(f)) == 0;
        // fclose stands first so that the file is closed even when writing failed.
        if (std::fclose(f) != 0 || !written) {
            std::remove(tmp.c_str());
            return "cannot write " + tmp.string();
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::remove(tmp.c_str());
        return "cannot replace " + file.string() + ": " + ec.message();
    }
    return std::nullopt;
}

}  // namespace velmar::devserver
