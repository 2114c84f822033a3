/*
 * Reshapes server answers into the payloads the modules receive. Each builder except wrapResult
 * starts from an empty object and copies a fixed list of keys, so other fields of the answer do
 * not get through. Spin and double-game results also share one set of award keys. Values are
 * copied unchanged; only some key names differ.
 */
#include "controller/ServerAnswerPayloads.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace velmar::answer_payloads {

namespace {

// Copied under the same names; a key added here reaches both the spin and the double-game
// payloads.
constexpr std::array<std::string_view, 14> kAwardKeys = {
    "stars", "rating", "hasNewLevel", "moneyMachineBank", "maxBetPerLine", "newGameUnlocked", "levelNumber",
    "nextLevelRating", "currentLevelRating", "hasStarReward", "starRewardKeys", "starRewardCoins",
    "starRewardLines", "achivment"};

// Copies `from` of the data as `to`; a missing key stays missing.
void copyKey(vp::Json& out, const vp::Json& data, std::string_view to, std::string_view from) {
    // An absent key is not written as null, so a receiver can tell "not sent" from a value.
    if (const vp::Json* v = vp::json::find(data, from)) out[std::string(to)] = *v;
}
void copyKey(vp::Json& out, const vp::Json& data, std::string_view key) { copyKey(out, data, key, key); }

void copyAwards(vp::Json& out, const vp::Json& data) {
    for (auto k : kAwardKeys) copyKey(out, data, k);
}

}  // namespace

vp::Json spinResult(const vp::Json& data) {
    vp::Json out = vp::Json::object();
    // Each pair is output name first, server name second. Two differ: {"winLines": [2],
    // "lineCount": 9} becomes {"lines": [2], "linesCount": 9}.
    const std::pair<std::string_view, std::string_view> keys[] = {
        {"spinType", "spinType"}, {"win", "win"}, {"pics", "pics"}, {"winAtLines", "winAtLines"},
        {"lines", "winLines"}, {"winSymbolsAtLines", "winSymbolsAtLines"}, {"stake", "stake"},
        {"linesCount", "lineCount"}, {"bonus", "bonus"}, {"bonusSymbolCount", "bonusSymbolCount"},
        {"freespin", "freespin"}, {"freespinSymbolCount", "freespinSymbolCount"}};
    for (auto& [to, from] : keys) copyKey(out, data, to, from);
    copyAwards(out, data);
    return out;
}

vp::Json doubleGameResult(const vp::Json& data) {
    vp::Json out = vp::Json::object();
    // The server's "win" is delivered as "result" here, whereas spinResult keeps the name "win".
    copyKey(out, data, "result", "win");
    copyKey(out, data, "bet");
    copyAwards(out, data);
    return out;
}

vp::Json bonusGameResult(const vp::Json& data) {
    vp::Json out = vp::Json::object();
    for (auto k : {"result", "stepArray", "itemIndex"}) copyKey(out, data, k);
    return out;
}

vp::Json scratchCardResult(const vp::Json& data) {
    vp::Json out = vp::Json::object();
    copyKey(out, data, "moneyValue");
    copyKey(out, data, "itemId");
    const vp::Json* another = vp::json::find(data, "hasAnotherCard");
    // Unlike the copied keys, this one is present in every payload: an empty value becomes false,
    // so the receiver need not test for it.
    out["hasAnotherCard"] = vp::json::isEmptyData(another) ? vp::Json(false) : *another;
    return out;
}

// Nests the whole answer, whatever its JSON type, under one key: {"win": 5} becomes {"result":
// {"win": 5}}.
vp::Json wrapResult(const vp::Json& data) { return vp::Json{{"result", data}}; }

}  // namespace velmar::answer_payloads
