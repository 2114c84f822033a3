#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/mvc/Injector.h"
#include "platform/mvc/Mediator.h"
#include "view/slots/SlotMovie.h"

namespace vp {
class Event;
}  // namespace vp

namespace velmar {

// The instance bound to T, or none when the build binds nothing to it.
template <class T>
std::shared_ptr<T> optionalInstance(vp::Injector& injector) {
    return injector.hasMapping<T>() ? injector.get<T>() : nullptr;
}

class ApplicationView;
class ApplicationModel;
class ServerDataService;
class FBService;
class AnalyticsTracker;
class ITrialPayDealSpotService;
class LocalImageCache;
class SlotVO;
class SlotMovieLoader;
class SlotGame;

// The mediator of the application view: the start flow (identity, the start-up
// requests, building the screen), stage resizes, and opening and closing a slot.
class ApplicationMediator : public vp::Mediator {
public:
    ApplicationMediator();
    ~ApplicationMediator() override;

    void inject(vp::Injector& injector);
    void onRegister() override;
    void onRemove() override;

    // For the back key and tests.
    const std::shared_ptr<SlotVO>& slotBeingOpened() const { return currentSlot; }
    unsigned loadedItemsCount() const { return _loadedItemsCount; }
    bool slotShown() const { return slotShown_; }

protected:
    ApplicationView& appView() const;

    void stageInfoReadyHandler(vp::Event& e);
    // Who plays: the bound social service's player, else the login dialog.
    void askForThePlayer();
    // "no connection" closed before the lobby was built: the start begins again.
    void startAgain();
    void appUserProfileReady(vp::Event& e);
    void model_dataReadyHandler(vp::Event& e);
    void stage_resizeHandler(vp::Event& e);
    virtual void gameSelectedHandler(vp::Event& e);
    virtual void gameRemovedHandler(vp::Event& e);

    // Starts the three loads of `currentSlot`, each from the device's movie cache or
    // from the asset host.
    virtual void loadAssetsForGame();
    void movieIn(SlotMovieKind kind, SlotMovieRoot root);
    // A movie of the opening cannot come in: the opening ends in the next turn.
    void movieFailed(SlotMovieKind kind, const std::string& reason);
    // Ends a failed opening: its loads stop, the preloader goes, the lobby is usable
    // again and the player is told that the slot could not be loaded.
    virtual void openingFailed();
    void checkLoadedItemsCount();
    virtual void addSlot();
    // Stores the three movies in the model (the sounds movie becomes the sound library).
    void publishSlotMovies();
    void stopAllSounds();
    // Drops the opening in progress: its loads and its pending add step end into nothing.
    void abandonOpening();

    std::shared_ptr<ApplicationModel> model;
    std::shared_ptr<ServerDataService> dataService;
    std::shared_ptr<FBService> fbService;
    std::shared_ptr<AnalyticsTracker> analytics;
    std::shared_ptr<ITrialPayDealSpotService> trialPayDealSpot;
    std::shared_ptr<LocalImageCache> localImageCache;
    std::weak_ptr<vp::Injector> injector_;

    std::shared_ptr<SlotVO> currentSlot;
    unsigned _loadedItemsCount = 0;
    SlotMovieRoot _slotAssetsGroup;
    SlotMovieRoot _soundAssetsGroup;
    SlotMovieRoot _bgAssetsGroup;
    std::unique_ptr<SlotMovieLoader> loader_;
    vp::TaskHandle addSlotCall_;
    vp::TaskHandle failCall_;
    vp::TaskHandle startAgainCall_;
    std::weak_ptr<vp::DisplayObject> loginPopup_;
    bool slotShown_ = false;
    vp::Logger logger_{"ApplicationMediator"};
};

}  // namespace velmar
