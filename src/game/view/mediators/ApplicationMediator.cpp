/*
 * Takes the application from the player's identity to the lobby, and from there into a slot and
 * back. The stage-ready event asks for the player, the profile event sends the start-up requests,
 * and the model-ready event builds the view. A selected slot is loaded as three movies whose
 * arrivals are counted; the third schedules addSlot, which publishes them to the model and shows
 * the game module. currentSlot, the counter, the three movie groups and loader_ together describe
 * the opening in progress and have to be reset together.
 */
#include "view/mediators/ApplicationMediator.h"

#include "platform/core/Memory.h"

#include "events/ModelEvent.h"
#include "events/SocialDataEvent.h"
#include "events/SystemEvent.h"
#include "events/ViewEvent.h"
#include "framework/display/image/LocalImageCache.h"
#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/SlotVO.h"
#include "model/vo/SocialDataVO.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/slotgames/SlotGame.h"
#include "platform/display/DisplayEvents.h"
#include "utils/GameSettings.h"
#include "platform/mvc/Injector.h"
#include "services/AnalyticsTracker.h"
#include "services/FBService.h"
#include "services/ServerDataService.h"
#include "services/virtualmoney/ITrialPayDealSpotService.h"
#include "utils/Environment.h"
#include "utils/SoundFactory.h"
#include "view/ApplicationView.h"
#include "view/components/LobbyPopups.h"
#include "view/slots/SlotMovieLoader.h"
#include "view/slots/popups/SmallPopup.h"

