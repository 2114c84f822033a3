/*
 * Runs a loop of pick and answer on a borrowed clip. A click closes the picks and sends the
 * button's index out as an event; the answer comes back through setResult, which after a win below
 * the fifth opens the picks again and after a loss leaves them closed. `_clickEnabled` is the gate
 * between the two and `_currentStep` counts the wins. initInstance must come first, since it fills
 * the arrays that clicks and results index.
 */
#include "modules/common/view/callofwin/CallOfWinBonusPanel.h"

#include "modules/common/events/SlotEvent.h"
#include "platform/core/Log.h"
#include "platform/display/InputEvents.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Tweens.h"
#include "platform/io/Json.h"

namespace velmar {

namespace {

constexpr double kBlinkFirstAfter = 0.2;
constexpr double kBlinkFade = 0.1;
constexpr double kBlinkEvery = 0.2;
constexpr int kWinFrame = 2, kFinalWinFrame = 3, kLossFrame = 4;

// A null parent or a missing child is skipped, so callers may pass the arrays' empty slots.
void show(const std::shared_ptr<vp::MovieClip>& parent, const char* child, bool visible) {
    if (auto c = parent ? parent->getChildByName(child) : nullptr) c->setVisible(visible);
}

}  // namespace

CallOfWinBonusPanel::~CallOfWinBonusPanel() = default;

bool CallOfWinBonusPanel::initInstance(const std::shared_ptr<vp::MovieClip>& skin) {
    _skin = skin;
    if (!_skin) return false;
    addChild(_skin);
    message_ = _skin->getChild<vp::MovieClip>("mcMessage");
    if (message_) {
        vp::killTweensOf(*message_);
        message_->setAlpha(1);
        message_->gotoAndStop(1);
    }
    bool complete = message_ != nullptr;
    _buttonsArray.clear();
    buttonListeners_.clear();
    // A missing button still takes a slot in both arrays, so index 3 stays mcButton4 whatever the
    // clip lacks.
    for (std::uint32_t b = 0; b < static_cast<std::uint32_t>(kButtons); ++b) {
        auto button = _skin->getChild<vp::MovieClip>("mcButton" + std::to_string(b + 1));
        _buttonsArray.push_back(button);
        buttonListeners_.emplace_back();
        if (!button) {
            complete = false;
            continue;
        }
        button->setUseHandCursor(true);
        button->setMouseChildren(false);
        buttonListeners_.back() = button->addEventListener(vp::PointerEvent::CLICK, [this, b](vp::Event&) { buttonClickHandler(b); });
    }
    _indicatorsArray.clear();
    for (int n = 1; n <= kIndicators; ++n) {
        auto indicator = _skin->getChild<vp::MovieClip>("mcIndicator" + std::to_string(n));
        complete = complete && indicator;
        _indicatorsArray.push_back(indicator);
    }
    resetAssets();
    blink_.callLater(kBlinkFirstAfter, [this] { fadeInfoText(); });
    if (!complete) vp::Logger("CallOfWinBonusPanel").warn("the panel clip lacks a button, an indicator or its message");
    return complete;
}

void CallOfWinBonusPanel::fadeInfoText() {
    if (!message_) return;
    // The scope holds the tween as well as the next call, so one cancelAll stops both. Calls come
    // 0.2 s apart, which leaves 0.1 s of rest after each fade.
    blink_.adopt(vp::tween(*message_, kBlinkFade, {{vp::Prop::Alpha, _isInfoTextVisible ? 0.0 : 1.0}}, vp::Ease::Linear).task());
    _isInfoTextVisible = !_isInfoTextVisible;
    blink_.callLater(kBlinkEvery, [this] { fadeInfoText(); });
}

void CallOfWinBonusPanel::buttonClickHandler(std::uint32_t button) {
    if (!_clickEnabled) return;
    // Closed before the event goes out: a listener that answers with a win at once reopens the
    // picks, and nothing after it closes them.
    _clickEnabled = false;
    _currentItemClicked = button;
    buttonListeners_[button].disconnect();  // once per game
    show(_buttonsArray[button], "itemActive", false);
    SlotEvent pick(SlotEvent::BONUS_CARD_SELECT, vp::Json(button));
    dispatchEvent(pick);
}

void CallOfWinBonusPanel::setResult(bool isWin) {
    if (_currentStep == 0) {
        blink_.cancelAll();
        if (message_) {
            // The blink may be caught while faded out, so the message is made opaque again.
            vp::killTweensOf(*message_);
            message_->setAlpha(1);
        }
    }
    if (!isWin) {
        if (message_) {
            message_->setAlpha(1);
            message_->gotoAndStop(kLossFrame);
        }
        return;
    }
    // Keeps the index below in range: the first win moves the count from 0 to 1 and lights slot 0,
    // the fifth lights slot 4.
    if (_currentStep >= static_cast<std::uint32_t>(kIndicators)) return;
    ++_currentStep;
    const auto& lit = _indicatorsArray[_currentStep - 1];
    show(lit, "itemOn", true);
    show(lit, "itemOff", false);
    const bool final = _currentStep == static_cast<std::uint32_t>(kIndicators);
    if (message_) message_->gotoAndStop(final ? kFinalWinFrame : kWinFrame);
    if (!final) _clickEnabled = true;
}

void CallOfWinBonusPanel::resetAssets() {
    for (const auto& indicator : _indicatorsArray) {
        show(indicator, "itemOn", false);
        show(indicator, "itemOff", true);
    }
    for (const auto& button : _buttonsArray) show(button, "itemActive", true);
    if (message_) message_->gotoAndStop(1);
}

void CallOfWinBonusPanel::destroy() {
    _clickEnabled = false;
    blink_.cancelAll();
    buttonListeners_.clear();
    if (message_) vp::killTweensOf(*message_);
    if (_skin && _skin->parent() == this) removeChild(_skin);
}

}  // namespace velmar
