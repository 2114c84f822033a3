#include "modules/common/controller/GameAnswerCheck.h"

#include <cmath>
#include <limits>

#include "modules/base_slot/view/Lines.h"
#include "modules/base_slot/view/Roll.h"

namespace velmar {

namespace {

using vp::Json;

// The most coins the player's balance can count: every amount of an answer is one.
constexpr double kMaxCoins = std::numeric_limits<std::uint32_t>::max();

bool wholeIn(const Json& v, double lo, double hi) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && d == std::floor(d) && d >= lo && d <= hi;
}
bool coins(const Json* v) { return v && wholeIn(*v, 0, kMaxCoins); }
// A key that may be missing but, when present, must pass.
template <class Test>
bool optional(const Json& o, std::string_view key, Test test) {
    const Json* v = vp::json::find(o, key);
    return !v || test(*v);
}

// The reward and setting keys that spin and double-up answers share. A level's bet
// per line must leave the total bet of the most lines a coin amount; a star's lines
// are at most the pay lines a slot has.
std::optional<std::string> checkAwards(const Json& a) {
    for (const char* k : {"starRewardCoins", "starRewardKeys", "moneyMachineBank"})
        if (!optional(a, k, [](const Json& v) { return coins(&v); })) return std::string(k) + " is not a coin amount";
    // The level-up flag is its coin reward too; a plain flag reads as 1.
    if (!optional(a, "hasNewLevel", [](const Json& v) { return v.is_boolean() || coins(&v); }))
        return "hasNewLevel is not a coin amount";
    if (!optional(a, "maxBetPerLine", [](const Json& v) { return wholeIn(v, 0, std::floor(kMaxCoins / Lines::kCount)); }))
        return "maxBetPerLine outside the bets a slot can take";
    if (!optional(a, "starRewardLines", [](const Json& v) { return wholeIn(v, 0, Lines::kCount); }))
        return "starRewardLines outside the slot's pay lines";
    return std::nullopt;
}

std::optional<std::string> checkSpin(const Json& a, std::uint32_t maxLines) {
    const Json* pics = vp::json::find(a, "pics");
    if (!pics || !pics->is_array() || pics->size() != 3) return "pics is not 3 rows";
    int scatters = 0;
    for (const Json& row : *pics) {
        if (!row.is_array() || row.size() != 5) return "a row of pics is not 5 reels";
        for (const Json& s : row) {
            if (!wholeIn(s, 1, 11)) return "a symbol id outside 1-11";
            scatters += s.get<double>() == Roll::SCATTER_ID;
        }
    }
    const Json* lines = vp::json::find(a, "winLines");
    const Json* prizes = vp::json::find(a, "winAtLines");
    const Json* symbols = vp::json::find(a, "winSymbolsAtLines");
    auto size = [](const Json* v) { return v ? v->size() : 0; };
    for (const Json* v : {lines, prizes, symbols})
        if (v && !v->is_array()) return "a line list is not a list";
    if (size(lines) != size(prizes) || size(lines) != size(symbols)) return "the line lists differ in length";
    if (lines)
        for (const Json& n : *lines)
            if (!wholeIn(n, 1, maxLines)) return "a line number outside the slot's lines";
    const Json* win = vp::json::find(a, "win");
    if (!coins(win)) return "win is not a coin amount";
    double linesWon = 0;
    if (prizes)
        for (const Json& p : *prizes) {
            if (!coins(&p)) return "a line prize that is not a coin amount";
            linesWon += p.get<double>();
        }
    // The WIN box counts the line prizes up; the collect pays `win`.
    if (linesWon > win->get<double>()) return "the line prizes add up to more than the win";
    if (symbols)
        for (const Json& line : *symbols) {
            if (!line.is_array() || line.size() > 5) return "winning symbols of a line are not up to 5 rows";
            for (const Json& row : line)
                if (!wholeIn(row, 0, 2)) return "a winning symbol row outside 0-2";
        }
    const auto type = vp::json::textField(a, "spinType");
    if (type != "basic" && type != "freespin") return "spinType is neither basic nor freespin";
    const Json* stake = vp::json::find(a, "stake");
    if (!coins(stake)) return "stake is not a coin amount";
    const Json* lineCount = vp::json::find(a, "lineCount");
    if (!lineCount || !wholeIn(*lineCount, 1, maxLines)) return "lineCount outside the slot's lines";
    if (stake->get<double>() * lineCount->get<double>() > kMaxCoins) return "the total bet is not a coin amount";
    for (const char* k : {"bonusSymbolCount", "freespinSymbolCount"})
        if (!optional(a, k, [](const Json& v) { return wholeIn(v, 0, 15); })) return std::string(k) + " out of range";
    // A run is won by free-spin symbols on the reels; a flag without them awards none.
    if (vp::json::flagField(a, "freespin")) {
        const Json* shown = vp::json::find(a, "freespinSymbolCount");
        if (!shown || !wholeIn(*shown, 3, 5) || scatters < shown->get<double>())
            return "free spins awarded without their free-spin symbols";
    }
    return checkAwards(a);
}

std::optional<std::string> checkBonus(const Json& a) {
    if (!coins(vp::json::find(a, "result"))) return "result is not a coin amount";
    const Json* item = vp::json::find(a, "itemIndex");
    if (!item || !wholeIn(*item, 1, 5)) return "itemIndex outside 1-5";
    const Json* steps = vp::json::find(a, "stepArray");
    if (!steps || !steps->is_array() || steps->size() != 5) return "stepArray is not 5 prizes";
    for (const Json& p : *steps)
        if (!coins(&p)) return "a prize of stepArray is not a coin amount";
    // The game shows the row and pays the result: they must tell of one pick.
    if ((*steps)[item->get<std::size_t>() - 1].get<double>() != vp::json::find(a, "result")->get<double>())
        return "the picked prize of stepArray is not result";
    return std::nullopt;
}

std::optional<std::string> checkRisk(const Json& a) {
    if (!coins(vp::json::find(a, "win"))) return "win is not a coin amount";
    if (!optional(a, "bet", [](const Json& v) { return coins(&v); })) return "bet is not a coin amount";
    return checkAwards(a);
}

}  // namespace

std::optional<std::string> checkGameAnswer(std::string_view method, const Json& response, std::uint32_t maxLines) {
    const bool spin = method == "basic" || method == "basicDemo";
    const bool risk = method == "risk" || method == "riskDemo";
    const bool bonus = method == "bonus" || method == "bonusDemo";
    if (!spin && !risk && !bonus) return std::nullopt;
    if (!response.is_object()) return "not an object";
    if (spin) return checkSpin(response, maxLines == 0 ? Lines::kCount : maxLines);
    if (bonus) return checkBonus(response);
    return checkRisk(response);
}

}  // namespace velmar
