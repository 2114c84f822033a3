/*
 * Turns fault text into Fault values, decides per method which request gets one, and writes or
 * alters the answers those faults need. Text goes through Fault::parse into FaultTable::set, and
 * FaultTable::next then hands the fault out once the method's counter has reached the switch's
 * threshold. From there body() supplies a complete replacement answer, while shape() edits a
 * payload that the method has already produced. The table does no locking of its own, so its
 * callers must serialise access to it.
 */
#include "Faults.h"

#include <charconv>

namespace velmar::devserver {

namespace {
// Accepts nothing but a complete run of decimal digits: "12x" stops before the end, "-1" does not
// parse as unsigned, and a value above 4294967295 is out of range, so all three give no value.
std::optional<std::uint32_t> number(std::string_view s) {
    std::uint32_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Lets parse() report a reason and leave in one statement; callers that want no reason pass null.
std::optional<Fault> fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}
}  // namespace

// The kinds that end in the default are the ones GameServer::handle answers from its own switch
// before callLocked. A new kind has to be placed consistently in both.
bool Fault::runsMethod() const {
    switch (kind) {
    case Kind::Ok: case Kind::Omit: case Kind::Post: case Kind::Slow: case Kind::Drop: case Kind::Empty:
    case Kind::Trickle: case Kind::LateCard: case Kind::RowContradicts: case Kind::Odd: return true;
    default: return false;
    }
}

std::optional<Fault> Fault::parse(std::string_view text, std::string* error) {
    Fault f;
    const auto colon = text.find(':');
    const std::string_view head = text.substr(0, colon);
    const std::string_view arg = colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
    // Tells "ok:" from "ok", since arg is empty for both. The kinds without a parameter accept the
    // form without a colon, so "ok:" ends up as an unknown fault.
    const bool hasArg = colon != std::string_view::npos;
    using K = Kind;
    if (head == "ok" && !hasArg) f.kind = K::Ok;
    else if (head == "err-zero" && !hasArg) f.kind = K::ErrZero;
    else if (head == "html500" && !hasArg) f.kind = K::Html500;
    else if (head == "not-json" && !hasArg) f.kind = K::NotJson;
    else if (head == "null-body" && !hasArg) f.kind = K::NullBody;
    else if (head == "false-body" && !hasArg) f.kind = K::FalseBody;
    else if (head == "stall" && !hasArg) f.kind = K::Stall;
    else if (head == "drop" && !hasArg) f.kind = K::Drop;
    else if (head == "row-contradicts" && !hasArg) f.kind = K::RowContradicts;
    else if (head == "err") {
        // Only the first colon inside arg separates code and message, so "err:5:a:b" gives code 5
        // and the text "a:b". Zero is refused because an envelope with err 0 means success.
        const auto c2 = arg.find(':');
        auto code = number(arg.substr(0, c2));
        if (!code || *code == 0) return fail(error, "err needs a non-zero code: " + std::string(text));
        f.kind = K::Err;
        f.code = *code;
        f.text = c2 == std::string_view::npos ? "refused by the stand-in server" : std::string(arg.substr(c2 + 1));
    } else if (head == "empty") {
        f.kind = K::Empty;
        // A bare "empty" and "empty:" both leave arg empty and therefore select the empty string,
        // just as two quote characters do.
        if (arg == "absent") f.absent = true;
        else if (arg == "null") f.value = nullptr;
        else if (arg == "false") f.value = false;
        else if (arg == "0") f.value = 0;
        else if (arg == "\"\"" || arg == "") f.value = "";
        else return fail(error, "empty takes null, false, 0, \"\" or absent: " + std::string(text));
    } else if (head == "omit" && !arg.empty()) {
        f.kind = K::Omit;
        std::string_view rest = arg;
        // Empty pieces are skipped, so "a,,b" yields the keys a and b. Without a further comma,
        // rest becomes empty and ends the loop.
        while (!rest.empty()) {
            const auto comma = rest.find(',');
            if (auto k = rest.substr(0, comma); !k.empty()) f.keys.emplace_back(k);
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        }
    } else if (head == "post") {
        // The first equals sign ends the key; later ones belong to the value.
        const auto eq = arg.find('=');
        if (eq == std::string_view::npos || eq == 0) return fail(error, "post needs key=value: " + std::string(text));
        f.kind = K::Post;
        f.text = std::string(arg.substr(0, eq));
        const auto raw = arg.substr(eq + 1);
        // JSON is tried first, so 5 becomes a number and true a boolean; abc does not parse and is
        // kept as text. To post the text 5, the argument must carry its own quotes.
        auto parsed = vp::json::parse(raw);
        f.value = parsed ? *parsed : vp::Json(std::string(raw));
    } else if (head == "deep") {
        // The default applies only when there is no colon; "deep:" has an empty number and is
        // refused. The limit matters because body() writes two characters per level, about 20 MB
        // at the maximum.
        auto n = hasArg ? number(arg) : std::optional<std::uint32_t>(200000);
        if (!n || *n == 0 || *n > 10'000'000) return fail(error, "deep takes a depth of 1 to 10000000: " + std::string(text));
        f.kind = K::Deep;
        f.size = *n;
    } else if (head == "huge") {
        auto n = number(arg);
        if (!n || *n == 0 || *n > 200'000'000) return fail(error, "huge needs a size in bytes (at most 200000000): " + std::string(text));
        f.kind = K::Huge;
        f.size = *n;
    } else if (head == "trickle") {
        auto ms = hasArg ? number(arg) : std::optional<std::uint32_t>(1000);
        if (!ms || *ms == 0) return fail(error, "trickle takes milliseconds between bytes: " + std::string(text));
        f.kind = K::Trickle;
        f.delayMs = *ms;
    } else if (head == "late-card") {
        // Zero is allowed here, unlike for trickle: the answer then comes at once but still
        // announces another card.
        auto ms = hasArg ? number(arg) : std::optional<std::uint32_t>(3000);
        if (!ms) return fail(error, "late-card takes milliseconds: " + std::string(text));
        f.kind = K::LateCard;
        f.delayMs = *ms;
    } else if ((head == "fraction" || head == "overflow") && !arg.empty()) {
        f.kind = K::Odd;
        f.odd = head == "fraction" ? Odd::Fraction : Odd::Overflow;
        f.text = std::string(arg);
    } else if (head == "lines-over-win" && !hasArg) {
        f.kind = K::Odd;
        f.odd = Odd::LinesOverWin;
    } else if (head == "unawarded-freespins" && !hasArg) {
        f.kind = K::Odd;
        f.odd = Odd::UnawardedFreeSpins;
    } else if (head == "star-reward") {
        // "star-reward:coins=50" stores the answer's field name starRewardCoins in text and 50 in
        // value, which shape() writes unchanged. An argument without an equals sign has no number
        // and is refused.
        const auto eq = arg.find('=');
        const auto what = arg.substr(0, eq);
        auto n = eq == std::string_view::npos ? std::nullopt : number(arg.substr(eq + 1));
        const char* key = what == "lines" ? "starRewardLines" : what == "coins" ? "starRewardCoins" : what == "keys" ? "starRewardKeys" : nullptr;
        if (!key || !n) return fail(error, "star-reward takes lines=N, coins=N or keys=N: " + std::string(text));
        f.kind = K::Odd;
        f.odd = Odd::StarReward;
        f.text = key;
        f.value = *n;
    } else if (head == "slow") {
        auto ms = number(arg);
        if (!ms) return fail(error, "slow needs milliseconds: " + std::string(text));
        f.kind = K::Slow;
        f.delayMs = *ms;
    } else {
        return fail(error, "unknown fault: " + std::string(text));
    }
    return f;
}

// Gives an empty string for kinds other than Deep and Huge. With size 3 the deep response is
// [[[]]].
std::string Fault::body() const {
    const std::string head = R"({"err":0,"response":)";
    if (kind == Kind::Deep) return head + std::string(size, '[') + std::string(size, ']') + "}";
    if (kind != Kind::Huge) return {};
    std::string out = head + "[";
    out.reserve(size + 32);
    // The length is tested before an element is added, so the result may pass size by part of an
    // element and the closing brackets. For size 30, the 21 opening characters grow to 29, then to
    // 38, and the finished body has 40. The 32 bytes reserved beyond size cover this excess.
    for (std::uint32_t i = 1; out.size() < size; ++i) {
        if (i > 1) out += ',';
        out += R"({"id":)" + std::to_string(i) + "}";
    }
    return out + "]}";
}

// Kinds other than Odd pass through untouched, which lets GameServer::handle call this for
// whatever its own branches did not take.
void Fault::shape(vp::Json& payload) const {
    if (kind != Kind::Odd || !payload.is_object()) return;
    // A negative target means "add one half", so 100 becomes 100.5; other targets replace the
    // amount. A missing key, an empty list or a value that is not a number is left as it is.
    auto amount = [&](double to) {
        auto it = payload.find(text);
        if (it == payload.end()) return;
        vp::Json& v = it->is_array() && !it->empty() ? it->front() : *it;
        if (v.is_number()) v = to < 0 ? v.get<double>() + 0.5 : to;
    };
    switch (odd) {
    case Odd::Fraction: amount(-1); break;
    case Odd::Overflow: amount(1e300); break;
    case Odd::LinesOverWin: {
        constexpr double kPrize = 1'000'000;
        vp::Json& prizes = payload["winAtLines"];
        // With prizes present, only the first is raised and the line lists still match. Without
        // any, one winning line is made up in all three lists so that they agree in length. The
        // answer's other amounts stay, so the lines exceed any win below 1000000.
        if (prizes.is_array() && !prizes.empty()) {
            prizes.front() = kPrize;
        } else {
            prizes = vp::Json::array({kPrize});
            payload["winLines"] = vp::Json::array({1});
            payload["winSymbolsAtLines"] = vp::Json::array({vp::Json::array({1, 1, 1})});
        }
        break;
    }
    case Odd::StarReward:
        payload["hasStarReward"] = true;
        payload[text] = value;
        break;
    case Odd::UnawardedFreeSpins: payload["freespin"] = true; break;
    }
}

void FaultTable::set(const std::string& method, Fault fault, std::uint32_t normalFirst) {
    // The threshold is an absolute request count. After 5 requests, normalFirst 2 stores 7: the
    // next two requests are normal and the third gets the fault. An earlier switch of the method
    // is replaced.
    switches_[method] = {std::move(fault), count(method) + normalFirst};
}

bool FaultTable::setFromText(std::string_view assignment, std::string* error) {
    // Splitting at the first equals sign leaves later ones to the fault, as in
    // "METHOD=post:key=value".
    const auto eq = assignment.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        if (error) *error = "expected METHOD=FAULT: " + std::string(assignment);
        return false;
    }
    std::string_view method = assignment.substr(0, eq);
    std::uint32_t normalFirst = 0;
    if (const auto at = method.find('@'); at != std::string_view::npos) {
        auto n = number(method.substr(at + 1));
        if (!n) {
            if (error) *error = "expected METHOD@N=FAULT: " + std::string(assignment);
            return false;
        }
        normalFirst = *n;
        method = method.substr(0, at);
    }
    // The table is changed only after the fault has parsed, so bad text leaves an existing switch
    // in force.
    auto fault = Fault::parse(assignment.substr(eq + 1), error);
    if (!fault) return false;
    set(std::string(method), std::move(*fault), normalFirst);
    return true;
}

