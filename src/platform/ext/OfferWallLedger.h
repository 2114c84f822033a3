#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vp {

// The points a stand-in offer wall earned and spent, and the share of them a
// stand-in game server has credited as coins: one file both processes use, as the
// wall service and the game server share what a player earned. One JSON object a
// line, only ever appended:
//   {"earned":120,"id":"e…"}     a visit's points (the wall)
//   {"spent":120}                points spent at the wall (the wall)
//   {"credited":120,"id":"e…"}   points of that visit credited as coins (the server)
// Every read-and-append holds an exclusive lock on the file, so two processes lose
// nothing. The content is outside input: a line that is no such record is skipped,
// amounts are bounded, an earned id counts once; an unreadable file is an error.
class OfferWallLedger {
public:
    static constexpr std::int64_t kMaxPoints = 1'000'000'000;

    explicit OfferWallLedger(std::filesystem::path file) : file_(std::move(file)) {}

    struct Totals {
        std::int64_t earned = 0;
        std::int64_t spent = 0;
        std::int64_t credited = 0;
        std::int64_t balance() const { return earned > spent ? earned - spent : 0; }
    };

    // Each call is one locked pass over the file; nullopt (and the reason in `error`)
    // when the file cannot be read or written.
    std::optional<Totals> totals(std::string* error = nullptr) const;
    // The wall's side: a visit earned `points` (1…kMaxPoints).
    bool earn(std::int64_t points, std::string* error = nullptr) const;
    // Spends `points` when the balance holds them; false with a reason otherwise.
    bool spend(std::int64_t points, std::string* error = nullptr) const;
    // The server's side: credits at most `wanted` of the points earned and not yet
    // credited, oldest visit first, and gives the number credited now.
    std::optional<std::int64_t> credit(std::int64_t wanted, std::string* error = nullptr) const;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace vp
