/*
 * Simulates full-screen adverts with one flag-driven cycle: a cache request becomes a cached
 * advert after a delay, showing uses that advert up, and closing tells the listeners in a later
 * task. The advert is a dimmed overlay with a card, built anew on the host's stage for each show.
 * The button, the back key and a direct call all end in closeInterstitial, which takes the screen
 * down before the closed event goes out. With no stage to draw on, the same cycle runs without a
 * screen.
 */
#include "platform/ext/InterstitialAds.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/BoundedRecord.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/InputEvents.h"
#include "platform/display/KeyReceiver.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace vp {

namespace {
constexpr const char* kClosed = "interstitialClosed";
constexpr double kCardWidth = 600, kCardHeight = 400;

const Logger& logger() {
    static const Logger l("InterstitialAds");
    return l;
}

std::shared_ptr<TextField> label(const std::string& text, double size, bool bold, std::uint32_t colour, double width) {
    auto t = std::make_shared<TextField>();
    t->setFont("Arial");
    t->setSize(size);
    t->setBold(bold);
    t->setTextColor(colour);
    t->setMultiline(true);
    t->setBoxSize(width, size * 3);
    t->setAlign(TextField::Align::Center);
    t->setText(text);
    t->setMouseEnabled(false);
    return t;
}
}  // namespace

// Takes a showing advert off the stage, which would otherwise keep the screen after its owner is
// gone. No closed event is sent on this path.
InterstitialAdsStandIn::~InterstitialAdsStandIn() { removeScreen(); }

InterstitialAdsStandIn::Config InterstitialAdsStandIn::configFromEnvironment(const char* variable, std::string manufacturer) {
    Config c;
    c.manufacturer = std::move(manufacturer);
    if (const char* v = std::getenv(variable); v && std::string(v) == "fail") c.cache = CacheOutcome::Fail;
    return c;
}

bool InterstitialAdsStandIn::isSupportedDevice() const {
    return config_.manufacturer.find("Android") != std::string::npos || config_.manufacturer.find("iOS") != std::string::npos;
}

void InterstitialAdsStandIn::init(const std::string& appId, const std::string&) {
    appendBounded(calls_, "init:" + appId);  // the signature is a credential: not recorded
}

void InterstitialAdsStandIn::cacheInterstitial() {
    appendBounded(calls_, "cacheInterstitial");
    // At most one advert is held or on its way, so a repeated request is recorded but changes
    // nothing.
    if (cached_ || caching_) return;
    caching_ = true;
    tasks_.callLater(config_.cacheSeconds, [this] {
        caching_ = false;
        // The outcome is read when the delay ends, so a change made through config() while the
        // request is pending still counts. After a failure both flags are false and a new request
        // can start.
        if (config_.cache == CacheOutcome::Ready) cached_ = true;
        else logger().warn("no interstitial could be loaded");
    });
}

void InterstitialAdsStandIn::showInterstitial() {
    appendBounded(calls_, "showInterstitial");
    if (!cached_ || showing_) {
        logger().info("no interstitial to show");
        return;
    }
    // The advert is used up before it is drawn, so the next one can be cached while this one still
    // shows.
    cached_ = false;
    showing_ = true;
    showScreen();
}

void InterstitialAdsStandIn::closeInterstitial() {
    if (!showing_) return;
    appendBounded(calls_, "closeInterstitial");
    showing_ = false;
    removeScreen();
    // showing_ is already false when this runs, so a listener may show the next cached advert at
    // once.
    tasks_.callLater(0, [this] { events_->dispatchEvent(Event(kClosed)); });
}

Connection InterstitialAdsStandIn::onInterstitialClosed(std::function<void()> listener) {
    return events_->addEventListener(kClosed, [listener = std::move(listener)](Event&) { listener(); });
}

