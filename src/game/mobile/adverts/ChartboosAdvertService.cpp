/*
 * Shows a cached interstitial when an event arrives and keeps a replacement ready. inject()
 * chooses the extension and stores it only if the device supports it; otherwise extension_ stays
 * null and postEvent() shows nothing. Loading is requested at injection, when an advert closes and
 * when a slot game is selected.
 */
#include "mobile/adverts/ChartboosAdvertService.h"

#include <string_view>

#include "modules/common/events/SlotEvent.h"
#include "platform/ext/InterstitialAds.h"
#include "platform/mvc/Context.h"
#include "platform/mvc/Injector.h"
#include "utils/Environment.h"
#include "utils/GameSettings.h"
#include "velmar/AdvertKeys.h"

namespace velmar {

namespace {
const build::AdvertCredentials* credentials() {
    for (const auto& row : build::kAdvertCredentials)
        if (std::string_view(row.platform) == Environment::PLATFORM) return &row;
    return nullptr;
}
}  // namespace

ChartboosAdvertService::ChartboosAdvertService() = default;
ChartboosAdvertService::~ChartboosAdvertService() = default;

std::string ChartboosAdvertService::appId() { return credentials() ? credentials()->appId : ""; }
std::string ChartboosAdvertService::appSignature() { return credentials() ? credentials()->appSignature : ""; }

void ChartboosAdvertService::inject(vp::Injector& injector) {
    std::shared_ptr<vp::InterstitialAds> extension;
    if (injector.hasMapping<vp::InterstitialAds>()) {
        extension = injector.get<vp::InterstitialAds>();
    } else {
        auto standIn = std::make_shared<vp::InterstitialAdsStandIn>(vp::InterstitialAdsStandIn::configFromEnvironment(
            GameSettings::kAdvertsVariable, GameSettings::current().manufacturer));
        if (injector.hasMapping<vp::ContextView>()) standIn->setScreenHost(injector.get<vp::ContextView>()->view);
        extension = std::move(standIn);
    }
    if (!extension->isSupportedDevice()) {
        logger_.info("interstitial adverts are not supported on this device");
        return;
    }
    logger_.info("interstitial adverts start");
    // Set only after the device check, because a non-null extension_ is what isSupported()
    // reports.
    extension_ = std::move(extension);
    extension_->init(appId(), appSignature());
    // The callback captures this, so its connection is held in a member and tied to this object
    // rather than to the extension.
    closed_ = extension_->onInterstitialClosed([this] { cache(); });
    cache();
}

void ChartboosAdvertService::cache() {
    // Skips the request when an advert is ready, so repeated triggers do not load another.
    // extension_ must be set before this runs.
    if (!extension_->hasCachedInterstitial()) extension_->cacheInterstitial();
}

bool ChartboosAdvertService::postEvent(const std::string& eventName) {
    if (!extension_) return false;
    // Selecting a game only prepares an advert. Returning false lets the aggregator go on to its
    // next provider.
    if (eventName == SlotEvent::SLOT_GAME_SELECTED) {
        cache();
        return false;
    }
    // With nothing cached the event is given up without starting a load.
    if (!extension_->hasCachedInterstitial()) return false;
    extension_->showInterstitial();
    return true;
}

}  // namespace velmar
