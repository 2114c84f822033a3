/*
 * Turns a clip into a button by listening to its pointer events and fading its named layers.
 * Enabling picks the resting layer; a press and the blink share the highlight layer, and the blink
 * leaves it alone during a press. Listeners are grouped by lifetime: those kept until disposal,
 * the one click listener, and those that exist only during a press. An empty base marks the button
 * as disposed.
 */
#include "modules/common/view/TwinButton.h"

#include "platform/display/DisplayEvents.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Tweens.h"

namespace velmar {

namespace {
constexpr const char* kOver = "btnOver";
constexpr const char* kActive = "btnActive";
constexpr const char* kInactive = "btnInactive";
}  // namespace

TwinButton::TwinButton(std::shared_ptr<vp::DisplayObjectContainer> base, bool enabled) : base_(std::move(base)) {
    if (!base_) return;
    connections_ += base_->addEventListener(vp::DisplayEvents::REMOVED_FROM_STAGE, [this](vp::Event&) { destroy(); });
    connections_ += base_->addEventListener(vp::PointerEvent::DOWN, [this](vp::Event&) { onPress(); });
    base_->setMouseChildren(false);
    setEnabled(enabled);
}

TwinButton::~TwinButton() { destroy(); }

void TwinButton::addEventListener(const std::string& /*type*/, std::function<void(vp::Event&)> listener) {
    if (!base_ || !listener) return;
    click_ = base_->addEventListener(vp::PointerEvent::CLICK, std::move(listener));
}

void TwinButton::setEnabled(bool value) {
    if (!base_) return;
    enabled_ = value;
    fadeLayer(kOver, 0);
    fadeLayer(kActive, value ? 1 : 0);
    fadeLayer(kInactive, value ? 0 : 1);
    base_->setMouseEnabled(value);
    base_->setUseHandCursor(value);
}

void TwinButton::setVisible(bool value) {
    if (base_) base_->setVisible(value);
}

void TwinButton::fadeLayer(const char* layer, double alpha) {
    if (!base_) return;
    if (auto child = base_->getChildByName(layer)) fades_.adopt(vp::tween(child, kFadeSeconds, {{vp::Prop::Alpha, alpha}}).task());
}

void TwinButton::onPress() {
    if (!base_ || isBtnOver_) return;
    fadeLayer(kOver, 1);
    isBtnOver_ = true;
    isOverVisible_ = true;
    // Leaving the clip ends a press just as letting go does; otherwise a release outside the clip
    // would leave the highlight on.
    pressConnections_ += base_->addEventListener(vp::PointerEvent::OUT, [this](vp::Event&) { onRelease(); });
    pressConnections_ += base_->addEventListener(vp::PointerEvent::UP, [this](vp::Event&) { onRelease(); });
}

void TwinButton::onRelease() {
    fadeLayer(kOver, 0);
    isBtnOver_ = false;
    isOverVisible_ = false;
    pressConnections_.clear();
}

void TwinButton::startFade() {
    if (!base_ || isFading_) return;
    isOverVisible_ = true;
    isFading_ = true;
    blink_.callLater(kBlinkSeconds, [this] { blinkStep(); });
}

void TwinButton::blinkStep() {
    // Booked before the check, so the blink survives a disabled or pressed spell and resumes by
    // itself. startFade sets the flag to true without lighting the layer, so the first step, at
    // 0.5 s, fades to 0 and the second, at 1 s, lights it.
    blink_.callLater(kBlinkSeconds, [this] { blinkStep(); });
    if (!enabled_ || isBtnOver_) return;
    isOverVisible_ = !isOverVisible_;
    fadeLayer(kOver, isOverVisible_ ? 1 : 0);
}

void TwinButton::stopFade() {
    if (!base_ || !isFading_) return;
    isOverVisible_ = false;
    isFading_ = false;
    blink_.cancelAll();
    fadeLayer(kOver, 0);
}

void TwinButton::destroy() {
    if (!base_) return;
    // Every subscription goes, the click listeners included: the clip stops
    // being a button, also if it comes back to the stage.
    connections_.clear();
    click_.disconnect();
    pressConnections_.clear();
    blink_.cancelAll();
    isFading_ = false;
    isBtnOver_ = false;
    // Released last: an empty base makes a second call return at once, such as the destructor's
    // after the clip has left the stage.
    base_.reset();
}

}  // namespace velmar
