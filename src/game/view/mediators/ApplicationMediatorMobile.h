#pragma once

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
// cache preparation at start and the device's close steps.
class ApplicationMediatorMobile : public ApplicationMediator {
public:
    static constexpr const char* LOADING_SCREEN = "LOADING_SCREEN";
    static constexpr const char* SLOT_SCREEN = "SLOT_SCREEN";
    static constexpr const char* LOBBY_SCREEN = "LOBBY_SCREEN";
    static constexpr const char* LOGIN_SCREEN = "LOGIN_SCREEN";

    void inject(vp::Injector& injector);
    void onRegister() override;

    const std::optional<std::string>& screenType() const { return screenType_; }
    int userIdleThreshold() const { return userIdleThreshold_; }

protected:
    void loadAssetsForGame() override;
    void addSlot() override;
    void openingFailed() override;
    void gameRemovedHandler(vp::Event& e) override;
    // Empties the movie cache on a version change and seeds it from the package.
    void copyResourcesFromBundle();
    void showRatePrompt();

    std::shared_ptr<IStore> store;
    std::shared_ptr<IAdvertService> advertService;
    std::shared_ptr<ITapJoyMoneyService> tapJoy;
    std::shared_ptr<ILocalNotificationsService> localNotifications;

    std::optional<std::string> screenType_;
    int defaultIdleThreshold = 300;
    int userIdleThreshold_ = 300;
};

}  // namespace velmar
