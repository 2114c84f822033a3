#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace velmar::devserver {

class GameServer;

// 3 rows x 5 reels of symbol ids, [row][reel], row 0 on top: 1 wild, 2 scatter,
// 3 bonus, 4-11 plain.
using Reels = std::array<std::array<int, 5>, 3>;

// One player's visit to one slot: what the server owes and risks there. Kept in
// memory only; the player's balance and progress live in the player ledger.
struct SlotVisit {
    std::uint32_t freeSpinsOwed = 0;
    std::uint32_t runStake = 0;
    std::uint32_t runLines = 0;
    std::uint64_t pendingWin = 0;  // what the client shows as its pending win
    bool riskable = false;         // the pending win may be risked
    bool bonusOpen = false;
    std::uint32_t bonusStep = 1;  // the step the next pick must name
    std::uint32_t bonusStake = 0;
};

enum class RiskOutcome { Lose, Draw, Win };

// The spin, bonus and double-up game of the stand-in: outcomes drawn from its own
// seedable random source, unless a test queued the next ones.
class SlotRig {
public:
    explicit SlotRig(std::uint64_t seed = std::random_device{}()) : rng_(seed) {}
    void seed(std::uint64_t s) { rng_.seed(s); }

    // Queued outcomes, used before any random draw.
    std::deque<Reels> nextReels;
    std::deque<RiskOutcome> nextRisks;
    std::deque<std::array<std::uint32_t, 5>> nextBonusBoards;  // prizes of the five items

    SlotVisit& visit(const std::string& uid, const std::string& mode, std::uint32_t slotId) {
        return visits_[{uid, mode, slotId}];
    }
    Reels drawReels();
    RiskOutcome drawRisk();
    std::array<std::uint32_t, 5> drawBonusBoard(std::uint32_t stake);

private:
    std::mt19937_64 rng_;
    std::map<std::tuple<std::string, std::string, std::uint32_t>, SlotVisit> visits_;
};

// What a spin over `reels` pays with the first `lines` pay lines at `stake` a line.
struct LineWins {
    std::vector<std::uint32_t> lines;  // 1-based
    std::vector<std::uint64_t> prizes;
    std::vector<std::vector<int>> rows;  // the row of each winning symbol, reel by reel
    std::uint64_t total = 0;
};
LineWins evaluateLines(const Reels& reels, std::uint32_t lines, std::uint32_t stake);
int countSymbol(const Reels& reels, int symbol);

// "basic", "risk", "bonus" and their "...Demo" twins.
void addSlotMethods(GameServer& server);

}  // namespace velmar::devserver
