#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Catalogue.h"
#include "Faults.h"
#include "PlayerStore.h"
#include "SlotMethods.h"
#include "platform/io/Json.h"

namespace velmar::devserver {

// Error codes of the stand-in's refusals (the client shows "no connection" for any).
enum ErrorCode : std::uint32_t {
    kBadRequest = 1,     // not "data=" + a JSON object, or no "req"
    kUnknownMethod = 2,
    kBadClient = 3,      // "app", "key" or "mode" not as configured
    kBadPlayer = 4,      // no usable "uid"
    kBadArguments = 5,   // a method's own fields are wrong
    kRefused = 6,        // the game's rules refuse it
};

struct ServerConfig {
    // Empty: any nine-digit id / fifteen-character key is accepted.
    std::string appId;
    std::string clientKey;
    std::uint32_t startCredits = 10000;
    std::uint32_t startKeys = 0;
    std::uint32_t moneyMachineSpeed = 2;
    bool needUpdate = false;
    int demoAvailable = 1;
    std::string questType = "spins";
    bool friendsIncludeSelf = true;  // the caller's own entry in "friendsInfo"
    // The packs "getSpecialOffer" answers per `event` ("closeSlot", "lockedSlot",
    // "outOfMoney", "startup"); an event not listed gets [].
    std::map<std::string, vp::Json> specialOffers;
    // The app store's public key (PEM) that signs receipts, and the application's
    // package name in them; no key: every receipt is invalid.
    std::string storePublicKey;
    std::string storePackage = "com.velmar.slots";
    // "exchangeSpecialOffer" refuses every pick ("sold_out").
    bool refuseExchange = false;
    // The offer-wall stand-in's ledger (vp::OfferWallLedger): the points its visits
    // earned, which "appVirtualMoney" credits once each; none: nothing was earned.
    std::filesystem::path offerWallLedger;
    // The web payments' signing secret; empty: no web payment is accepted.
    std::string paymentSecret;
    // Coins of each scratch-card cell pick, and whether another card follows the third.
    std::uint32_t scratchPrize = 250;
    bool anotherScratchCard = false;
    // A cast of social players (the leaderboard, friends, gift senders), and for
    // every player seen for the first time a scratch card, the start-up notices and
    // gifts from the cast (SocialState.cpp).
    bool socialCast = false;
    // "host:port" of the asset host; player pictures given as asset paths are
    // answered as addresses there.
    std::string pictureHost;
    // The social-network accounts the social stand-in knows: the only ones "import" merges into.
    std::set<std::string> socialUsers;
    // State file; empty keeps the state in memory only.
    std::filesystem::path stateFile;
    // Seed of the spin, bonus and double-up outcomes; 0 seeds from the system.
    std::uint64_t spinSeed = 0;
    // Milliseconds since the Unix epoch; the system clock when empty.
    std::function<std::int64_t()> clock;
};

// What the transport does with a request.
struct Reply {
    enum class Action { Answer, Stall, Drop, Trickle };
    Action action = Action::Answer;
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::uint32_t delayMs = 0;  // Answer: before it; Trickle: between two bytes
    std::string method;  // for the log; empty when the request named none
};

// A method's result: a payload, or a refusal with code and text.
struct Outcome {
    std::uint32_t err = 0;
    vp::Json response;
    static Outcome ok(vp::Json payload) { return {0, std::move(payload)}; }
    static Outcome refuse(std::uint32_t code, std::string text) { return {code, std::move(text)}; }
};

class GameServer;

// One request as a method sees it.
struct Call {
    GameServer& server;
    const vp::Json& request;
    Player* player;  // set for methods that need one
    std::int64_t nowMs;
};

struct Method {
    bool needsPlayer = true;
    std::function<Outcome(Call&)> run;
};

// The game-server endpoint without the transport: the method table, the player
// ledger, input checks and the fault switches. Thread-safe; requests are handled
// one at a time.
class GameServer {
public:
    explicit GameServer(ServerConfig config = {});

    // Loads the state file named in the configuration; the reason on failure.
    std::optional<std::string> loadState();

    // A whole POST body: "data=" followed by raw JSON.
    Reply handle(std::string_view body);
    // One request object, faults aside: the {"err","response"} envelope.
    vp::Json call(const vp::Json& request);

    void addMethod(std::string name, Method method);
    bool hasMethod(const std::string& name) const { return methods_.count(name) != 0; }

    // Runs `fn` under the server's lock (tests set up or inspect state with it).
    template <class Fn>
    auto locked(Fn&& fn) {
        std::lock_guard lock(mutex_);
        return fn(*this);
    }
    FaultTable& faults() { return faults_; }  // use inside locked()
    PlayerStore& players() { return players_; }
    SlotRig& slotRig() { return slotRig_; }  // use inside locked()
    const Catalogue& catalogue() const { return catalogue_; }
    const ServerConfig& config() const { return config_; }
    ServerConfig& config() { return config_; }

    std::int64_t now() const;
    // A new player as first seen.
    Player freshPlayer(std::int64_t nowMs) const;
    // The player's progress on a slot, created at the slot's base line count.
    SlotProgress& progress(Player& p, const SlotEntry& slot);

    // A player's picture as the client loads it (see ServerConfig::pictureHost).
    std::string pictureUrl(const std::string& path) const;

    // "YYYY-MM-DD hh:mm:ss" in UTC.
    static std::string formatTime(std::int64_t ms);

private:
    vp::Json callLocked(const vp::Json& request, const std::string& method);
    std::optional<Outcome> checkCommon(const vp::Json& request) const;

    ServerConfig config_;
    Catalogue catalogue_;
    PlayerStore players_;
    FaultTable faults_;
    SlotRig slotRig_;
    std::map<std::string, Method> methods_;
    std::mutex mutex_;
};

// The asset path of the info notice's picture that new players find waiting.
inline constexpr const char* kNoticePicture = "notices/velmar_news.png";
// The asset path of the picture of every social user outside the cast.
inline constexpr const char* kSocialUserPicture = "avatars/social_user.png";
// The social cast (SocialState.cpp): adds its players to `players` unless there.
void addSocialCast(PlayerStore& players, const Player& fresh);
std::vector<std::string> socialCastUids();
// The asset path of cast member `index`'s picture.
std::string castPicture(std::size_t index);
// The asset path standing in for the social network's picture ("/<uid>/picture") of a
// cast member or of another user the social stand-in knows, or none for any other path.
std::optional<std::string> socialPicturePath(std::string_view requestPath, const std::set<std::string>& socialUsers);
// What a player seen for the first time finds waiting when the cast is on.
void welcomePlayer(Player& p);

// The start-up and lobby-opening methods.
void addStartupMethods(GameServer& server);
// The lobby's methods: leaderboard, achievements, gifts, scratch cards.
void addLobbyMethods(GameServer& server);
// "import": a guest merged into a known social account.
void addSocialMethods(GameServer& server);
// Adds the ids of a social stand-in's profile file ({"me", "friends"}) to `out`; the reason on failure.
std::optional<std::string> loadSocialUsers(const std::filesystem::path& file, std::set<std::string>& out);
// The shop's methods: packs, offers, receipts, web payments, offer-wall points.
void addPurchaseMethods(GameServer& server);
// The coin shop's packs (one top pack; the last one's product the store does not sell),
// packs for the short offers, and the personal offer.
vp::Json coinPacks();
vp::Json shortOfferPacks();
vp::Json personalOffer();
// Whether the text is a PEM public key that receipts can be checked with.
bool storeKeyReadable(const std::string& publicKeyPem);

}  // namespace velmar::devserver
