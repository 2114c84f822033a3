/*
 * Adds the device's concerns to the application mediator: the back key, the idle threshold,
 * adverts, and what happens on pause and resume. The overrides run the base step and then record
 * the new screen in screenType_, which decides what the back key does. While a slot is shown, a
 * timer that renews itself posts advert events. A resume measures the time away, may ask the
 * server whether an update is needed, and lets popups be shown. The device services are optional,
 * so their uses are guarded by null tests.
 */
#include "view/mediators/ApplicationMediatorMobile.h"

#include "mobile/IStore.h"
#include "mobile/adverts/IAdvertService.h"
#include "mobile/notifications/ILocalNotificationsService.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/core/Random.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Stage.h"
#include "platform/io/Json.h"
#include "platform/mvc/Injector.h"
#include "model/ApplicationModel.h"
#include "services/AnalyticsTracker.h"
#include "services/PaymentCredit.h"
#include "services/ServerDataService.h"
#include "view/ApplicationView.h"
#include "services/virtualmoney/ITapJoyMoneyService.h"
#include "framework/managers/PopupManager.h"
#include "view/slots/SlotMovieCache.h"
#include "view/slots/popups/SmallPopup.h"

namespace velmar {

void ApplicationMediatorMobile::inject(vp::Injector& injector) {
    ApplicationMediator::inject(injector);
    store = optionalInstance<IStore>(injector);
    advertService = optionalInstance<IAdvertService>(injector);
    tapJoy = optionalInstance<ITapJoyMoneyService>(injector);
    localNotifications = optionalInstance<ILocalNotificationsService>(injector);
}

void ApplicationMediatorMobile::onRegister() {
    ApplicationMediator::onRegister();
    if (vp::Stage* stage = appView().stage()) {
        // Remembers the stage's own threshold, which is put back whenever a slot or its loading
        // ends.
        defaultIdleThreshold = userIdleThreshold_ = static_cast<int>(stage->userIdleThreshold());
        // The back key is handled only with a store that reports Android; without a store the key
        // keeps its default action.
        if (store && store->isAndroid()) {
            listen(*stage, vp::KeyEvent::KEY_DOWN, this, &ApplicationMediatorMobile::handleKeyDown);
            listen(*stage, vp::KeyEvent::KEY_UP, this, &ApplicationMediatorMobile::handleKeyUp);
        }
        listen(*stage, vp::DisplayEvents::DEACTIVATE, this, &ApplicationMediatorMobile::onPause);
        listen(*stage, vp::DisplayEvents::ACTIVATE, this, &ApplicationMediatorMobile::onResume);
    }
    listen(moduleBus(), SlotEvent::ACCEPT_PAYMENT_FINISH, this, &ApplicationMediatorMobile::catchPaymentFinish);
    if (localNotifications) localNotifications->registration();
    copyResourcesFromBundle();
}

void ApplicationMediatorMobile::copyResourcesFromBundle() {
    // The flag is true only when there is a store and it reports an update.
    SlotMovieCache().copyResourcesFromBundle(store && store->isUpdate());
}

void ApplicationMediatorMobile::loadAssetsForGame() {
    ApplicationMediator::loadAssetsForGame();
    screenType_ = LOADING_SCREEN;
    setIdleThreshold(SLOT_IDLE_THRESHOLD);
}

void ApplicationMediatorMobile::addSlot() {
    ApplicationMediator::addSlot();
    screenType_ = SLOT_SCREEN;
    // A timer already pending is kept, so two chains of adverts never run side by side.
    if (!advertScheduler.pending()) startAdvertTimer();
}

void ApplicationMediatorMobile::openingFailed() {
    ApplicationMediator::openingFailed();
    screenType_ = LOBBY_SCREEN;
    setIdleThreshold(defaultIdleThreshold);
}

void ApplicationMediatorMobile::gameRemovedHandler(vp::Event& e) {
    // Read before the base call, which sets slotShown_ back to false. Read afterwards, it would
    // skip the return to the lobby state below.
    const bool shown = slotShown_;
    // Stops the advert chain before the slot goes, even if no slot turns out to be shown.
    advertScheduler.cancel();
    ApplicationMediator::gameRemovedHandler(e);
    if (!shown) return;
    screenType_ = LOBBY_SCREEN;
    setIdleThreshold(defaultIdleThreshold);
    if (store && store->readyToRate()) showRatePrompt();
    if (tapJoy) tapJoy->updateVirtualBalance();
    if (advertService) advertService->postEvent(SlotEvent::SLOT_GAME_CLOSED);
}

}  // namespace velmar

