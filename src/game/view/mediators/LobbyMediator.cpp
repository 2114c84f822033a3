/*
 * Turns popup, badge and money machine events into calls on the server data service. Most arrive
 * on the module bus, where other lobby mediators forward what their views ask for. Payloads are
 * read leniently: a missing part becomes zero, false or an empty list and the call still goes out.
 * The advert and push services are optional and checked before use.
 */
#include "view/mediators/LobbyMediator.h"

#include "events/PopupEvent.h"
#include "mobile/adverts/IAdvertService.h"
#include "mobile/notifications/IPushesNotificationService.h"
#include "model/ApplicationModel.h"
#include "model/vo/UserVO.h"
#include "modules/base_slot/view/QuestIcon.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Injector.h"
#include "services/ServerDataService.h"
#include "view/components/Lobby.h"
#include "view/mediators/ApplicationMediator.h"

namespace velmar {

namespace {

// Gives 0 when the event carries no JSON, and the callers send that 0 on to the server as the id.
std::uint32_t giftId(const EventData& data) {
    const vp::Json* j = data.json();
    return j ? vp::json::uintField(*j, "id") : 0;
}

}  // namespace

void LobbyMediator::inject(vp::Injector& injector) {
    mainModel = injector.get<ApplicationModel>();
    dataService = injector.get<ServerDataService>();
    advertService = optionalInstance<IAdvertService>(injector);
    pushNotificationService = optionalInstance<IPushesNotificationService>(injector);
}

Lobby& LobbyMediator::lobby() const { return view<Lobby>(); }

void LobbyMediator::onRegister() {
    listen(bus(), SlotEvent::MONEY_MACHINE_COLLECT, this, &LobbyMediator::onMoneyMachineCollect);
    listen(moduleBus(), SlotEvent::LEADERBOARD_DATA_REQUEST, [this](vp::Event&) { dataService->getLeaderBoard(); });
    listen(moduleBus(), SlotEvent::ACHIEVMENT_DATA_REQUEST,
           [this](vp::Event&) { dataService->getAchievmentsList(mainModel->currentUser->uid); });
    listen(moduleBus(), PopupEvent::GIFTS_LIST_REQUEST,
           [this](vp::Event&) { dataService->getGiftsList(mainModel->currentUser->uid); });
    listen(moduleBus(), PopupEvent::SEND_GIFT_REQUEST, [this](vp::Event& e) {
        // Recipients come as a typed string list or as a JSON array. In the array, entries that
        // are not strings are skipped, so ["a", 5, "b"] yields two recipients.
        std::vector<std::string> recipients;
        const EventData& data = static_cast<PopupEvent&>(e).eventData;
        if (const auto* list = data.get<std::vector<std::string>>()) recipients = *list;
        else if (const vp::Json* j = data.json(); j && j->is_array())
            for (const auto& uid : *j)
                if (uid.is_string()) recipients.push_back(uid.get<std::string>());
        dataService->sendGifts(mainModel->currentUser->uid, recipients);
    });
    listen(moduleBus(), PopupEvent::RECIEVE_GIFT_REQUEST, [this](vp::Event& e) {
        const EventData& data = static_cast<PopupEvent&>(e).eventData;
        const vp::Json* j = data.json();
        // Stays false unless the payload is JSON and carries the flag, so a plain collect sends
        // nothing back.
        const bool sendBack = j && vp::json::flagField(*j, "sendBack");
        dataService->collectGift(mainModel->currentUser->uid, giftId(data), sendBack);
    });
    listen(moduleBus(), PopupEvent::REMOVE_PRESENT_REQUEST, [this](vp::Event& e) {
        dataService->removeGift(mainModel->currentUser->uid, giftId(static_cast<PopupEvent&>(e).eventData));
    });
    listen(lobby(), QuestIcon::EVENT_NEED_UPDATE, this, &LobbyMediator::onQuestNeedUpdate);
    // Started after the listeners are attached, so that an event raised during the start already
    // finds its handler.
    lobby().initInstance();
    if (pushNotificationService) pushNotificationService->registerDevice();
}

void LobbyMediator::onRemove() { lobby().destroy(); }

void LobbyMediator::onMoneyMachineCollect(vp::Event& e) {
    // The whole JSON value is the collected amount, not a field inside an object.
    const vp::Json* coins = static_cast<SlotEvent&>(e).eventData.json();
    dataService->getMoneyFromMachine(mainModel->currentUser->uid, vp::json::toUint(coins));
    if (advertService) advertService->postEvent(SlotEvent::MONEY_MACHINE_COLLECT);
}

// The badge asks every second while its countdown reads zero; one request at a
// time keeps a slow server from piling them up in the queue.
void LobbyMediator::onQuestNeedUpdate(vp::Event&) {
    // Zero means nothing has been asked yet. A ticket that is no longer pending lets the next
    // request through, so no answer handler has to reset it.
    if (questTicket_ != 0 && dataService->isPending(questTicket_)) return;
    questTicket_ = dataService->getQuestInfo();
}

}  // namespace velmar
