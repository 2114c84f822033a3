/*
 * Keeps the top panel in step with the user's data and decides which popups appear over the lobby
 * and games. Model events refresh the panel, and a full refresh also sends the balance to the
 * module bus. Closing a game shows a coin offer and, if the server has none, a follow-up popup.
 * Model updates and explicit popup requests share popupDate, which spaces out the launch sequence,
 * while launchPopupSequenceStep tracks the position within it.
 */
#include "view/mediators/TopPanelMediator.h"

#include "events/ModelEvent.h"
#include "mobile/adverts/IAdvertService.h"
#include "model/ApplicationModel.h"
#include "model/vo/NotificationVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/mvc/Injector.h"
#include "services/PopupQueryService.h"
#include "services/ServerDataService.h"
#include "utils/TimeSource.h"
#include "view/components/LobbyPopups.h"
#include "view/components/TopPanel.h"
#include "view/slots/popups/ShortBuyCoinsPopup.h"
#include "view/mediators/ApplicationMediator.h"

namespace velmar {

void TopPanelMediator::inject(vp::Injector& injector) {
    mainModel = injector.get<ApplicationModel>();
    dataService = injector.get<ServerDataService>();
    advertService = optionalInstance<IAdvertService>(injector);
    popupQuery = injector.get<PopupQueryService>();
    shortCoinOffer = optionalInstance<ShortCoinOffer>(injector);
}

TopPanel& TopPanelMediator::panel() const { return view<TopPanel>(); }

void TopPanelMediator::onRegister() {
    listen(panel(), SlotEvent::EXCHANGE_DATA_REQUEST, [this](vp::Event&) {
        LobbyPopups::showCoinShop();
        dataService->getMoneyRate();
    });
    listen(panel(), SlotEvent::SLOT_GAME_CLOSED, this, &TopPanelMediator::onGameClosedByPanel);
    // The close button stays off from SPIN until SPIN_COMPLETED, so a running spin is not cut
    // short from the panel.
    listen(moduleBus(), SlotEvent::SPIN, [this](vp::Event&) { panel().setCloseEnabled(false); });
    listen(moduleBus(), SlotEvent::SPIN_COMPLETED, [this](vp::Event&) { panel().setCloseEnabled(true); });
    listen(bus(), SlotEvent::SLOT_GAME_CLOSED, [this](vp::Event&) { panel().setCloseEnabled(false); });
    listen(bus(), SlotEvent::SLOT_GAME_SELECTED, [this](vp::Event&) {
        panel().setCloseEnabled(true);
        if (advertService) advertService->postEvent(SlotEvent::SLOT_GAME_SELECTED);
    });
    listen(bus(), ModelEvent::MODEL_IS_READY, [this](vp::Event&) { updateAll(); });
    listen(bus(), ModelEvent::MODEL_CREDITS_CHANGED, [this](vp::Event&) { updateAll(); });
    listen(bus(), ModelEvent::MODEL_KEYS_CHANGED, [this](vp::Event&) { panel().updateKeys(*mainModel->currentUser); });
    listen(bus(), ModelEvent::MODEL_RATING_CHANGED, [this](vp::Event&) { panel().updateRating(*mainModel->currentUser); });
    listen(bus(), ModelEvent::MODEL_UPDATED, this, &TopPanelMediator::onModelUpdated);
    listen(bus(), SlotEvent::SHOW_POPUPS_TO_USER, [this](vp::Event&) { showPopupsToUser(); });
    panel().initInstance();
    // Reads currentUser at once, so the model must already hold a user when this mediator
    // registers.
    updateAll();
}

void TopPanelMediator::onRemove() {
    // Both listeners wait for server answers that may still be outstanding when the panel goes, so
    // they are cut before it is destroyed.
    offerOnce_.disconnect();
    startupAnswer_.disconnect();
    panel().destroy();
}

void TopPanelMediator::sendBalance() {
    // The balance travels as a bare JSON number, not as a field of an object.
    dispatchToModules(SlotEvent(SlotEvent::SLOT_BALANCE_UPDATED, EventData(vp::Json(mainModel->currentUser->credits))));
}

void TopPanelMediator::updateAll() {
    panel().update(*mainModel->currentUser);
    sendBalance();
}

void TopPanelMediator::onGameClosedByPanel(vp::Event& e) {
    dispatch(e);
    panel().setCloseEnabled(false);
    updateAll();
    // Attached before the request is made, so that even an immediate answer is heard.
    offerOnce_ = moduleBus().addEventListener(SlotEvent::SPECIAL_OFFER_DATA_RESULT, this, &TopPanelMediator::onSpecialOfferAfterClose);
    auto offer = LobbyPopups::makeShortCoinOffer(shortCoinOffer.get());
    LobbyPopups::show(offer);
    LobbyPopups::awaitOffers(offer, dataService->getSpecialOffer(ShortBuyCoinsPopup::SPECIAL_EVENT_CLOSE_SLOT, std::nullopt));
}

void TopPanelMediator::onSpecialOfferAfterClose(vp::Event& e) {
    // One answer per close counts. Other offers report through the same event type, and without
    // this a later one could open a follow-up popup again.
    offerOnce_.disconnect();
    if (mainModel->isDemoUser) return;
    const vp::Json* data = static_cast<SlotEvent&>(e).eventData.json();
    const vp::Json* result = data ? vp::json::find(*data, "result") : nullptr;
    // A missing result, an empty array and whatever isEmptyData accepts all count as no offer.
    // With a real offer the coin popup stands alone.
    const bool empty = !result || (result->is_array() && result->empty()) || vp::json::isEmptyData(result);
    if (!empty) return;
    // The follow-ups take turns: at 0 the achievements open and the value becomes 1, and at 1 the
    // gift popup opens and it returns to 0.
    if (gameClosedHandler_noSpecial_lastPopup == 0) {
        LobbyPopups::showAchievements();
        dataService->getAchievmentsList(mainModel->currentUser->uid);
        gameClosedHandler_noSpecial_lastPopup = 1;
    } else {
        LobbyPopups::showSendGift();
        gameClosedHandler_noSpecial_lastPopup = 0;
    }
}

void TopPanelMediator::onModelUpdated(vp::Event&) {
    UserVO& user = *mainModel->currentUser;
    if (user.needScratchCard) {
        // Cleared before queueing, so the next model update does not queue the same card again.
        user.needScratchCard = false;
        queueScratchCard();
    } else if (!popupDate) {
        // Reached only while no launch sequence has run yet. With a scratch card due, this waits
        // for the card's callback instead.
        showPopupsToUser();
    }
    for (const auto& notice : user.notificationsArray) {
        if (!notice) continue;
        const std::string type = notice->notificationType.value_or("");
        if (type == "money") {
            LobbyPopups::queueChipsSale(*popupQuery);
        } else if (type == "info") {
            auto info = LobbyPopups::queueInfoMessage(popupQuery, notice->imagePath.value_or(""));
            loadingNotices_.push_back(info);
            // loadingNotices_ keeps the notice alive until its "complete" event. The listener
            // holds it weakly, because a listener stored on the object that also owned it would
            // form a cycle.
            std::weak_ptr<vp::DisplayObject> weak = info;
            listen(*info, "complete", [this, weak](vp::Event&) { std::erase(loadingNotices_, weak.lock()); });
        }
    }
    // Emptied once handled, or every later model update would queue the same notices again.
    user.notificationsArray.clear();
    if (user.hasGiftRecievedAchievment > 0) dataService->getAchievmentById(user.hasGiftRecievedAchievment);
    if (user.hasGiftSendAchievment > 0) dataService->getAchievmentById(user.hasGiftSendAchievment);
    if (user.hasLikeAchievment != 0) {
        dataService->getAchievmentById(user.hasLikeAchievment);
        // Reset after the request, so the next update does not fetch it again.
        user.hasLikeAchievment = 0;
    }
}

void TopPanelMediator::queueScratchCard() {
    // The callback runs later and either queues the next card or, after the last one, moves on to
    // the launch popups. It captures this, hence the guard.
    LobbyPopups::queueScratchCard(*popupQuery, owner_.guard([this](bool hasAnotherCard) {
        if (hasAnotherCard) queueScratchCard();
        else showPopupsToUser();
    }));
}

void TopPanelMediator::showPopupsToUser() {
    const std::int64_t now = nowMillis();
    // The first call runs the sequence at once and records the time; later calls have to wait out
    // the interval.
    if (!popupDate) {
        popupDate = now;
        launchPopupSequenceStep = 0;
        processLaunchPopupSequence();
        return;
    }
    // Integer division drops part hours: 7,199,999 ms counts as 1 hour, and 7,200,000 ms as 2.
    if ((now - *popupDate) / 3600000 >= LAUNCH_INTERVAL_HOURS) {
        launchPopupSequenceStep = 0;
        processLaunchPopupSequence();
        popupDate = now;
    }
}

// Step 0, the start-up coin offer, belongs to the web build; the device build's
// sequence shows nothing and only keeps the time of its run. No later step shows
// anything: the offer's close ends the sequence.
void TopPanelMediator::processLaunchPopupSequence() {
    // The step advances before the offer shows, so the call made on its close sees 1 and does
    // nothing more.
    const int step = launchPopupSequenceStep++;
    if (step == 0 && shortCoinOffer && shortCoinOffer->atStartup) showStartupOffer();
}

// The request goes at once and the popup shows 0.1 s later. An answer quicker than
// that would find no mediator to fill the popup and leave it hidden over the game,
// so it is kept and handed to the popup as it shows.
void TopPanelMediator::showStartupOffer() {
    auto offer = LobbyPopups::makeShortCoinOffer(shortCoinOffer.get());
    // An answer left over from an earlier offer must not fill this one.
    earlyStartupAnswer_.reset();
    startupAnswer_ = moduleBus().addEventListener(SlotEvent::SPECIAL_OFFER_DATA_RESULT, [this](vp::Event& e) {
        startupAnswer_.disconnect();
        // The event is only lent for the length of this handler, so a copy is kept for the delayed
        // popup.
        earlyStartupAnswer_ = e.clone();
    });
    LobbyPopups::awaitOffers(offer, dataService->getSpecialOffer(ShortBuyCoinsPopup::SPECIAL_EVENT_STARTUP, std::nullopt));
    // Capturing the offer keeps the popup alive through the delay.
    tasks().callLater(STARTUP_OFFER_DELAY, [this, offer] {
        startupAnswer_.disconnect();
        startupClose_ = listen(*offer, "close", [this](vp::Event&) {
            // Disconnecting first lets one close advance the sequence only once.
            startupClose_.disconnect();
            processLaunchPopupSequence();
        });
        LobbyPopups::show(offer);
        // Comes after show, when the popup can receive the answer. If none has arrived yet, the
        // pointer is null and nothing is replayed.
        if (auto early = std::move(earlyStartupAnswer_)) offer->dispatchEvent(*early);
    });
}

}  // namespace velmar
