/*
 * Answers game requests on the device instead of sending them. sendRequest() numbers the request,
 * has answerFor() build the reply at once and schedules its delivery as a RESPONSE event on the
 * context bus, where the normal answer command picks it up. Spins draw a grid of three rows by
 * five columns, then walk the played lines from the left to add up the win. The bus comes from
 * inject(), which has to run before a reply can be delivered.
 */
#include "demo/LocalSlotServer.h"

#include <algorithm>
#include <array>

#include "events/ServerEvent.h"
#include "modules/base_slot/view/Lines.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"

namespace velmar {

namespace {

using vp::Json;

// Both ends are included: a random unit of 0.5 turns draw(4, 11) into 4 + int(0.5 * 8) = 8.
int draw(int from, int to) { return from + static_cast<int>(vp::randomUnit() * (to - from + 1)); }

// Coins a line stake pays for 3, 4 and 5 of a plain symbol (ids 4 to 11).
std::uint32_t payout(int symbol, std::size_t count) {
    static constexpr std::array<std::array<std::uint32_t, 3>, 8> table{
        {{10, 40, 150}, {8, 30, 120}, {6, 25, 100}, {5, 20, 80}, {4, 15, 60}, {3, 10, 40}, {2, 8, 30}, {2, 5, 20}}};
    // Keeps the index below in range; fewer than three equal symbols pay nothing.
    if (symbol < 4 || symbol > 11 || count < 3) return 0;
    // Rows start at symbol 4 and columns at a count of 3, so symbol 7 four times reads row 3,
    // column 1, which is 20.
    return table[static_cast<std::size_t>(symbol - 4)][std::min<std::size_t>(count, 5) - 3];
}

Json awardKeys() {
    Json a = Json::object();
    for (const char* k : {"hasNewLevel", "moneyMachineBank", "maxBetPerLine", "newGameUnlocked", "levelNumber",
                          "nextLevelRating", "currentLevelRating", "starRewardKeys", "starRewardCoins",
                          "starRewardLines", "achivment", "stars", "rating"})
        a[k] = 0;
    a["hasStarReward"] = false;
    return a;
}

}  // namespace

void LocalSlotServer::inject(vp::Injector& injector) {
    ServerDataService::inject(injector);
    bus_ = injector.get<vp::ContextBus>();
}

std::uint64_t LocalSlotServer::sendRequest(Json bag) {
    // Numbers start at 1, and the copy captured below keeps each reply tied to its own request
    // when several are waiting.
    const std::uint64_t ticket = ++tickets_;
    const std::string method = bag.value("req", "");
    Json answer = answerFor(bag);
    tasks_.callLater(kAnswerDelay, [this, method, answer, ticket] {
        ServerEvent e(ServerEvent::RESPONSE, method, EventData(answer));
        e.ticket = ticket;
        if (bus_) bus_->dispatchEvent(e);
    });
    return ticket;
}

Json LocalSlotServer::answerFor(const Json& request) {
    const std::string method = request.value("req", "");
    if (method == "basic") return spin(request);
    if (method == "getSpecialOffer") return Json::array();
    return true;
}

// Plain symbols only, so a spin wins its lines and nothing else.
Json LocalSlotServer::spin(const Json& request) {
    // A missing or out-of-range count is brought into 1 to Lines::kCount, because it drives the
    // line lookup below.
    const int lines = std::clamp(request.value("lineCount", 1), 1, Lines::kCount);
    const int stake = std::max(request.value("betPerLine", 1), 1);
    std::array<std::array<int, 5>, 3> reels{};
    for (auto& row : reels)
        for (int& s : row) s = draw(4, 11);
    Json winLines = Json::array(), winAtLines = Json::array(), winSymbols = Json::array();
    std::uint64_t win = 0;
    for (int n = 1; n <= lines; ++n) {
        // The pattern gives a row for each column, so reels[pattern[c]][c] is the line's cell in
        // column c.
        const auto& pattern = Lines::line(n);
        const int symbol = reels[pattern[0]][0];
        std::size_t count = 1;
        while (count < 5 && reels[pattern[count]][count] == symbol) ++count;
        // With 7, 7, 7, 4, 9 along a line and a stake of 2, the count is 3 and the prize is 5 * 2
        // = 10.
        const std::uint64_t prize = static_cast<std::uint64_t>(payout(symbol, count)) * stake;
        if (prize == 0) continue;
        // The three arrays are filled together, so one index means the same winning line in each;
        // losing lines appear in none of them.
        winLines.push_back(n);
        winAtLines.push_back(prize);
        // Stores the rows of the winning cells from the left, as many as the count, not the symbol
        // ids.
        winSymbols.push_back(Json(std::vector<int>(pattern.begin(), pattern.begin() + static_cast<long>(count))));
        win += prize;
    }
    Json pics = Json::array();
    for (const auto& row : reels) pics.push_back(Json(std::vector<int>(row.begin(), row.end())));
    Json answer = {{"spinType", "basic"}, {"win", win}, {"pics", pics}, {"winAtLines", winAtLines},
                   {"winLines", winLines}, {"winSymbolsAtLines", winSymbols}, {"stake", stake},
                   {"lineCount", lines}, {"bonus", false}, {"bonusSymbolCount", 0}, {"freespin", false},
                   {"freespinSymbolCount", 0}};
    answer.update(awardKeys());
    return answer;
}

}  // namespace velmar
