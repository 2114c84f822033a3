#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Log.h"
#include "platform/ext/OfferWall.h"
#include "services/virtualmoney/ITapJoyMoneyService.h"

namespace vp {
class Injector;
}

namespace velmar {

class AnalyticsTracker;
class ApplicationModel;
class ServerDataService;

// The device build's offer wall, through the offer-wall extension (the desktop
// stand-in unless the injector maps one). The wall keeps the player's points; a
// positive balance is turned into coins by the game server ("appVirtualMoney"),
// then the same points are spent at the wall. While a credit request is out the
// balance listener is detached, so no second request goes out; a poll more than
// five minutes after an unanswered request listens again.
class TapJoyMoneyService : public ITapJoyMoneyService {
public:
    static constexpr const char* VIRTUALMONEY_TYPE = "tapjoyMoney";
    static constexpr const char* OFFERWALL_POPUP = "TapJoy_Offerwall";
    static constexpr double RETRY_SECONDS = 5 * 60;

    TapJoyMoneyService();
    ~TapJoyMoneyService() override;
    // Creation: connects to the wall, sets it up and polls the balance.
    void inject(vp::Injector& injector);

    bool isSupported() override { return supported_; }
    void showOffers() override;
    void virtualPointsAdded(int points, const std::string& virtualMoneyType) override;
    void updateVirtualBalance() override;

    bool listening() const { return listening_; }
    const std::shared_ptr<vp::OfferWall>& wall() const { return wall_; }
    std::optional<double> lastUpdateBalanceTime() const { return lastUpdateBalanceTime_; }

private:
    void onWallEvent(const vp::OfferWallEvent& e);
    void onBalance(int total, const std::string& currency);

    std::shared_ptr<ApplicationModel> model;
    std::shared_ptr<ServerDataService> dataService;
    std::shared_ptr<vp::EventDispatcher> moduleBus_;
    std::shared_ptr<AnalyticsTracker> analyticsTracker;
    std::shared_ptr<vp::OfferWall> wall_;
    std::string currencyId_;
    bool supported_ = false;
    bool listening_ = true;
    std::optional<double> lastUpdateBalanceTime_;  // scheduler seconds of the unanswered request
    vp::ScopedConnection subscription_;
    vp::Logger logger_{"TapJoyMoneyService"};
};

}  // namespace velmar
