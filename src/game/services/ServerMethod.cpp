/*
 * Ties each server method to the way the client treats its request and to the place its answer
 * goes. The other functions look a name up in one constant table. A row's route is a plain
 * function without state of its own: it gets the AnswerRouting and the answer's data, and through
 * the routing reaches the model, the modules or a service. A null route means that nothing listens
 * to the answer.
 */
#include "services/ServerMethod.h"

#include <array>

#include "controller/AnswerRouting.h"
#include "controller/ProcessServerResponseCommand.h"
#include "controller/ServerAnswerPayloads.h"
#include "events/PopupEvent.h"
#include "events/ServerEvent.h"
#include "model/ApplicationModel.h"
#include "modules/common/events/SlotEvent.h"
#include "services/AnalyticsTracker.h"
#include "services/FBService.h"
#include "services/InAppPurchaseService.h"
#include "services/virtualmoney/ITapJoyMoneyService.h"

namespace velmar {

namespace {

namespace ap = answer_payloads;
using R = AnswerRouting;
using vp::Json;

using M = ServerMethod;
// Names for the two adjacent bool columns, background first and game step second, so that a true
// in a row shows which one it sets.
constexpr bool kBackground = true;
constexpr bool kGameStep = true;

// Shared by the real method and its demo twin, so both reach the slot as the same event with the
// same payload form.
void spinResult(R& r, const Json& d) { r.toModule(SlotEvent::SPIN_RESULT, ap::spinResult(d)); }
void doubleGameResult(R& r, const Json& d) { r.toModule(SlotEvent::DOUBLE_GAME_RESULT, ap::doubleGameResult(d)); }
void bonusGameResult(R& r, const Json& d) { r.toModule(SlotEvent::BONUS_GAME_RESULT, ap::bonusGameResult(d)); }
// Ignores the answer's content and asks for the whole user again, so a collected or removed gift
// shows through the user data.
void refreshUser(R& r, const Json&) { r.requestUserInfo(); }
// Hands over the whole event instead of the data, as `transactionValidated` expects. When the
// routing yields no service, the answer is dropped here.
void receiptValidated(R& r, const Json&) {
    if (auto s = r.service<InAppPurchaseService>("InAppPurchaseService")) s->transactionValidated(r.event());
}

// One row per method: name, background, game step, where its answer goes.
const std::array<ServerMethodInfo, 40> kMethods = {{
    {M::USER_INFO, kBackground, false, [](R& r, const Json& d) { r.model().updateUserData(d); }},
    {M::USER_STARTUP, kBackground, false, [](R& r, const Json& d) { r.model().parseUserData(d); }},
    {M::USER_STARTUP_DEMO, false, false, [](R& r, const Json& d) { r.model().parseDemoUserData(d); }},
    {M::BASIC, kBackground, kGameStep, spinResult},
    {M::BASIC_DEMO, kBackground, kGameStep, spinResult},
    {M::RISK, kBackground, kGameStep, doubleGameResult},
    {M::BONUS, kBackground, kGameStep, bonusGameResult},
    {M::RISK_DEMO, kBackground, kGameStep, doubleGameResult},
    {M::BONUS_DEMO, kBackground, kGameStep, bonusGameResult},
    {M::SUPERBONUS, kBackground, false, nullptr},
    {M::SLOTMENU, kBackground, false, [](R& r, const Json& d) { r.model().parseSlotsData(d); }},
    {M::GETMONEYBONUS, kBackground, false,
     [](R& r, const Json& d) {
         // An answer without "moneyCount" still sends the event, with empty data, and the two
         // steps after it run all the same.
         const Json* money = vp::json::find(d, "moneyCount");
         r.toModule(SlotEvent::UPDATE_CREDITS_INFO, money ? EventData(*money) : EventData());
         r.requestUserInfo();
         r.setSpecialOfferDelay(ProcessServerResponseCommand::BONUS_SPECIAL_OFFER_DELAY);
     }},
    {M::LEADERBOARD, false, false, [](R& r, const Json& d) { r.wrapped(SlotEvent::LEADERBOARD_DATA_RESULT, d); }},
    {M::EXCHANGERATE, false, false,
     [](R& r, const Json& d) {
         // The service's handler is passed as a member pointer, so this row and the next differ
         // only in event and handler.
         r.toPurchases(SlotEvent::EXCHANGE_DATA_RESULT, d, &InAppPurchaseService::processServerInApps);
     }},
    {M::PLATFORM_PURCHASES, false, false,
     [](R& r, const Json& d) {
         r.toPurchases(SlotEvent::PLATFORM_PURCHASES_RESULT, d, &InAppPurchaseService::platformPurchases);
     }},
    {M::EXCHANGE_SPECIAL_OFFER, false, false,
     [](R& r, const Json& d) { r.wrapped(SlotEvent::EXCHANGE_SPECIAL_OFFER_RESULT, d); }},
    {M::SPECIAL_OFFER, false, false, [](R& r, const Json& d) { r.wrapped(SlotEvent::SPECIAL_OFFER_DATA_RESULT, d); }},
    {M::ACCEPT_PAYMENT, false, false,
     [](R& r, const Json& d) {
         // The order of a web payment is its "acceptPayment" ticket (PaymentCredit).
         r.toModule(SlotEvent::ACCEPT_PAYMENT_FINISH, Json{{"result", d}, {"order", r.event().ticket}});
         // An answer of 500 to ticket 12 has just gone out as {"result": 500, "order": 12}:
         // `PaymentCredit::pays` is true for the shop waiting on 12 and false for one waiting on
         // 13. The user request follows to bring the stored user up to date.
         r.requestUserInfo();
     }},
    {M::BUY_COINS, false, false,
     [](R& r, const Json& d) {
         // The result is passed on before the user is requested again, so the shop need not wait
         // for a second answer.
         r.wrapped(SlotEvent::EXCHANGE_BUY_RESULT, d);
         r.requestUserInfo();
     }},
    {M::GET_FRIENDS_DATA, kBackground, false, [](R& r, const Json& d) { r.model().updateFriendsData(d); }},
    {M::GET_ACHIEVMENTS_LIST, false, false, [](R& r, const Json& d) { r.wrapped(SlotEvent::ACHIEVMENT_DATA_RESULT, d); }},
    {M::RECIEVE_GIFTS_LIST, false, false, [](R& r, const Json& d) { r.wrapped(PopupEvent::GIFTS_LIST_RESPONSE, d); }},
    {M::SEND_GIFT, false, false, nullptr},
    {M::COLLECT_GIFT, false, false, refreshUser},
    {M::REMOVE_GIFT, false, false, refreshUser},
    {M::GET_USERS_FOR_GIFTS, false, false, [](R& r, const Json& d) { r.wrapped(PopupEvent::USERS_LIST_RESPONSE, d); }},
    {M::GET_ACHIEVMENT_BY_ID, kBackground, false,
     [](R& r, const Json& d) { r.wrapped(SlotEvent::ACHIEVMENT_DATA_RECIEVED, d); }},
    {M::SCRATCH_ITERATION, kBackground, false,
     [](R& r, const Json& d) { r.toModule(SlotEvent::SCRATCH_CARD_RESULT, ap::scratchCardResult(d)); }},
    {M::ACTIVE_SESSION, kBackground, false, nullptr},
    {M::IPHONE_VALIDATE, false, false, receiptValidated},
    {M::PLAYMARKET_VALIDATE, false, false, receiptValidated},
    {M::OFFER_CANCEL, kBackground, false, nullptr},
    {M::GET_OFFER_DATA, false, false, [](R& r, const Json& d) { r.wrapped(SlotEvent::OFFER_DATA_RECIEVED, d); }},
    {M::AMAZON_VALIDATE, false, false, receiptValidated},
    {M::REGISTER_FOR_PUSHES, false, false, nullptr},
    {M::ADD_VIRTUAL_MONEY, false, false,
     [](R& r, const Json& d) {
         // A missing "virtualType" becomes "" and the service is still called.
         auto type = vp::json::textField(d, "virtualType");
         if (auto s = r.service<ITapJoyMoneyService>("ITapJoyMoneyService"))
             s->virtualPointsAdded(vp::json::intField(d, "points"), type.value_or(""));
     }},
    {M::GET_STARTUP_PARAMS, false, false,
     [](R& r, const Json& d) { r.wrapped(SlotEvent::STARTUP_PARAMS_RECEIVED, d); }},
    {M::START_NEW_SESSION, false, false,
     [](R& r, const Json&) {
         // The tracker gets the event itself; the answer's data is not read here.
         if (auto s = r.service<AnalyticsTracker>("AnalyticsTracker")) s->gameSessionStarted(r.event());
     }},
    {M::QUEST_INFO, kBackground, false,
     [](R& r, const Json& d) {
         // The model is updated first, so a listener of the event finds the new quest in it.
         r.model().parseQuestInfo(d);
         r.toModule(SlotEvent::QUEST_INFO_RESULT, d);
     }},
    {M::IMPORT_ACCOUNT, false, false,
     [](R& r, const Json&) {
         // The answer only serves as the signal to log in again, with the same word that
         // `mergeAccounts` sends as "pmode".
         if (auto s = r.service<FBService>("FBService")) s->relogin("facebook");
     }},
}};

}  // namespace

// Compares the text, not the pointer, and walks the rows in order, so the first match wins. The
// result points into the static table: it stays valid for the whole run and must not be freed. A
// new row needs the array size raised with it; a size above the number of rows would leave
// nameless ones that an empty name matches.
const ServerMethodInfo* ServerMethod::find(std::string_view name) {
    for (const auto& m : kMethods)
        if (m.name == name) return &m;
    return nullptr;
}

// A view of the table itself, not a copy.
std::span<const ServerMethodInfo> ServerMethod::all() { return kMethods; }

// "basic" gives true and "getLeaderBoard" false. An unknown name also gives false and so counts as
// one the player waits for.
bool ServerMethod::isBackground(std::string_view name) {
    const auto* m = find(name);
    return m && m->background;
}

// `ServerDataService::needsPayload` rests on this flag. "risk" and "riskDemo" give true;
// "superbonus" gives false, as does an unknown name.
bool ServerMethod::isGameStep(std::string_view name) {
    const auto* m = find(name);
    return m && m->gameStep;
}

}  // namespace velmar
