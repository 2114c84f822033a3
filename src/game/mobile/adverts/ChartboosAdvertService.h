#pragma once

#include <memory>
#include <string>

#include "mobile/adverts/IAdvertService.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Log.h"

namespace vp {
class Injector;
class InterstitialAds;
}  // namespace vp

namespace velmar {

// The advert provider over the device's interstitial extension: one interstitial
// is kept cached, a reported moment shows it, and a closed one is replaced. It
// has no off switch of its own (the aggregator switches).
class ChartboosAdvertService : public IAdvertService {
public:
    ChartboosAdvertService();
    ~ChartboosAdvertService() override;
    // The extension is the injector's vp::InterstitialAds, else the desktop stand-in.
    void inject(vp::Injector& injector);

    bool isSupported() override { return extension_ != nullptr; }
    bool postEvent(const std::string& eventName) override;
    void disableAdvert() override {}
    void enableAdvert() override {}

    // The application id and signature of the build's platform key (empty when it has no row).
    static std::string appId();
    static std::string appSignature();

private:
    void cache();

    vp::Logger logger_{"ChartboosAdvertService"};
    std::shared_ptr<vp::InterstitialAds> extension_;
    vp::ScopedConnection closed_;
};

}  // namespace velmar
