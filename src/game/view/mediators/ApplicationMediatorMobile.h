#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "view/mediators/ApplicationMediator.h"

namespace velmar {

class IStore;
class IAdvertService;
class ITapJoyMoneyService;
class ILocalNotificationsService;

// The application mediator of the device build: adds the screen state, the movie
// cache preparation at start, the device's close steps, and the device's life
// cycle: the back key, pause and resume, the version check, the in-slot advert
// timer and the user-idle threshold.
class ApplicationMediatorMobile : public ApplicationMediator {
public:
    static constexpr const char* LOADING_SCREEN = "LOADING_SCREEN";
    static constexpr const char* SLOT_SCREEN = "SLOT_SCREEN";
    static constexpr const char* LOBBY_SCREEN = "LOBBY_SCREEN";
    static constexpr const char* LOGIN_SCREEN = "LOGIN_SCREEN";

    void inject(vp::Injector& injector);
    void onRegister() override;

    static constexpr int BACK_KEY = 16777238;
    static constexpr int SLOT_IDLE_THRESHOLD = 600;

    const std::optional<std::string>& screenType() const { return screenType_; }
    int userIdleThreshold() const { return userIdleThreshold_; }
    bool advertTimerRunning() const { return advertScheduler.pending(); }
    bool needsUpdate() const { return needsUpdate_; }
    // 180 s and a little more: 180 + r / 180 with r uniform in [0, 1).
    static double advertTimeOut();

protected:
    void loadAssetsForGame() override;
    void addSlot() override;
    void openingFailed() override;
    void gameRemovedHandler(vp::Event& e) override;
    // Empties the movie cache on a version change and seeds it from the package.
    void copyResourcesFromBundle();
    void showRatePrompt();

    void handleKeyDown(vp::Event& e);
    void handleKeyUp(vp::Event& e);
    // The back key belongs to the game in this state (else the platform's default runs).
    bool backKeyConsumed() const;
    void backButtonProcessing();
    void onPause(vp::Event& e);
    void onResume(vp::Event& e);
    void checkBackgroundTimeout(std::int64_t now);
    void checkApplicationVersion(std::int64_t now);
    void startupDataReceived(vp::Event& e);
    void updateApplication();
    void showPopups();
    void catchPaymentFinish(vp::Event& e);
    void startAdvertTimer();
    void showAdvert();
    void setIdleThreshold(int seconds);
    std::int64_t nowMillis() const;

    std::shared_ptr<IStore> store;
    std::shared_ptr<IAdvertService> advertService;
    std::shared_ptr<ITapJoyMoneyService> tapJoy;
    std::shared_ptr<ILocalNotificationsService> localNotifications;

    std::optional<std::string> screenType_;
    int defaultIdleThreshold = 300;
    int userIdleThreshold_ = 300;
    std::optional<std::int64_t> showAdvertDate;
    std::optional<std::int64_t> lastResumeDate;
    bool needsUpdate_ = false;
    vp::TaskHandle advertScheduler;
    vp::Connection startupParamsListener_;
};

}  // namespace velmar
