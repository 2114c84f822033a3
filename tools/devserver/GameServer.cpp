/*
 * Answers game requests without the transport: it checks the body, asks the fault table what
 * should go wrong, runs the registered method and wraps its outcome in an envelope. handle() is
 * the path for raw POST bodies, call() the one for request objects without faults; both take the
 * lock and meet in callLocked(). Methods therefore run with the mutex held and must not call
 * handle(), call(), loadState() or locked(), which would lock it a second time. Stalls, delays and
 * dropped connections are only described in the Reply, for the transport to carry out.
 */
#include "GameServer.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace velmar::devserver {

namespace {
constexpr std::string_view kPrefix = "data=";
constexpr std::size_t kMaxUidLength = 128;

vp::Json envelope(const Outcome& o) {
    if (o.err == 0) return {{"err", 0}, {"response", o.response}};
    // A refusal's response is always text; a payload of another type is replaced by "refused".
    return {{"err", o.err}, {"response", o.response.is_string() ? o.response : vp::Json("refused")}};
}

Reply jsonReply(const vp::Json& value) {
    Reply r;
    r.body = vp::json::write(value);
    return r;
}

// True for an empty string as well, so the caller checks the length too.
bool allDigits(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The limit counts bytes, not characters. Control characters are refused, while bytes from 0x80 up
// pass, so UTF-8 ids are usable.
bool usableUid(const vp::Json* uid) {
    if (!uid || !uid->is_string()) return false;
    const auto& s = uid->get_ref<const std::string&>();
    if (s.empty() || s.size() > kMaxUidLength) return false;
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// A bonus answer whose row shows another prize at the pick than the one booked.
void contradictRow(vp::Json& payload) {
    if (!payload.is_object() || !payload.contains("stepArray")) return;
    vp::Json& row = payload["stepArray"];
    // itemIndex counts from 1: pick 3 changes row[2]. Zero or an index past the row leaves the
    // payload alone.
    const std::uint32_t item = vp::json::uintField(payload, "itemIndex");
    if (!row.is_array() || item < 1 || item > row.size()) return;
    row[item - 1] = vp::json::uintField(payload, "result") > 0 ? 0 : 10;
}
}  // namespace

GameServer::GameServer(ServerConfig config) : config_(std::move(config)) {
    // Seed 0 means that no fixed seed is given, so the rig is left as it was constructed.
    if (config_.spinSeed != 0) slotRig_.seed(config_.spinSeed);
    addStartupMethods(*this);
    addSlotMethods(*this);
    addLobbyMethods(*this);
    addPurchaseMethods(*this);
    // Added here so that the cast also exists when loadState() is never called.
    if (config_.socialCast) addSocialCast(players_, freshPlayer(now()));
    addSocialMethods(*this);
}

std::optional<std::string> GameServer::loadState() {
    std::lock_guard lock(mutex_);
    // Having no state file counts as success, because an empty result means that nothing failed.
    if (config_.stateFile.empty()) return std::nullopt;
    auto failed = players_.load(config_.stateFile);
    // The loaded state may come from a run without the cast, so its members are added again after
    // a successful load.
    if (!failed && config_.socialCast) addSocialCast(players_, freshPlayer(now()));
    return failed;
}

// A second method under the same name replaces the first. No lock is taken here, so adding one
// while requests are served must happen inside locked().
void GameServer::addMethod(std::string name, Method method) { methods_[std::move(name)] = std::move(method); }

std::int64_t GameServer::now() const {
    if (config_.clock) return config_.clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string GameServer::formatTime(std::int64_t ms) {
    // Whole seconds only: 1500 ms prints as 1970-01-01 00:00:01.
    const std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

Player GameServer::freshPlayer(std::int64_t nowMs) const {
    Player p;
    p.credits = config_.startCredits;
    p.keys = config_.startKeys;
    p.level = 1;
    // Rating, bet limit and bank come from the catalogue's entry for level 1, so they agree with
    // the level set above.
    const LevelInfo info = Catalogue::level(1);
    p.rating = info.currentLevelRating;
    p.maxBetPerLine = info.maxBetPerLine;
    p.moneyMachineBank = info.moneyMachineBank;
    p.moneyMachineSpeed = config_.moneyMachineSpeed;
    // Rounded down to a full second, the precision of formatTime: 1234567 becomes 1234000. The
    // quest start below keeps its milliseconds.
    p.lastBonusMs = nowMs / 1000 * 1000;
    p.quest.type = config_.questType;
    p.quest.startMs = nowMs;
    return p;
}

SlotProgress& GameServer::progress(Player& p, const SlotEntry& slot) {
    auto [it, created] = p.slots.try_emplace(slot.id);
    // Only a new entry gets the base line count; repeating this for an existing one would undo
    // lines the player has gained.
    if (created) it->second.maxLines = slot.baseLines;
    return it->second;
}

// An empty result means the request is acceptable. The three checks share one code, and the text
// tells which of them failed.
std::optional<Outcome> GameServer::checkCommon(const vp::Json& request) const {
    // A field of the wrong type counts as missing, so an app id sent as a JSON number is refused
    // even with nine digits.
    auto text = [&](const char* key) -> std::optional<std::string> {
        const vp::Json* v = vp::json::find(request, key);
        if (!v || !v->is_string()) return std::nullopt;
        return v->get<std::string>();
    };
    const auto app = text("app");
    // Without a configured id only the form is checked, nine digits; with one, the text must match
    // exactly. The key below follows the same pattern with fifteen characters.
    if (!app || (config_.appId.empty() ? app->size() != 9 || !allDigits(*app) : *app != config_.appId))
        return Outcome::refuse(kBadClient, "unknown application");
    const auto key = text("key");
    if (!key || (config_.clientKey.empty() ? key->size() != 15 : *key != config_.clientKey))
        return Outcome::refuse(kBadClient, "unknown client key");
    const auto mode = text("mode");
    if (!mode || (*mode != "native" && *mode != "facebook")) return Outcome::refuse(kBadClient, "unknown mode");
    return std::nullopt;
}

vp::Json GameServer::call(const vp::Json& request) {
    std::lock_guard lock(mutex_);
    const vp::Json* req = vp::json::find(request, "req");
    // A missing or non-text "req" becomes an empty name, which callLocked() refuses.
    return callLocked(request, req && req->is_string() ? req->get<std::string>() : std::string());
}

// The caller must hold mutex_. The method is looked up before the client is checked, so an unknown
// name gives kUnknownMethod even when the key is wrong too.
vp::Json GameServer::callLocked(const vp::Json& request, const std::string& method) {
    if (!request.is_object() || method.empty()) return envelope(Outcome::refuse(kBadRequest, "no method"));
    auto it = methods_.find(method);
    if (it == methods_.end()) return envelope(Outcome::refuse(kUnknownMethod, "unknown method " + method));
    if (auto refused = checkCommon(request)) return envelope(*refused);

    // Read once, so that a new player's start times and the method see the same moment.
    const std::int64_t nowMs = now();
    Player* player = nullptr;
    if (it->second.needsPlayer) {
        const vp::Json* uid = vp::json::find(request, "uid");
        if (!usableUid(uid)) return envelope(Outcome::refuse(kBadPlayer, "no player"));
        Player fresh = freshPlayer(nowMs);
        if (config_.socialCast) welcomePlayer(fresh);
        // Reading "mode" with at() relies on checkCommon() having accepted it as text. Uid and
        // mode together select the player.
        player = &players_.findOrCreate(uid->get<std::string>(), request.at("mode").get<std::string>(), fresh);
    }
    Call call{*this, request, player, nowMs};
    Outcome out = it->second.run(call);
    if (out.err == 0 && out.response.is_null()) out.response = true;  // an answer someone waits for is never empty
    // State is written after each successful method that has a player, before a fault alters the
    // answer; a dropped answer thus still leaves its change on disk. A failed save is only logged,
    // and the client gets the normal answer.
    if (out.err == 0 && player && !config_.stateFile.empty()) {
        if (auto failed = players_.save(config_.stateFile))
            std::fprintf(stderr, "velmar-devserver: state not saved: %s\n", failed->c_str());
    }
    return envelope(out);
}

Reply GameServer::handle(std::string_view body) {
    std::lock_guard lock(mutex_);
    if (body.substr(0, kPrefix.size()) != kPrefix)
        return jsonReply(envelope(Outcome::refuse(kBadRequest, "expected data=<json>")));
    // Every byte after "data=" is the JSON text itself; it is never form-decoded.
    auto request = vp::json::parse(body.substr(kPrefix.size()));
    if (!request || !request->is_object()) return jsonReply(envelope(Outcome::refuse(kBadRequest, "not a JSON object")));
    const vp::Json* req = vp::json::find(*request, "req");
    if (!req || !req->is_string()) return jsonReply(envelope(Outcome::refuse(kBadRequest, "no method")));
    const std::string method = req->get<std::string>();

    // Counting and recording come before any client or method check, so refused and unknown
    // methods appear in the table as well. Bodies without a readable method name have already
    // returned and are not counted.
    const Fault fault = faults_.next(method);
    faults_.record(method, *request);

    using K = Fault::Kind;
    Reply reply;
    reply.method = method;
    // Replies returned from this switch leave the player's state alone and skip the client checks,
    // so even a request with a wrong key gets them.
    switch (fault.kind) {
    case K::Err: reply.body = vp::json::write({{"err", fault.code}, {"response", fault.text}}); return reply;
    case K::ErrZero: reply.body = R"({"err":"abc","response":"x"})"; return reply;
    case K::Html500:
        reply.status = 500;
        reply.contentType = "text/html";
        reply.body = "<html><head><title>500 Internal Server Error</title></head>"
                     "<body><h1>Internal Server Error</h1></body></html>";
        return reply;
    case K::NotJson:
        reply.contentType = "text/plain";
        reply.body = "Service temporarily unavailable";
        return reply;
    case K::NullBody: reply.body = "null"; return reply;
    case K::FalseBody: reply.body = "false"; return reply;
    case K::Stall: reply.action = Reply::Action::Stall; return reply;
    case K::Deep: case K::Huge: reply.body = fault.body(); return reply;
    default: break;
    }

    vp::Json env = callLocked(*request, method);
    // Only successful answers are altered; a refusal keeps its code and text whatever the fault.
    if (env["err"] == 0) {
        vp::Json& payload = env["response"];
        if (fault.kind == K::Empty) {
            // payload refers into env, so it must not be used once "response" has been erased.
            if (fault.absent) env.erase("response");
            else payload = fault.value;
        } else if (fault.kind == K::Omit && payload.is_object()) {
            for (auto& k : fault.keys) payload.erase(k);
        } else if (fault.kind == K::Post && payload.is_object()) {
            payload[fault.text] = fault.value;
        } else if (fault.kind == K::LateCard && payload.is_object()) {
            payload["hasAnotherCard"] = true;
            // The player's picks are emptied to match the answer, which announces a new card;
            // otherwise the next pick would continue the old one.
            const auto uid = vp::json::textField(*request, "uid"), mode = vp::json::textField(*request, "mode");
            if (Player* p = uid && mode ? players_.find(*uid, *mode) : nullptr) p->scratchPicks = vp::Json::array();
        } else if (fault.kind == K::RowContradicts) {
            contradictRow(payload);
        } else {
            fault.shape(payload);
        }
    }
    reply.body = vp::json::write(env);
    // The wait itself happens after this function has released the lock, so a slow answer does not
    // hold up other requests. Delay and action are set for refusals too.
    if (fault.kind == K::Slow || fault.kind == K::LateCard) reply.delayMs = fault.delayMs;
    if (fault.kind == K::Drop) reply.action = Reply::Action::Drop;
    if (fault.kind == K::Trickle) {
        reply.action = Reply::Action::Trickle;
        reply.delayMs = fault.delayMs;
    }
    return reply;
}

}  // namespace velmar::devserver
