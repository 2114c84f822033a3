#include "modules/common/controller/GameAnswerCheck.h"

#include <cmath>

namespace velmar {

namespace {

using vp::Json;

bool wholeIn(const Json& v, double lo, double hi) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && d == std::floor(d) && d >= lo && d <= hi;
}
bool amount(const Json* v) { return v && v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() >= 0; }
// A key that may be missing but, when present, must pass.
template <class Test>
bool optional(const Json& o, std::string_view key, Test test) {
    const Json* v = vp::json::find(o, key);
    return !v || test(*v);
}

std::optional<std::string> checkSpin(const Json& a, std::uint32_t maxLines) {
    const Json* pics = vp::json::find(a, "pics");
    if (!pics || !pics->is_array() || pics->size() != 3) return "pics is not 3 rows";
    for (const Json& row : *pics) {
        if (!row.is_array() || row.size() != 5) return "a row of pics is not 5 reels";
        for (const Json& s : row)
            if (!wholeIn(s, 1, 11)) return "a symbol id outside 1-11";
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
    if (prizes)
        for (const Json& p : *prizes)
            if (!amount(&p)) return "a line prize that is not an amount";
    if (symbols)
        for (const Json& line : *symbols) {
            if (!line.is_array() || line.size() > 5) return "winning symbols of a line are not up to 5 rows";
            for (const Json& row : line)
                if (!wholeIn(row, 0, 2)) return "a winning symbol row outside 0-2";
        }
    if (!amount(vp::json::find(a, "win"))) return "win is not an amount";
    const auto type = vp::json::textField(a, "spinType");
    if (type != "basic" && type != "freespin") return "spinType is neither basic nor freespin";
    for (const char* k : {"stake", "lineCount"})
        if (!amount(vp::json::find(a, k))) return std::string(k) + " is not a number";
    for (const char* k : {"bonusSymbolCount", "freespinSymbolCount"})
        if (!optional(a, k, [](const Json& v) { return wholeIn(v, 0, 15); })) return std::string(k) + " out of range";
    return std::nullopt;
}

std::optional<std::string> checkBonus(const Json& a) {
    if (!amount(vp::json::find(a, "result"))) return "result is not an amount";
    const Json* item = vp::json::find(a, "itemIndex");
    if (!item || !wholeIn(*item, 1, 5)) return "itemIndex outside 1-5";
    const Json* steps = vp::json::find(a, "stepArray");
    if (!steps || !steps->is_array() || steps->size() != 5) return "stepArray is not 5 prizes";
    for (const Json& p : *steps)
        if (!amount(&p)) return "a prize of stepArray is not an amount";
    // The game shows the row and pays the result: they must tell of one pick.
    if ((*steps)[item->get<std::size_t>() - 1].get<double>() != vp::json::find(a, "result")->get<double>())
        return "the picked prize of stepArray is not result";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> checkGameAnswer(std::string_view method, const Json& response, std::uint32_t maxLines) {
    const bool spin = method == "basic" || method == "basicDemo";
    const bool risk = method == "risk" || method == "riskDemo";
    const bool bonus = method == "bonus" || method == "bonusDemo";
    if (!spin && !risk && !bonus) return std::nullopt;
    if (!response.is_object()) return "not an object";
    if (spin) return checkSpin(response, maxLines == 0 ? 30 : maxLines);
    if (bonus) return checkBonus(response);
    if (!amount(vp::json::find(response, "win"))) return "win is not an amount";
    return std::nullopt;
}

}  // namespace velmar
