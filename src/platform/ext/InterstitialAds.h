#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"

namespace vp {

// The device's full-screen (interstitial) advert extension: one advert is cached
// ahead and shown on request; the extension reports when the player has closed it.
class InterstitialAds {
public:
    virtual ~InterstitialAds() = default;
    // Adverts exist only on phones and tablets.
    virtual bool isSupportedDevice() const = 0;
    virtual void init(const std::string& appId, const std::string& appSignature) = 0;
    virtual bool hasCachedInterstitial() const = 0;
    virtual void cacheInterstitial() = 0;
    virtual void showInterstitial() = 0;
    // Heard later on the UI thread, once per advert the player closes.
    [[nodiscard]] virtual Connection onInterstitialClosed(std::function<void()> listener) = 0;
};

// The stand-in of the desktop and the tests. A cache request succeeds (or fails,
// as configured) after a delay; a shown advert is a full-stage screen with a close
// button, a stage overlay above everything the game shows then or later (as the
// device's own layer would be), which takes the keys while it shows, until the
// player (its button, the back key, or closeInterstitial) closes it.
// Every call is recorded.
class InterstitialAdsStandIn final : public InterstitialAds {
public:
    enum class CacheOutcome { Ready, Fail };
    struct Config {
        std::string manufacturer;  // the device: supported when it names an Android or iOS device
        CacheOutcome cache = CacheOutcome::Ready;
        double cacheSeconds = 2;
    };

    InterstitialAdsStandIn() = default;
    explicit InterstitialAdsStandIn(Config c) : config_(std::move(c)) {}
    ~InterstitialAdsStandIn() override;
    // The variable's value "fail" makes every cache request fail.
    static Config configFromEnvironment(const char* variable, std::string manufacturer);

    bool isSupportedDevice() const override;
    void init(const std::string& appId, const std::string& appSignature) override;
    bool hasCachedInterstitial() const override { return cached_; }
    void cacheInterstitial() override;
    void showInterstitial() override;
    [[nodiscard]] Connection onInterstitialClosed(std::function<void()> listener) override;

    // The advert screen shows on the stage of this object (the application's root).
    void setScreenHost(std::weak_ptr<DisplayObjectContainer> host) { host_ = std::move(host); }
    Config& config() { return config_; }
    bool showing() const { return showing_; }
    // What the player's tap on the close button does.
    void closeInterstitial();
    // The advert screen while one shows on a stage.
    std::shared_ptr<Sprite> screen() const { return screen_; }
    // Every call, as "name" or "name:argument".
    const std::vector<std::string>& calls() const { return calls_; }

    static constexpr const char* SCREEN_NAME = "interstitialAdvert";

private:
    void showScreen();
    void layoutScreen();
    void removeScreen();

    Config config_;
    bool cached_ = false;
    bool caching_ = false;
    bool showing_ = false;
    std::weak_ptr<DisplayObjectContainer> host_;
    std::shared_ptr<Sprite> screen_;
    std::shared_ptr<Sprite> closeButton_;
    std::shared_ptr<EventDispatcher> events_ = std::make_shared<EventDispatcher>();
    std::vector<std::string> calls_;
    ConnectionBag screenListeners_;
    TaskScope tasks_;  // last: pending work goes first
};

}  // namespace vp