// Clearing removes switches but keeps the counters, so count() still covers the earlier requests.
void FaultTable::clear(const std::string& method) { switches_.erase(method); }
void FaultTable::clearAll() { switches_.clear(); }

Fault FaultTable::next(const std::string& method) {
    // Requests are counted even when no switch is set, which set() relies on. The value before the
    // increment is compared, so the first request counts as 0. Once reached, a fault applies to
    // later requests too, until it is cleared or replaced.
    const std::uint32_t seen = counts_[method]++;
    auto it = switches_.find(method);
    if (it == switches_.end() || seen < it->second.normalFirst) return {};
    return it->second.fault;
}

std::uint32_t FaultTable::count(const std::string& method) const {
    auto it = counts_.find(method);
    return it == counts_.end() ? 0 : it->second;
}

vp::Json FaultTable::lastRequest(const std::string& method) const {
    auto it = last_.find(method);
    return it == last_.end() ? vp::Json() : it->second;
}

void FaultTable::record(const std::string& method, vp::Json request) {
    // The request was taken by value, so removing the key here does not affect the caller's
    // object, whose key must still pass the client check.
    if (request.is_object()) request.erase("key");
    constexpr std::size_t kKept = 4096;  // a long play session keeps only the newest
    // Only this list is bounded; counters and last requests hold one entry per method name.
    if (received_.size() == kKept) received_.erase(received_.begin());
    received_.push_back(method);
    last_[method] = std::move(request);
}

}  // namespace velmar::devserver