// The advert screen: the stage dimmed under a card with a close button. Static
// art, so the renderer keeps it as one picture while it shows.
void InterstitialAdsStandIn::showScreen() {
    auto host = host_.lock();
    Stage* stage = host ? host->stage() : nullptr;
    if (!stage) return;  // nowhere to draw: it counts as shown until closed
    screen_ = std::make_shared<Sprite>();
    screen_->setName(SCREEN_NAME);
    auto card = screen_->add(std::make_shared<Sprite>());
    // layoutScreen finds the card by this name.
    card->setName("card");
    auto& g = card->graphics();
    g.beginLinearGradientFill({{0, 0x2B1055, 1}, {1, 0x7597DE, 1}}, 0, 0, 0, kCardHeight);
    g.lineStyle(4, 0xFFD43B, 1);
    g.drawRoundRect(0, 0, kCardWidth, kCardHeight, 28, 28);
    g.endFill();
    auto tag = card->add(label("ADVERTISEMENT", 16, true, 0xFFD43B, kCardWidth));
    tag->setY(24);
    auto title = card->add(label("Your advert here", 44, true, 0xFFFFFF, kCardWidth - 80));
    title->setPosition(40, 110);
    auto body = card->add(label("A stand-in for the device's full-screen adverts.\nClose it to go back to the game.", 20,
                                false, 0xE8E8FF, kCardWidth - 80));
    body->setPosition(40, 250);

    closeButton_ = card->add(std::make_shared<Sprite>());
    closeButton_->setName("closeButton");
    auto& b = closeButton_->graphics();
    b.beginFill(0x000000, 0.6);
    b.lineStyle(3, 0xFFFFFF, 1);
    b.drawCircle(0, 0, 22);
    b.endFill();
    b.beginFill(0xFFFFFF, 1);
    b.lineStyle();
    b.drawPolygon({-11, -8, -8, -11, 0, -3, 8, -11, 11, -8, 3, 0, 11, 8, 8, 11, 0, 3, -8, 11, -11, 8, -3, 0});
    // The centre lies 14 in from the card's top right corner and the circle's radius is 22, so the
    // button reaches 8 beyond both edges.
    closeButton_->setPosition(kCardWidth - 14, 14);
    closeButton_->setUseHandCursor(true);
    screenListeners_ += closeButton_->addEventListener(PointerEvent::CLICK, [this](Event&) { closeInterstitial(); });
    screenListeners_ += stage->addEventListener(DisplayEvents::RESIZE, [this](Event&) { layoutScreen(); });
    // The keys are the advert's while it shows; the back key closes it.
    screenListeners_ += screen_->addEventListener(KeyEvent::KEY_DOWN, [](Event& e) {
        if (static_cast<KeyEvent&>(e).keyCode == KeyEvent::BACK) e.preventDefault();
    });
    // Closing waits for the release: closeInterstitial drops these listeners, so closing on the
    // press would leave nothing here to take the release.
    screenListeners_ += screen_->addEventListener(KeyEvent::KEY_UP, [this](Event& e) {
        if (static_cast<KeyEvent&>(e).keyCode != KeyEvent::BACK) return;
        e.preventDefault();
        closeInterstitial();
    });
    KeyReceiver::set(*stage, screen_);
    // On a device the advert is a native layer over the whole application: nothing
    // the game adds later (a request's screen lock, a popup) goes above it.
    stage->addOverlay(screen_);
    // Must follow addOverlay, as layoutScreen returns early while the screen has no stage.
    layoutScreen();
}

void InterstitialAdsStandIn::layoutScreen() {
    Stage* stage = screen_ ? screen_->stage() : nullptr;
    if (!stage) return;
    const double w = stage->stageWidth(), h = stage->stageHeight();
    auto& g = screen_->graphics();
    g.clear();
    g.beginFill(0x000000, 0.85);  // takes every tap meant for the game beneath
    g.drawRect(0, 0, w, h);
    g.endFill();
    auto card = screen_->getChildByName("card");
    // The card shrinks to keep 20 units clear on each side but does not grow past full size; the
    // floor of 0.1 keeps the scale positive on a tiny stage. At 340 by 440 the ratios are 0.5 and
    // 1, so the scale is 0.5, the card 300 by 200 and its corner at (20, 120).
    const double s = std::min({1.0, (w - 40) / kCardWidth, (h - 40) / kCardHeight});
    card->setScale(std::max(s, 0.1));
    card->setPosition(static_cast<int>((w - kCardWidth * card->scaleX()) / 2),
                      static_cast<int>((h - kCardHeight * card->scaleY()) / 2));
}

void InterstitialAdsStandIn::removeScreen() {
    screenListeners_.clear();
    // The stage is reached through the screen, so the keys are given back before removeChild
    // detaches it.
    if (Stage* stage = screen_ ? screen_->stage() : nullptr) KeyReceiver::release(*stage, screen_.get());
    if (screen_ && screen_->parent()) screen_->parent()->removeChild(screen_);
    screen_.reset();
    closeButton_.reset();
}

}  // namespace vp
