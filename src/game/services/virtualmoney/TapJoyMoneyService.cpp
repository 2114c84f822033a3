/*
 * Carries points from the offer wall to the player's coins in a cycle. A poll makes the wall send
 * a balance event, onWallEvent() passes it to onBalance(), and that asks the game server for
 * credit. The server's answer enters at virtualPointsAdded(), which spends the points, tells the
 * player and reopens the cycle. listening_ and lastUpdateBalanceTime_ hold the state between these
 * steps, and inject() must come first because it creates wall_ and starts the first poll.
 */
#include "services/virtualmoney/TapJoyMoneyService.h"

#include <string_view>

#include "framework/managers/PopupManager.h"
#include "model/ApplicationModel.h"
#include "model/vo/UserVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Buses.h"
#include "platform/mvc/Injector.h"
#include "services/AnalyticsTracker.h"
#include "services/ServerDataService.h"
#include "utils/Environment.h"
#include "utils/GameSettings.h"
#include "velmar/OfferWallCredentials.h"
#include "view/slots/popups/SmallPopup.h"

namespace velmar {

namespace {
// Finds the row whose platform text equals this build's key. Null means there is no row; inject()
// then skips connecting and leaves the currency id empty, but still does the rest of the setup.
const build::OfferWallCredentials* credentials() {
    for (const auto& row : build::kOfferWallCredentials)
        if (std::string_view(row.platform) == Environment::PLATFORM) return &row;
    return nullptr;
}

// Without a scheduler the time is 0, so the retry interval cannot elapse between two such
// readings.
double now() { return vp::Scheduler::hasInstance() ? vp::Scheduler::instance().now() : 0; }
}  // namespace

TapJoyMoneyService::TapJoyMoneyService() = default;
TapJoyMoneyService::~TapJoyMoneyService() = default;

void TapJoyMoneyService::inject(vp::Injector& in) {
    model = in.get<ApplicationModel>();
    dataService = in.get<ServerDataService>();
    moduleBus_ = in.get<vp::ModuleBus>();
    if (in.hasMapping<AnalyticsTracker>()) analyticsTracker = in.get<AnalyticsTracker>();
    const std::string manufacturer = GameSettings::current().manufacturer;
    if (in.hasMapping<vp::OfferWall>()) wall_ = in.get<vp::OfferWall>();
    else wall_ = std::make_shared<vp::OfferWallStandIn>(vp::OfferWallStandIn::configFromEnvironment(manufacturer));

    supported_ = true;
    const auto* row = credentials();
    if (row) {
        wall_->connect(row->applicationId, row->secretKey);
        currencyId_ = row->currencyId;
    }
    wall_->setLoggingEnabled(true);
    // Used when the popup layer or its stage does not exist yet; it selects the larger ad unless
    // the manufacturer text contains "iOS".
    int screenWidth = 1024;
    if (auto layer = PopupManager::layer(); layer && layer->stage()) screenWidth = layer->stage()->fullScreenWidth();
    // A width of 639 gives a 320 by 50 ad, and 640 gives 640 by 100. An "iOS" manufacturer gets
    // the small one at any width.
    const bool small = screenWidth < 640 || manufacturer.find("iOS") != std::string::npos;
    wall_->setDisplayAdSize(small ? 320 : 640, small ? 50 : 100);
    wall_->setExpandingTransition();
    // Subscribing comes before the first poll, so an answer delivered at once is not lost.
    subscription_ = wall_->subscribe([this](const vp::OfferWallEvent& e) { onWallEvent(e); });
    updateVirtualBalance();
    wall_->requestDisplayAd();
}

void TapJoyMoneyService::showOffers() {
    if (analyticsTracker) analyticsTracker->logPopupOpen(OFFERWALL_POPUP);
    wall_->showOffers(currencyId_, true);
}

void TapJoyMoneyService::onWallEvent(const vp::OfferWallEvent& e) {
    using K = vp::OfferWallEventKind;
    switch (e.kind) {
    case K::View:
        // Only a closing view of type 0 counts: the player may have earned points there, and the
        // logged close pairs with the open logged in showOffers().
        if (e.phase == vp::OfferWallViewPhase::Closed && e.viewType == 0) {
            updateVirtualBalance();
            if (analyticsTracker) analyticsTracker->logPopupClose(OFFERWALL_POPUP);
        }
        break;
    case K::Balance:
        // Balances that arrive while a credit request is out are dropped; they may still include
        // the points already being credited.
        if (listening_) onBalance(e.points, e.currencyName);
        break;
    default: logger_.debug("offer wall: {} {}", static_cast<int>(e.kind), e.message); break;
    }
}

void TapJoyMoneyService::updateVirtualBalance() {
    // Listening resumes before the poll, so this poll's own answer is accepted. With a request
    // made at 100 seconds, a poll at 400 stays detached because 300 is not more than 300, while
    // one at 401 listens again.
    if (lastUpdateBalanceTime_ && !listening_ && now() - *lastUpdateBalanceTime_ > RETRY_SECONDS) listening_ = true;
    wall_->getPointBalance();
}

void TapJoyMoneyService::onBalance(int total, const std::string& currency) {
    // Returning before any state changes keeps the listener attached, so a poll after the player
    // has loaded can still claim the points.
    if (!model || !model->currentUser || !model->currentUser->uid) return;  // no player yet
    logger_.info("offer wall balance: {} {}", total, currency);
    if (total <= 0) return;
    // The state is set before the request goes out; set afterwards, it would overwrite what
    // virtualPointsAdded() resets if the answer came within the call.
    listening_ = false;
    lastUpdateBalanceTime_ = now();
    dataService->updateBalanceWithVirtualMoney(total, VIRTUALMONEY_TYPE);
}

void TapJoyMoneyService::virtualPointsAdded(int points, const std::string&) {
    // Any answer, even one with zero points, ends the wait and reattaches the listener; only the
    // steps below need a positive amount.
    listening_ = true;
    lastUpdateBalanceTime_.reset();
    if (points <= 0) return;
    // Takes the credited points off the wall, so that the next poll does not report them for a
    // second credit. For 50 points, 50 are spent, the popup shows 50 and the local credits grow by
    // 50.
    wall_->spendPoints(points);
    if (moduleBus_ && moduleBus_->hasEventListener(SlotEvent::CLOSE_BUYCOINS_DAILOG))
        moduleBus_->dispatchEvent(SlotEvent(SlotEvent::CLOSE_BUYCOINS_DAILOG, vp::Json::object()));
    auto popup = std::make_shared<SmallPopup>();
    popup->initInstance(SmallPopup::FREE_COINS_READY_CONTENT, vp::Json{{"amount", points}});
    PopupManager::showPopup(popup);
    if (model && model->currentUser) model->addCredits(points);
}

}  // namespace velmar
