#include "controller/ProcessServerResponseCommand.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "controller/ServerAnswerPayloads.h"
#include "events/PopupEvent.h"
#include "events/ServerEvent.h"
#include "events/SystemEvent.h"
#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"
#include "services/AnalyticsTracker.h"
#include "services/FBService.h"
#include "services/InAppPurchaseService.h"
#include "services/ServerDataService.h"
#include "services/virtualmoney/ITapJoyMoneyService.h"
#include "view/slots/popups/SmallPopup.h"
#include "view/slots/popups/SpecialOfferPopup.h"

namespace velmar {

namespace ap = answer_payloads;

namespace {

const vp::Logger& logger() {
    static vp::Logger l("ProcessServerResponseCommand");
    return l;
}

// A service of the answer's route, or nullptr (logged) when this build binds none.
template <class T>
std::shared_ptr<T> service(const std::shared_ptr<vp::Injector>& in, const char* name) {
    if (in && in->hasMapping<T>()) return in->get<T>();
    logger().error("no {} bound: answer dropped", name);
    return nullptr;
}

}  // namespace

void ProcessServerResponseCommand::inject(vp::Injector& in) {
    injector_ = in.shared_from_this();
    model = in.get<ApplicationModel>();
    dataService = in.get<ServerDataService>();
    contextBus_ = in.get<vp::ContextBus>();
    moduleBus_ = in.get<vp::ModuleBus>();
}

void ProcessServerResponseCommand::execute() {
    auto& e = event<ServerEvent>();
    contextBus_->dispatchEvent(SystemEvent(SystemEvent::UNLOCK_APP));

    const vp::Json* json = e.serverData.json();
    logger().debug("{}", json ? vp::json::write(*json) : e.serverData.toString());
    // An empty game step never gets here: the client reports it as a failure.
    if (!json || vp::json::isEmptyData(json)) return;
    const vp::Json data = *json;  // handlers may replace the event's payload meanwhile

    specialOfferDelay_ = SPECIAL_OFFER_DELAY;
    route(e, data);

    auto guarded = [&](const char* step, const std::function<void()>& fn) {
        try {
            fn();
        } catch (const std::exception& ex) {
            logger().debug("{} skipped: {}", step, ex.what());
        }
    };
    guarded("special offer", [&] { specialOfferStep(data); });
    guarded("custom message", [&] { customMessageStep(data); });
    guarded("quest progress", [&] { questProgressStep(e.serverMethod, data); });
}

void ProcessServerResponseCommand::sendModule(const char* type, EventData payload) {
    moduleBus_->dispatchEvent(SlotEvent(type, std::move(payload)));
}

void ProcessServerResponseCommand::requestUserInfo() {
    dataService->getUserInfo(model->currentUser ? model->currentUser->uid : Text{});
}

void ProcessServerResponseCommand::route(ServerEvent& e, const vp::Json& data) {
    const std::string& m = e.serverMethod;
    auto injector = injector_.lock();
    auto wrapped = [&](const char* type) { sendModule(type, ap::wrapResult(data)); };

    if (m == "userStartup") model->parseUserData(data);
    else if (m == "userStartupDemo") model->parseDemoUserData(data);
    else if (m == "slotMenu") model->parseSlotsData(data);
    else if (m == "basic" || m == "basicDemo") sendModule(SlotEvent::SPIN_RESULT, ap::spinResult(data));
    else if (m == "risk" || m == "riskDemo") sendModule(SlotEvent::DOUBLE_GAME_RESULT, ap::doubleGameResult(data));
    else if (m == "bonus" || m == "bonusDemo") sendModule(SlotEvent::BONUS_GAME_RESULT, ap::bonusGameResult(data));
    else if (m == "userInfo") model->updateUserData(data);
    else if (m == "getBouns") {
        const vp::Json* money = vp::json::find(data, "moneyCount");
        sendModule(SlotEvent::UPDATE_CREDITS_INFO, money ? EventData(*money) : EventData());
        requestUserInfo();
        specialOfferDelay_ = BONUS_SPECIAL_OFFER_DELAY;
    } else if (m == "getLeaderBoard") wrapped(SlotEvent::LEADERBOARD_DATA_RESULT);
    else if (m == "getOfferForUser") wrapped(SlotEvent::OFFER_DATA_RECIEVED);
    else if (m == "getStartSettings") wrapped(SlotEvent::STARTUP_PARAMS_RECEIVED);
    else if (m == "getExchangeRate" || m == "getPlatformPurchases") {
        const char* type = m == "getExchangeRate" ? SlotEvent::EXCHANGE_DATA_RESULT : SlotEvent::PLATFORM_PURCHASES_RESULT;
        auto purchases = service<InAppPurchaseService>(injector, "InAppPurchaseService");
        if (purchases && purchases->isSupported()) {
            SlotEvent undispatched(type, ap::wrapResult(data));
            if (m == "getExchangeRate") purchases->processServerInApps(undispatched);
            else purchases->platformPurchases(undispatched);
        } else {
            wrapped(type);
        }
    } else if (m == "exchangeSpecialOffer") wrapped(SlotEvent::EXCHANGE_SPECIAL_OFFER_RESULT);
    else if (m == "getSpecialOffer") wrapped(SlotEvent::SPECIAL_OFFER_DATA_RESULT);
    else if (m == "acceptPayment") {
        wrapped(SlotEvent::ACCEPT_PAYMENT_FINISH);
        requestUserInfo();
    } else if (m == "buyCoins") {
        wrapped(SlotEvent::EXCHANGE_BUY_RESULT);
        requestUserInfo();
    } else if (m == "friendsInfo") model->updateFriendsData(data);
    else if (m == "iphoneValidateReceiptFix" || m == "googleValidateReceipt" || m == "amazonValidateReceipt") {
        if (auto s = service<InAppPurchaseService>(injector, "InAppPurchaseService")) s->transactionValidated(e);
    } else if (m == "startSession") {
        if (auto s = service<AnalyticsTracker>(injector, "AnalyticsTracker")) s->gameSessionStarted(e);
    } else if (m == "appVirtualMoney") {
        auto type = vp::json::textField(data, "virtualType");
        if (auto s = service<ITapJoyMoneyService>(injector, "ITapJoyMoneyService"))
            s->virtualPointsAdded(vp::json::intField(data, "points"), type.value_or(""));
    } else if (m == "achievmentsList") wrapped(SlotEvent::ACHIEVMENT_DATA_RESULT);
    else if (m == "giftsList") wrapped(PopupEvent::GIFTS_LIST_RESPONSE);
    else if (m == "getUsersForGifts") wrapped(PopupEvent::USERS_LIST_RESPONSE);
    else if (m == "getAchievmentById") wrapped(SlotEvent::ACHIEVMENT_DATA_RECIEVED);
    else if (m == "collectGift" || m == "removeGift") requestUserInfo();
    else if (m == "getScratchResult") sendModule(SlotEvent::SCRATCH_CARD_RESULT, ap::scratchCardResult(data));
    else if (m == "questInfo") {
        model->parseQuestInfo(data);
        sendModule(SlotEvent::QUEST_INFO_RESULT, data);
    } else if (m == "import") injector->get<FBService>()->relogin("facebook");
}

void ProcessServerResponseCommand::specialOfferStep(const vp::Json& data) {
    if (!data.is_object()) throw std::runtime_error("not an object");
    if (!vp::json::flagField(data, "hasSpecial")) return;
    std::weak_ptr<ServerDataService> service = dataService;
    // Never cancelled: the offer opens even when this answer's screen is gone.
    vp::Scheduler::instance().callLater(specialOfferDelay_, [service] {
        PopupManager::showPopup(std::make_shared<SpecialOfferPopup>());
        if (auto s = service.lock()) s->getOfferForUser();
    });
}

void ProcessServerResponseCommand::customMessageStep(const vp::Json& data) {
    if (!data.is_object()) throw std::runtime_error("not an object");
    const vp::Json* message = vp::json::find(data, "customMessage");
    if (!message || !message->is_string() || message->get_ref<const std::string&>().empty()) return;
    auto popup = std::make_shared<SmallPopup>();
    popup->initInstance(SmallPopup::CUSTOM_MESSAGE_CONTENT, vp::Json{{"message", *message}});
    PopupManager::showPopup(popup);
}

void ProcessServerResponseCommand::questProgressStep(const std::string& method, const vp::Json& data) {
    if (!data.is_object()) throw std::runtime_error("not an object");
    if (method == "questInfo") return;
    const vp::Json* p = vp::json::find(data, "questProgress");
    if (!p || !p->is_number()) return;
    double v = p->get<double>();
    if (!std::isfinite(v) || v != std::trunc(v) || v <= 0 || v > std::numeric_limits<std::int32_t>::max()) return;
    model->updateQuestProgress(static_cast<std::int32_t>(v));
}

}  // namespace velmar