namespace velmar {

ApplicationMediator::ApplicationMediator() = default;
ApplicationMediator::~ApplicationMediator() = default;

void ApplicationMediator::inject(vp::Injector& injector) {
    model = injector.get<ApplicationModel>();
    dataService = injector.get<ServerDataService>();
    fbService = injector.get<FBService>();
    // The device services below are bound by the builds that have them; without a
    // binding their calls are left out.
    analytics = optionalInstance<AnalyticsTracker>(injector);
    trialPayDealSpot = optionalInstance<ITrialPayDealSpotService>(injector);
    localImageCache = optionalInstance<LocalImageCache>(injector);
    // Held weakly and locked again in addSlot as the slot module's parent; the injector must be
    // owned by a shared_ptr for this line to work.
    injector_ = injector.shared_from_this();
}

ApplicationView& ApplicationMediator::appView() const { return view<ApplicationView>(); }

void ApplicationMediator::onRegister() {
    listen(appView(), ViewEvent::STAGE_INFO_IS_READY, this, &ApplicationMediator::stageInfoReadyHandler);
    listen(bus(), SocialDataEvent::APP_USER_PROFILE_READY, this, &ApplicationMediator::appUserProfileReady);
    listen(bus(), ModelEvent::MODEL_IS_READY, this, &ApplicationMediator::model_dataReadyHandler);
    listen(bus(), vp::DisplayEvents::RESIZE, this, &ApplicationMediator::stage_resizeHandler);
    listen(bus(), SlotEvent::SLOT_GAME_SELECTED, this, &ApplicationMediator::gameSelectedHandler);
    listen(bus(), SlotEvent::SLOT_GAME_CLOSED, this, &ApplicationMediator::gameRemovedHandler);
    // Without a binding this sets the shared instance to null.
    LocalImageCache::instance = localImageCache;
}

// The loader's callbacks and the delayed calls use this mediator, so an opening must not outlive
// its registration.
void ApplicationMediator::onRemove() { abandonOpening(); }

void ApplicationMediator::stageInfoReadyHandler(vp::Event&) { askForThePlayer(); }

// Either way the start goes on when APP_USER_PROFILE_READY reaches appUserProfileReady.
void ApplicationMediator::askForThePlayer() {
    if (fbService->checkLoggedInFacebook()) {
        fbService->getCurrentUserData(model->token);
    } else {
        // Never on the device build, whose switch always answers yes.
        loginPopup_ = LobbyPopups::showLoginPopup();
    }
}

void ApplicationMediator::startAgain() {
    // The close sends its close twice (its command and its popup's mediator): one start follows.
    if (startAgainCall_.pending()) return;
    startAgainCall_ = tasks().callLater(0, [this] {
        logger_.info("the start failed; starting again");
        // No "userInfo" answer lifts the close's lock here: the start does.
        dispatch(SystemEvent(SystemEvent::UNLOCK_APP));
        // A login dialog left waiting for the failed request gives way to one that asks again.
        if (auto stale = loginPopup_.lock()) PopupManager::closePopup(stale);
        // Comes after the old dialog is closed, because a new dialog overwrites loginPopup_ and
        // the old one could no longer be found.
        askForThePlayer();
    });
}

void ApplicationMediator::appUserProfileReady(vp::Event& e) {
    auto profile = static_cast<SocialDataEvent&>(e).eventData.record<SocialDataVO>();
    model->currentUser->initFromSocialData(profile);
    // The user data is requested with or without a profile; the requests after it do not depend on
    // one.
    if (profile) dataService->getUserInitData(*profile);
    else dataService->getUserInitData();
    dataService->getSlotGames();
    dataService->getFriendsData();
    dataService->getQuestInfo();
    if (analytics) analytics->init();
}

void ApplicationMediator::model_dataReadyHandler(vp::Event&) {
    appView().initInstance();
    if (analytics) analytics->logEvent("startup");
    if (trialPayDealSpot && trialPayDealSpot->isSupported()) trialPayDealSpot->showOffers();
}

void ApplicationMediator::stage_resizeHandler(vp::Event& e) {
    // The application's own view takes the new size before the event is passed on to the modules.
    appView().resizeToStage();
    dispatchToModules(e);
}

void ApplicationMediator::gameSelectedHandler(vp::Event& e) {
    auto slot = static_cast<SlotEvent&>(e).eventData.record<SlotVO>();
    // Leaves before anything is touched, so an opening already in progress goes on.
    if (!slot) {
        logger_.error("a slot selection without a slot");
        return;
    }
    currentSlot = slot;
    loadAssetsForGame();
}

void ApplicationMediator::loadAssetsForGame() {
    // Comes first so that movies of an earlier selection cannot be counted for this one. With two
    // of the old three already in, the counter goes back to 0 and the new slot needs three of its
    // own.
    abandonOpening();
    _loadedItemsCount = 0;
    _slotAssetsGroup = _soundAssetsGroup = _bgAssetsGroup = nullptr;
    // The last slot's movies go before this one's are read, so that the two slots'
    // pictures are never decoded at once; no screen shows them meanwhile.
    model->setSlotAssetsGroup(nullptr);
    model->bgAssetsGroup = model->soundAssetsGroup = nullptr;
    appView().showSlotPreloader();
    const std::string base = std::string(Environment::PROTOCOL) + "//" + GameSettings::current().assetHost + "/";
    // The callbacks are complete before the first load is asked for, so a report made from within
    // load() is handled as well.
    SlotMovieLoader::Callbacks callbacks;
    callbacks.movieIn = [this](SlotMovieKind kind, SlotMovieRoot root) { movieIn(kind, std::move(root)); };
    callbacks.progress = [this](int percent) { appView().downloadProgress(percent); };
    callbacks.failed = [this](SlotMovieKind kind, const std::string& reason) { movieFailed(kind, reason); };
    loader_ = std::make_unique<SlotMovieLoader>(SlotMovieCache(), base, std::move(callbacks));
    loader_->load(SlotMovieKind::Assets, currentSlot->assetsURL.value_or(""));
    loader_->load(SlotMovieKind::Sounds, currentSlot->soundsURL.value_or(""));
    loader_->load(SlotMovieKind::Background, currentSlot->bgURL.value_or(""));
}

// Called by the loader for a movie that has come in. The counter does not look at the kind, so it
// relies on each of the three being reported once.
void ApplicationMediator::movieIn(SlotMovieKind kind, SlotMovieRoot root) {
    switch (kind) {
    case SlotMovieKind::Assets: _slotAssetsGroup = std::move(root); break;
    case SlotMovieKind::Sounds: _soundAssetsGroup = std::move(root); break;
    case SlotMovieKind::Background: _bgAssetsGroup = std::move(root); break;
    }
    ++_loadedItemsCount;
    checkLoadedItemsCount();
}

void ApplicationMediator::movieFailed(SlotMovieKind, const std::string& reason) {
    // The first failure speaks for the whole opening; further ones before the delayed call runs
    // are dropped, so the player sees one popup. A failed movie does not raise the counter, which
    // then stays below 3.
    if (failCall_.pending()) return;
    logger_.error("the slot {} cannot open: {}", currentSlot ? currentSlot->slotName.value_or("") : "", reason);
    // The loader is still reporting: it is let go once that call has returned.
    failCall_ = tasks().callLater(0, [this] { openingFailed(); });
}

void ApplicationMediator::openingFailed() {
    // Destroys the loader, which is why movieFailed gets here through a delayed call.
    abandonOpening();
    _loadedItemsCount = 0;
    _slotAssetsGroup = _soundAssetsGroup = _bgAssetsGroup = nullptr;
    currentSlot = nullptr;
    appView().removeSlotPreloader();
    auto popup = std::make_shared<SmallPopup>();
    popup->initInstance(SmallPopup::FAILED_TO_CONNECT_CONTENT, nullptr);
    PopupManager::showPopup(popup);
}

// The slot is added one second after the third movie. The handle is kept so that abandonOpening
// can still stop it within that second.
void ApplicationMediator::checkLoadedItemsCount() {
    if (_loadedItemsCount != 3) return;
    addSlotCall_ = tasks().callLater(1.0, [this] { addSlot(); });
}

void ApplicationMediator::addSlot() {
    loader_.reset();
    // The module is built after the movies and the slot are in the model, so it can find them
    // there from its constructor on.
    publishSlotMovies();
    model->currentSlot = currentSlot;
    auto module = std::make_shared<SlotGame>(currentSlot->slotName.value_or(""));
    module->setParentInjector(injector_.lock());
    appView().removeSlotPreloader();
    appView().addModule(module);
    // Tells gameRemovedHandler that there is a module to take down.
    slotShown_ = true;
    // gameRemovedHandler ends this event under the same name and with the same two values.
    if (analytics)
        analytics->logEvent("openSlot", vp::Json{{"name", currentSlot->slotName.value_or("")}, {"lines", currentSlot->maxLinesCount}},
                        true);
}

void ApplicationMediator::gameRemovedHandler(vp::Event&) {
    // Before the lobby no slot is open and no player to refresh: only a failed start
    // closes here, and the player goes on with a new start, not with a screen without input.
    if (!appView().inited()) return startAgain();
    // A close can arrive with no module on screen. Then the teardown is skipped, but the user
    // request and the credits event below still go out.
    const bool shown = slotShown_;
    if (shown) {
        // Drops this mediator's hold on the movies. The model's own references stay until
        // loadAssetsForGame clears them for the next slot.
        _slotAssetsGroup = _soundAssetsGroup = _bgAssetsGroup = nullptr;
        stopAllSounds();
        appView().removeTopModule();
        vp::memory::releaseFreed();  // the slot's screen leaves pages all through the heap
        slotShown_ = false;
    }
    if (model->currentSlot) {
        // Must come before the model's slot is cleared, since the event reads its name and line
        // count.
        if (analytics)
            analytics->endTimedEvent("openSlot", vp::Json{{"name", model->currentSlot->slotName.value_or("")},
                                                      {"lines", model->currentSlot->maxLinesCount}});
        model->currentSlot = nullptr;
    }
    dataService->getUserInfo(model->currentUser->uid);
    // Sends the modules the balance the model holds now, whatever the request above brings later.
    SlotEvent credits(SlotEvent::UPDATE_CREDITS_INFO, EventData(vp::Json(model->currentUser->credits)));
    dispatchToModules(credits);
}

// A group that is missing is published as null, and the sound library is then registered with null
// as well.
void ApplicationMediator::publishSlotMovies() {
    model->setSlotAssetsGroup(_slotAssetsGroup ? _slotAssetsGroup->root() : nullptr);
    model->soundAssetsGroup = _soundAssetsGroup ? _soundAssetsGroup->root() : nullptr;
    SoundFactory::registerLibrary(model->soundAssetsGroup);
    model->bgAssetsGroup = _bgAssetsGroup ? _bgAssetsGroup->root() : nullptr;
}

void ApplicationMediator::stopAllSounds() { SoundFactory::stopAllSounds(); }

// Leaves the counter, the movie groups and currentSlot as they are: callers that end an opening
// for good reset those themselves. It destroys the loader, so it must not be called from within
// one of the loader's callbacks.
void ApplicationMediator::abandonOpening() {
    // During the one-second wait all three movies are in; without this, choosing another slot then
    // would run addSlot with the new currentSlot and emptied groups.
    addSlotCall_.cancel();
    failCall_.cancel();
    loader_.reset();
}

}  // namespace velmar