namespace velmar {

void ApplicationMediatorMobile::showRatePrompt() {
    auto popup = std::make_shared<SmallPopup>();
    popup->initInstance(SmallPopup::RATE_APP_CONTENT, nullptr);
    PopupManager::showPopup(popup);
}

}  // namespace velmar

namespace velmar {

// Before the first slot is loaded screenType_ is empty and the key is left to the system, as it is
// in the lobby and at login.
bool ApplicationMediatorMobile::backKeyConsumed() const {
    return screenType_ && *screenType_ != LOBBY_SCREEN && *screenType_ != LOGIN_SCREEN;
}

// The press is only claimed here, which keeps its default action and later listeners from it; the
// action itself waits for the release in handleKeyUp.
void ApplicationMediatorMobile::handleKeyDown(vp::Event& e) {
    auto& key = static_cast<vp::KeyEvent&>(e);
    if (key.keyCode != BACK_KEY || !backKeyConsumed()) return;
    key.preventDefault();
    key.stopImmediatePropagation();
}

void ApplicationMediatorMobile::handleKeyUp(vp::Event& e) {
    auto& key = static_cast<vp::KeyEvent&>(e);
    if (key.keyCode != BACK_KEY || !backKeyConsumed()) return;
    key.preventDefault();
    key.stopImmediatePropagation();
    backButtonProcessing();
}

// Needs screenType_ to be set, which handleKeyUp ensures through backKeyConsumed.
void ApplicationMediatorMobile::backButtonProcessing() {
    if (*screenType_ == SLOT_SCREEN) {
        // The same event the panel's back button sends; the close itself is done by
        // gameRemovedHandler.
        dispatch(SlotEvent(SlotEvent::SLOT_GAME_CLOSED));
    } else if (*screenType_ == LOADING_SCREEN) {
        // Ends the opening as openingFailed does, but without a popup, since the player asked for
        // it. This also works in the second before addSlot, as the screen still counts as loading
        // then.
        abandonOpening();
        _loadedItemsCount = 0;
        _slotAssetsGroup = _soundAssetsGroup = _bgAssetsGroup = nullptr;
        currentSlot = nullptr;
        appView().removeSlotPreloader();
        screenType_ = LOBBY_SCREEN;
        setIdleThreshold(defaultIdleThreshold);
    }
}

std::int64_t ApplicationMediatorMobile::nowMillis() const { return vp::Scheduler::instance().wallMillis(); }

void ApplicationMediatorMobile::onPause(vp::Event&) {
    // Holds the moment of the pause, which checkBackgroundTimeout turns into the time away.
    showAdvertDate = nowMillis();
    logger_.info("onPause");
    if (analytics) analytics->onPause();
}

void ApplicationMediatorMobile::onResume(vp::Event&) {
    const std::int64_t now = nowMillis();
    logger_.info("onResume");
    if (localNotifications) localNotifications->resetBadge();
    checkBackgroundTimeout(now);
    checkApplicationVersion(now);
    showPopups();
    if (analytics) analytics->onResume();
}

void ApplicationMediatorMobile::checkBackgroundTimeout(std::int64_t now) {
    if (!showAdvertDate) return;
    const std::int64_t away = now - *showAdvertDate;
    // Cleared so that one pause is counted once; a resume without a pause before it returns above.
    showAdvertDate.reset();
    if (!advertService) return;
    // Times are in milliseconds. After 90 seconds away only the resume event is posted; after two
    // hours adverts are first enabled again, which also lifts the block set by catchPaymentFinish,
    // and then the event is posted.
    if (away > 3'600'000) advertService->enableAdvert();
    if (away > 60'000) advertService->postEvent(SlotEvent::APPLICATON_RESUMED);
}

void ApplicationMediatorMobile::checkApplicationVersion(std::int64_t now) {
    // Once an update is known to be needed, every resume shows the popup again without asking the
    // server.
    if (needsUpdate_) {
        updateApplication();
        return;
    }
    bool due = false;
    if (!lastResumeDate) {
        lastResumeDate = now;
        due = true;
    } else {
        // lastResumeDate is set at the first resume and then moved by each answer handled, not by
        // later resumes. Answered at 0:00, a resume at 2:00 does not ask and one at 4:00 does; if
        // no answer comes, the next resume asks again.
        due = now - *lastResumeDate > 3 * 3'600'000LL;
    }
    if (!due) return;
    // Requests that are still unanswered share one listener, so an answer is not handled twice.
    if (!startupParamsListener_.connected())
        startupParamsListener_ =
            listen(moduleBus(), SlotEvent::STARTUP_PARAMS_RECEIVED, this, &ApplicationMediatorMobile::startupDataReceived);
    dataService->getStartupData(store ? store->applicationVersion() : "");
}

void ApplicationMediatorMobile::startupDataReceived(vp::Event& e) {
    lastResumeDate = nowMillis();
    // From here on startup data is ignored until checkApplicationVersion asks again.
    startupParamsListener_.disconnect();
    const vp::Json* data = static_cast<SlotEvent&>(e).eventData.json();
    const vp::Json* result = data ? vp::json::find(*data, "result") : nullptr;
    const vp::Json* need = result ? vp::json::find(*result, "needUpdate") : nullptr;
    // Only a JSON true counts: a missing "result", a number 1 or the text "true" all mean no
    // update.
    if (need && need->is_boolean() && need->get<bool>()) {
        updateApplication();
        needsUpdate_ = true;
    }
}

void ApplicationMediatorMobile::updateApplication() {
    auto popup = std::make_shared<SmallPopup>();
    popup->initInstance(SmallPopup::UPDATE_APP_CONTENT, nullptr);
    PopupManager::showPopup(popup);
}

void ApplicationMediatorMobile::showPopups() { dispatch(SlotEvent(SlotEvent::SHOW_POPUPS_TO_USER)); }

void ApplicationMediatorMobile::catchPaymentFinish(vp::Event& e) {
    if (advertService) advertService->disableAdvert();
    // A purchase of an earlier run that the server credited at its re-check: no shop
    // asked for it, so the balance shown and the "buy coins" message come from here.
    const auto credit = PaymentCredit::of(static_cast<SlotEvent&>(e).eventData);
    // A credit with an order, or without coins, ends here with adverts disabled and the balance
    // untouched.
    if (credit.order != 0 || credit.coins == 0 || !model) return;
    model->addCredits(credit.coins);
    // Fired after the coins are added, so that listeners read the new balance.
    model->fireUpdateEvent();
    SmallPopup::showCoinsBought(credit.coins);
}

double ApplicationMediatorMobile::advertTimeOut() { return 180.0 + vp::Random::instance().next() / 180.0; }

void ApplicationMediatorMobile::startAdvertTimer() {
    advertScheduler = tasks().callLater(advertTimeOut(), [this] { showAdvert(); });
}

void ApplicationMediatorMobile::showAdvert() {
    if (advertService) advertService->postEvent(SlotEvent::SLOT_GAME_ADVERT);
    // Renews itself with a newly drawn delay, even without an advert service, until
    // gameRemovedHandler cancels it.
    startAdvertTimer();
}

void ApplicationMediatorMobile::setIdleThreshold(int seconds) {
    // The value is kept even when there is no view or stage to give it to.
    userIdleThreshold_ = seconds;
    if (auto v = viewPtr())
        if (vp::Stage* stage = v->stage()) stage->setUserIdleThreshold(seconds);
}

}  // namespace velmar
