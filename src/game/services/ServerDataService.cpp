/*
 * Turns each call of the game into one request for the game server. A builder packs its arguments
 * into a JSON bag, `send` adds the method name as "req", and the inherited queue takes the bag and
 * gives back the ticket the caller receives. When a bag leaves the queue, `fillRequiredParams`
 * completes it from the model and settings of that moment. Answers do not come back through the
 * builders: the ticket ties them to the request, and the table of ServerMethod says where they go.
 */
#include "services/ServerDataService.h"

#include <cmath>

#include "framework/utils/RandomSource.h"
#include "model/ApplicationModel.h"
#include "model/vo/FriendVO.h"
#include "modules/common/controller/GameAnswerCheck.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "platform/core/Log.h"
#include "utils/GameSettings.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"
#include "services/ServerMethod.h"
#include "utils/Environment.h"
#include "utils/TimeSource.h"

namespace velmar {

using vp::Json;

namespace {
// An absent text becomes JSON null, so its key still stands in the bag; a present but empty text
// stays "".
Json text(const Text& t) { return t ? Json(*t) : Json(nullptr); }
// The spin, double-up and bonus builders' uid: the common field replaces it.
constexpr const char* kPlaceholderUid = "1";
}  // namespace

// Bus and model may both be null here, as the header's defaults make them; `inject` supplies them
// later. The log masks are registered in the constructor, so they stand before this object can
// queue a request.
ServerDataService::ServerDataService(std::shared_ptr<vp::EventDispatcher> bus, std::shared_ptr<ApplicationModel> model,
                                     vp::HttpClient::Options http)
    : BaseHTTPService(std::move(bus), std::move(http)), model_(std::move(model)) {
    // The guest id is the guest's only credential: no log line shows it, neither
    // under these names nor where another field carries it (see fillRequiredParams).
    vp::Log::addRedactedField("uid");
    vp::Log::addRedactedField("nuid");
}

// Replaces whatever the constructor was given. Bags still waiting in the queue take their common
// fields from the new model.
void ServerDataService::inject(vp::Injector& injector) {
    setEventDispatcher(injector.get<vp::ContextBus>());
    model_ = injector.get<ApplicationModel>();
}

// Built anew at each call, so a changed `gameHost` counts from the next one. PROTOCOL must come
// without slashes, since "//" is added here.
std::string ServerDataService::endpoint() const {
    return std::string(Environment::PROTOCOL) + "//" + GameSettings::current().gameHost + Environment::API_PATH;
}

// Reads the same setting as `endpoint`, so the two change together.
std::string ServerDataService::allowedHost() const { return GameSettings::current().gameHost; }

bool ServerDataService::needsPayload(const std::string& m) const { return ServerMethod::isGameStep(m); }

// Assigning by key overwrites a field of the same name that a builder set: the "1" that `risk`
// puts under "uid" leaves as the current user's uid, and so does a `uid` argument. A builder that
// needs another player's id must send it under a different key.
void ServerDataService::fillRequiredParams(Json& bag) {
    const auto& settings = GameSettings::current();
    bag["app"] = settings.applicationId;
    bag["platform"] = Environment::PLATFORM;
    // The condition is the whole `&&`, so a missing model gives "facebook", as a user who is not a
    // demo user does.
    bag["mode"] = model_ && model_->isDemoUser ? "native" : "facebook";
    bag["key"] = settings.clientKey;
    // Only the model is checked for null: a model that is set must also have a `currentUser`.
    bag["uid"] = model_ ? text(model_->currentUser->uid) : Json(nullptr);
    // The player's own uid also stands in other fields ("friendsInfo" lists it among
    // the friends): it is masked by value in every logged body.
    if (model_ && model_->currentUser->uid) vp::Log::addRedactedValue(*model_->currentUser->uid);
    bag["time"] = nowMillis();
    // For a `random01()` below 1 this gives 1 to 9: 0 gives 1, 0.5 gives floor(4.5) + 1 = 5, and
    // 0.99 gives floor(8.91) + 1 = 9.
    bag["rand"] = static_cast<int>(std::floor(random01() * 9)) + 1;
    bag["clientVersion"] = Environment::CLIENT_VERSION;
}

// "req" is written last and so wins over a field of that name in `fields`. ServerMethod finds the
// table row by this same name.
std::uint64_t ServerDataService::send(const char* method, Json fields) {
    fields["req"] = method;
    return sendRequest(std::move(fields));
}

std::uint64_t ServerDataService::getUserInfo(const Text& uid) { return send(ServerMethod::USER_INFO, {{"uid", text(uid)}}); }

std::uint64_t ServerDataService::getUserInitData(const SocialDataVO& user) {
    // Absent and empty gender both become "", so one test below covers them. Otherwise the first
    // character is sent as it is: "female" gives "f".
    const std::string gender = user.gender.value_or("");
    return send(ServerMethod::USER_STARTUP, {{"uid", text(user.uid)},
                                             {"name", user.fullName()},
                                             {"avatarPath", text(user.photo)},
                                             {"birthday", user.birthday.value_or(0)},
                                             {"minAge", user.minAge},
                                             {"maxAge", user.maxAge},
                                             {"sex", gender.empty() ? std::string("m") : gender.substr(0, 1)},
                                             {"hasPageLike", user.hasPageLike ? 1 : 0}});
}

// Sends no profile at all: the bag holds "req" and the common fields.
std::uint64_t ServerDataService::getUserInitData() { return send(ServerMethod::USER_STARTUP_DEMO); }

std::uint64_t ServerDataService::basic(std::uint32_t bet, std::uint32_t lineCount, bool bonusSupported,
                                       std::uint32_t slotID) {
    // The first spin also announces the session, queued ahead of the spin. The flag lives in the
    // model, so a second service on the same model does not repeat it, and it is set at queueing,
    // so a failed announcement is not sent again from here.
    if (model_ && !model_->_isActiveSessionRequestSent) {
        model_->_isActiveSessionRequestSent = true;
        setActiveSession();
    }
    // The caller gets the spin's ticket; the ticket of the session request is dropped.
    return send(ServerMethod::BASIC, {{"betPerLine", bet},
                                      {"lineCount", lineCount},
                                      {"bonusSupported", bonusSupported},
                                      {"slotId", slotID},
                                      {"uid", kPlaceholderUid}});
}

std::uint64_t ServerDataService::risk(std::uint32_t win, std::uint32_t step, std::uint32_t slotID) {
    return send(ServerMethod::RISK, {{"win", win}, {"step", step}, {"slotId", slotID}, {"uid", kPlaceholderUid}});
}

// All four arguments have the same type, so a swapped pair still compiles and only the server
// would notice.
std::uint64_t ServerDataService::bonus(std::uint32_t bet, std::uint32_t step, std::uint32_t itemIndex,
                                       std::uint32_t slotID) {
    return send(ServerMethod::BONUS, {{"betPerLine", bet},
                                      {"slotId", slotID},
                                      {"step", step},
                                      {"itemIndex", itemIndex},
                                      {"uid", kPlaceholderUid}});
}

std::uint64_t ServerDataService::getSlotGames() { return send(ServerMethod::SLOTMENU); }

// The answer's "moneyCount" updates the credits shown and the user is then requested again.
std::uint64_t ServerDataService::getMoneyFromMachine(const Text& uid, std::uint32_t moneyCount) {
    return send(ServerMethod::GETMONEYBONUS, {{"uid", text(uid)}, {"moneyCount", moneyCount}});
}

std::uint64_t ServerDataService::getLeaderBoard() { return send(ServerMethod::LEADERBOARD); }
std::uint64_t ServerDataService::getMoneyRate() { return send(ServerMethod::EXCHANGERATE); }
std::uint64_t ServerDataService::getPlatformPurchases() { return send(ServerMethod::PLATFORM_PURCHASES); }

std::uint64_t ServerDataService::requestExchangeSpecialOffer(std::int32_t offerId) {
    return send(ServerMethod::EXCHANGE_SPECIAL_OFFER, {{"offerId", offerId}});
}

std::uint64_t ServerDataService::getSpecialOffer(const std::string& event, const Text& sid) {
    return send(ServerMethod::SPECIAL_OFFER, {{"event", event}, {"sid", text(sid)}});
}

// Copies six known keys and drops the rest. A missing key goes as null: {"amount": 5, "status":
// "ok"} is sent with both values and four nulls. The ticket returned here is the order that
// PaymentCredit later matches.
std::uint64_t ServerDataService::acceptMoneyPayment(const Json& payment) {
    Json fields = Json::object();
    for (const char* k : {"amount", "currency", "payment_id", "quantity", "signed_request", "status"}) {
        const Json* v = vp::json::find(payment, k);
        fields[k] = v ? *v : Json(nullptr);
    }
    return send(ServerMethod::ACCEPT_PAYMENT, std::move(fields));
}

// Needs a model, which it uses without a null check, unlike `basic` or `fillRequiredParams`.
std::uint64_t ServerDataService::getFriendsData() {
    Json uids = Json::array();
    const auto& user = *model_->currentUser;
    if (user.socialProfile)
        for (const auto& f : user.socialProfile->fbFriends)
            if (f) uids.push_back(text(f->uid));
    // The player comes last, so the list has at least one entry even without a social profile: two
    // friends, one of them null, give [friend, player].
    uids.push_back(text(user.uid));
    return send(ServerMethod::GET_FRIENDS_DATA, {{"uids", std::move(uids)}, {"uid", text(user.uid)}});
}

std::uint64_t ServerDataService::getAchievmentsList(const Text& uid) {
    return send(ServerMethod::GET_ACHIEVMENTS_LIST, {{"uid", text(uid)}});
}

std::uint64_t ServerDataService::getGiftsList(const Text& uid) {
    return send(ServerMethod::RECIEVE_GIFTS_LIST, {{"uid", text(uid)}});
}

// An empty recipient list is still sent, as an empty array.
std::uint64_t ServerDataService::sendGifts(const Text& uid, const std::vector<std::string>& recipients) {
    return send(ServerMethod::SEND_GIFT, {{"uid", text(uid)}, {"recipientUid", recipients}});
}

std::uint64_t ServerDataService::collectGift(const Text& uid, std::uint32_t giftId, bool sendBack) {
    return send(ServerMethod::COLLECT_GIFT, {{"uid", text(uid)}, {"giftId", giftId}, {"sendBack", sendBack}});
}

std::uint64_t ServerDataService::removeGift(const Text& uid, std::uint32_t giftId) {
    return send(ServerMethod::REMOVE_GIFT, {{"uid", text(uid)}, {"giftId", giftId}});
}

// Null friends are skipped, while a friend without a uid or name stays in the list with null in
// that place. Starting from an array keeps "friends" an array when no one is left.
std::uint64_t ServerDataService::getUserListForGifts(const Text& uid, const std::vector<std::shared_ptr<FriendVO>>& users) {
    Json friends = Json::array();
    for (const auto& f : users)
        if (f) friends.push_back({{"uid", text(f->uid)}, {"userName", text(f->userName)}});
    return send(ServerMethod::GET_USERS_FOR_GIFTS, {{"uid", text(uid)}, {"friends", std::move(friends)}});
}

std::uint64_t ServerDataService::getAchievmentById(std::uint32_t achievmentId) {
    return send(ServerMethod::GET_ACHIEVMENT_BY_ID, {{"achievmentId", achievmentId}});
}

std::uint64_t ServerDataService::scratchRequest(std::uint32_t itemId) {
    return send(ServerMethod::SCRATCH_ITERATION, {{"itemId", itemId}});
}

std::uint64_t ServerDataService::setActiveSession() { return send(ServerMethod::ACTIVE_SESSION); }

std::uint64_t ServerDataService::validateIphoneReceipt(const std::string& receipt, bool isSandbox) {
    return send(ServerMethod::IPHONE_VALIDATE, {{"receipt", receipt}, {"sandbox", isSandbox}});
}

// The four strings are passed on unchanged, and their order matters because the compiler cannot
// tell them apart. The answer reaches `transactionValidated`, as for the other two stores.
std::uint64_t ServerDataService::validatePlaymarketReceipt(const std::string& itemId, const std::string& orderId,
                                                           const std::string& signedData, const std::string& signature,
                                                           bool recheck) {
    return send(ServerMethod::PLAYMARKET_VALIDATE, {{"itemId", itemId},
                                                    {"orderId", orderId},
                                                    {"signedData", signedData},
                                                    {"signature", signature},
                                                    {"recheck", recheck}});
}

std::uint64_t ServerDataService::cancelOffer() { return send(ServerMethod::OFFER_CANCEL); }
std::uint64_t ServerDataService::getOfferForUser() { return send(ServerMethod::GET_OFFER_DATA); }

// The receipt is nested as JSON, not as a string like the iPhone one.
std::uint64_t ServerDataService::validateAmazonReceipt(const Json& receipt, const std::string& userId) {
    return send(ServerMethod::AMAZON_VALIDATE, {{"receipt", receipt}, {"userId", userId}});
}

// What the caller passes as `appId` travels as "deviceToken".
std::uint64_t ServerDataService::pushNotificationRegistration(const std::string& appId) {
    return send(ServerMethod::REGISTER_FOR_PUSHES, {{"deviceToken", appId}});
}

std::uint64_t ServerDataService::updateBalanceWithVirtualMoney(std::int32_t points, const std::string& virtualMoneyType) {
    return send(ServerMethod::ADD_VIRTUAL_MONEY, {{"points", points}, {"virtualType", virtualMoneyType}});
}

std::uint64_t ServerDataService::getStartupData(const std::string& version) {
    return send(ServerMethod::GET_STARTUP_PARAMS, {{"version", version}});
}

// Separate from `setActiveSession`: this answer goes to the AnalyticsTracker, that one's goes
// nowhere.
std::uint64_t ServerDataService::startGameSession(const Text& uid) {
    return send(ServerMethod::START_NEW_SESSION, {{"uid", text(uid)}});
}

std::uint64_t ServerDataService::getQuestInfo() { return send(ServerMethod::QUEST_INFO); }

// "puid" carries the social account and "nuid" the id passed in, beside the common "uid", which is
// still added. The picture comes from `avatarPath` here, but from `photo` in `getUserInitData`.
// The answer makes FBService log in again.
std::uint64_t ServerDataService::mergeAccounts(const SocialDataVO& user, const Text& nuid) {
    return send(ServerMethod::IMPORT_ACCOUNT,
                {{"puid", text(user.uid)},
                 {"nuid", text(nuid)},
                 {"pmode", "facebook"},
                 {"additionalData", {{"name", user.fullName()}, {"avatarPath", text(user.avatarPath)}}}});
}

// The line limit is read when the answer is checked, not when the spin was sent; without a model
// it is 0.
std::optional<std::string> ServerDataService::checkPayload(const std::string& method, const Json& payload) const {
    return checkGameAnswer(method, payload, model_ ? model_->maxLinesCount() : 0);
}

}  // namespace velmar
