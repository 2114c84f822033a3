/*
 * Runs the slot's button bar: line count, stake, spin, pay table, double-up and collect, with
 * their counters. Each button, the space key and the mediator's calls lead to an operation that
 * sets the buttons from one state table and reports through events. A spin locks the buttons,
 * showWinLines() plays the winning lines, and allowUserInput() opens the panel again. Two values
 * link these steps: winCollected_ tells whether a win still waits, and winMoneyCounter_ holds its
 * amount. initInstance() must come first, as it creates the buttons that the rest uses.
 */
#include "modules/base_slot/view/ControlPanel.h"

#include <cmath>
#include <exception>

#include "framework/managers/PopupManager.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/events/SpinResultEvent.h"
#include "modules/common/model/vo/SpinRequestVO.h"
#include "modules/common/model/vo/SpinResultVO.h"
#include "platform/core/Log.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/Tweens.h"
#include "platform/io/Json.h"
#include "platform/movie/ClipLibrary.h"
#include "utils/AssetGetter.h"
#include "utils/SoundFactory.h"
#include "view/slots/popups/BonusGamePopup.h"

namespace velmar {

const std::array<const char*, ControlPanel::kButtons> ControlPanel::kButtonNames = {
    "mcLinesBtn", "mcBetBtn", "mcPayTableBtn", "mcMaxBetBtn", "mcSpinBtn", "mcDoubleGameBtn", "mcCollectButton"};

namespace {
const vp::Logger& log() {
    static const vp::Logger l("ControlPanel");
    return l;
}
constexpr const char* kWinSounds[5] = {"win1Sound_mc", "win2Sound_mc", "win3Sound_mc", "win4Sound_mc", "win5Sound_mc"};
// std::to_string on a double would print decimals such as "5.000000", so the value becomes an
// integer first.
std::string wholeText(double v) { return std::to_string(vp::json::clampToInt64(v)); }
// Limits the sum to the 32-bit range before the cast, so -5 gives 0 instead of a huge number.
std::uint32_t coins(double v) { return static_cast<std::uint32_t>(vp::json::clampToInt64(v, 0, UINT32_MAX)); }
}  // namespace

namespace {
constexpr bool on = true, off = false;
// Indexes the table below. The static_assert compares only the number of rows, so a new or moved
// entry needs its table row in the same place.
enum Row {
    LockAll,
    UnlockAll,
    AllowWithWin,
    PayTableShown,
    PayTableHidden,
    DoubleUpPressed,
    CollectPressed,
    SlotButtonSet,
    DoubleUpClosedWithWin,
    kRows
};
}  // namespace

// The button-state table, one row per operation (in Row order), columns in
// Button order: lines, bet, pay table, max bet, spin, double-up, collect. A
// look is {enabled, visible, pulsing, spin frame}.
const ControlPanel::StateTable& ControlPanel::stateTable() {
    // Empty braces leave that property as it is, so the result of a row also depends on the rows
    // applied before it.
    static const StateTable t = {{
        // lockAll
        {{{off}, {off}, {off}, {off}, {off, {}, off, {}}, {off}, {}}},
        // unlockAll
        {{{on}, {on}, {on}, {on}, {on, {}, on, {}}, {off}, {}}},
        // allowUserInput with a pending win
        {{{}, {}, {}, {on}, {on, {}, {}, 2}, {on, {}, on, {}}, {}}},
        // pay table shown
        {{{off}, {off}, {}, {off}, {off}, {off}, {}}},
        // pay table hidden
        {{{on}, {on}, {on}, {on}, {on}, {off}, {}}},
        // double-up button pressed
        {{{off}, {off}, {off}, {off}, {off, {}, {}, 1}, {{}, off, off, {}}, {off, on, {}, {}}}},
        // collect button pressed
        {{{on}, {on}, {on}, {on}, {on, {}, off, 1}, {off, on, off, {}}, {{}, off, {}, {}}}},
        // slotButtonSet
        {{{on}, {on}, {on}, {on}, {on}, {off, on, {}, {}}, {{}, off, {}, {}}}},
        // the double-up gone with the win still pending: back to its offer (then as allowUserInput)
        {{{}, {}, {}, {}, {}, {{}, on, {}, {}}, {off, off, {}, {}}}},
    }};
    static_assert(std::tuple_size_v<StateTable> == kRows);
    return t;
}

ControlPanel::ControlPanel() = default;
ControlPanel::~ControlPanel() = default;

// Builds the panel from the slot's skin and starts with all lines and the default stake. Call it
// with the panel already on the stage, since the space-key listener is added only then.
void ControlPanel::initInstance(std::uint32_t credits, std::shared_ptr<vp::DisplayObject> assets,
                                std::shared_ptr<vp::DisplayObject> /*sounds*/, double defaultBetPerLine,
                                std::uint32_t lineMaxCount) {
    skin_ = std::dynamic_pointer_cast<vp::MovieClip>(AssetGetter::getSkinFromObject(assets, "downButtonBarSlot_mc"));
    if (!skin_) {
        log().error("the assets movie has no \"downButtonBarSlot_mc\"");
        // An empty clip takes the place of a missing skin, so the steps below still run.
        skin_ = std::make_shared<vp::MovieClip>();
    }
    skin_->setPosition(0, 0);
    addChild(skin_);
    userCredits_ = credits;
    maxLinesCount_ = lineMaxCount;
    using Action = void (ControlPanel::*)();
    static constexpr Action actions[kButtons] = {&ControlPanel::onLinesButton,  &ControlPanel::onBetButton,
                                                 &ControlPanel::onPayTableButton, &ControlPanel::onMaxBetButton,
                                                 &ControlPanel::onSpinButton,   &ControlPanel::onDoubleUpButton,
                                                 &ControlPanel::onCollectButton};
    for (int b = 0; b < kButtons; ++b) {
        auto clip = std::dynamic_pointer_cast<vp::DisplayObjectContainer>(skin_->getChildByName(kButtonNames[b]));
        if (!clip) {
            log().error("the control panel has no button \"{}\"", kButtonNames[b]);
            // A hidden placeholder keeps every button slot filled; later code such as
            // allowUserInput() uses the buttons without a null check.
            clip = std::make_shared<vp::Sprite>();
            clip->setVisible(false);
            skin_->addChild(clip);
        }
        buttons_[b] = std::make_unique<TwinButton>(clip, b != DoubleUp);
        const Action action = actions[b];
        buttons_[b]->addEventListener("click", [this, action](vp::Event&) { (this->*action)(); });
    }
    setSpinFrame(1);
    buttons_[Collect]->setVisible(false);
    buttons_[Collect]->setEnabled(false);
    linesCount_ = maxLinesCount_;
    stake_ = defaultBetPerLine;
    updateCounters();
    setCounter("winCounter", "0");
    buttons_[Spin]->startFade();
    payTableShown_ = false;
    if (auto* s = stage()) keyListener_ = s->addEventListener(vp::KeyEvent::KEY_DOWN, [this](vp::Event& e) { onKeyDown(e); });
}

// The timers and tasks hold a bare pointer to this panel, so they are cancelled here, before the
// panel can go away.
void ControlPanel::destroy() {
    destroyed_ = true;
    keyListener_.disconnect();
    showTimer_.cancel();
    countDown_.cancelAll();
    tasks_.cancelAll();
}

// The object sent is a SlotEvent even when the type constant belongs to SpinResultEvent, so
// listeners must go by type and not by class.
void ControlPanel::send(const char* type) { dispatchEvent(SlotEvent(type)); }

// Sets only the properties a row names. A frame goes to the spin button whichever column it stands
// in.
void ControlPanel::apply(const std::array<Look, kButtons>& row) {
    for (int b = 0; b < kButtons; ++b) {
        auto& button = buttons_[b];
        const Look& look = row[b];
        if (!button) continue;
        if (look.visible) button->setVisible(*look.visible);
        if (look.enabled) button->setEnabled(*look.enabled);
        if (look.pulse) *look.pulse ? button->startFade() : button->stopFade();
        if (look.frame) setSpinFrame(*look.frame);
    }
}

void ControlPanel::setSpinFrame(int frame) {
    if (!buttons_[Spin]) return;
    // A placeholder for a missing spin button is a plain sprite without frames, so the call then
    // does nothing.
    if (auto clip = buttons_[Spin]->baseAs<vp::MovieClip>()) clip->gotoAndStop(frame);
}

void ControlPanel::lockAll() { apply(stateTable()[LockAll]); }
void ControlPanel::unlockAll() { apply(stateTable()[UnlockAll]); }

void ControlPanel::slotButtonSet() {
    apply(stateTable()[SlotButtonSet]);
    winCollected_ = true;
}

// The text sits in a child field of the counter, reached by a dotted path such as
// "winCounter.tfLabel". A skin without it is passed over silently.
void ControlPanel::setCounter(const char* counter, const std::string& text) {
    if (!skin_) return;
    if (auto field = skin_->getChild<vp::TextField>(std::string(counter) + ".tfLabel")) field->setText(text);
}

std::string ControlPanel::counterText(const char* counter) const {
    auto field = skin_ ? skin_->getChild<vp::TextField>(std::string(counter) + ".tfLabel") : nullptr;
    return field ? field->text() : std::string();
}

// Line counts below 10 get a leading zero: 9 lines at a stake of 5 show "09", "5" and "45".
void ControlPanel::updateCounters() {
    setCounter("linesCounter", linesCount_ < 10 ? "0" + std::to_string(linesCount_) : std::to_string(linesCount_));
    setCounter("betCounter", wholeText(stake_));
    setCounter("totalBetCounter", wholeText(stake_ * linesCount_));
}

void ControlPanel::updateWinning(double win) { setCounter("winCounter", wholeText(win)); }

// Also raises the lines and stake to their maximum and announces the new line count.
void ControlPanel::setMaxLinesCount(std::uint32_t count) {
    maxLinesCount_ = count;
    setBetToMax();
}

void ControlPanel::onLinesButton() {
    // Steps through the odd counts and wraps after the maximum. With 9 lines: 7, 9, 1, 3. With 20,
    // the step from 19 gives 21, which is cut to 20, and the next press returns to 1.
    linesCount_ = linesCount_ != maxLinesCount_ ? linesCount_ + 2 : 1;
    if (linesCount_ > maxLinesCount_) linesCount_ = maxLinesCount_;
    // The sound follows the last digit of an odd count, so 3 and 13 share one. Counts without a
    // case, such as 9, 19 or 20, keep this default; a 30-line slot uses the first sound
    // throughout.
    const char* sound = "line9Sound_mc";
    if (maxLinesCount_ == 30) sound = "line1Sound_mc";
    else if (linesCount_ == 1 || linesCount_ == 11) sound = "line1Sound_mc";
    else if (linesCount_ == 3 || linesCount_ == 13) sound = "line3Sound_mc";
    else if (linesCount_ == 5 || linesCount_ == 15) sound = "line5Sound_mc";
    else if (linesCount_ == 7 || linesCount_ == 17) sound = "line7Sound_mc";
    SoundFactory::playSound(sound);
    dispatchEvent(SlotEvent(SlotEvent::LINES_CHANGED, vp::Json(linesCount_)));
    updateCounters();
}

void ControlPanel::onBetButton() {
    SoundFactory::playSound("betSound_mc");
    // Only an exact match wraps to 1, which works because the line after the step cuts any
    // overshoot to the limit. With a limit of 12 the stake goes 9, 10, 12, 1.
    if (stake_ == betLimit_) stake_ = 1;
    else stake_ += stake_ > 999 ? 250 : stake_ > 99 ? 50 : stake_ > 9 ? 5 : 1;
    if (stake_ > betLimit_) stake_ = betLimit_;
    updateCounters();
}

void ControlPanel::setBetToMax() {
    stake_ = betLimit_;
    linesCount_ = maxLinesCount_;
    // Line displays on the module bus follow this event, so it must accompany each change of the
    // line count.
    dispatchEvent(SlotEvent(SlotEvent::LINES_CHANGED, vp::Json(linesCount_)));
    updateCounters();
}

// A waiting win is collected first and marked as such; otherwise makeSpin() would take this press
// as the collect and not spin. unlockAll() comes before makeSpin(), which refuses a disabled spin
// button.
void ControlPanel::onMaxBetButton() {
    if (!winCollected_) {
        winCollected_ = true;
        collect();
        unlockAll();
    }
    setBetToMax();
    makeSpin();
}

void ControlPanel::onPayTableButton() {
    payTableShown_ = !payTableShown_;
    // Closing the pay table enables the bet and spin buttons but turns double-up off.
    apply(stateTable()[payTableShown_ ? PayTableShown : PayTableHidden]);
    send(payTableShown_ ? SlotEvent::PAYTABLE_SHOW : SlotEvent::PAYTABLE_HIDE);
}

// Decides what a spin request leads to, checking in order: a locked button, a waiting win, an
// empty balance, then a stake too high for it.
void ControlPanel::makeSpin() {
    // Swipes and the space key arrive here without a click, so the lock has to be checked here as
    // well.
    if (!buttons_[Spin] || !buttons_[Spin]->enabled()) return;
    // The first request after a win only collects it; the next one spins.
    if (!winCollected_) {
        winCollected_ = true;
        collect();
        unlockAll();
        return;
    }
    if (userCredits_ == 0) {
        send(SlotEvent::EXCHANGE_DATA_REQUEST);
        return;
    }
    // 9 lines at 5 cost 45: a balance of 45 spins, while 44 goes to the offer check.
    if (double(linesCount_) * stake_ > double(userCredits_)) {
        send(SlotEvent::NEED_SPECIAL_OFFER_CHECK);
        return;
    }
    spin();
}

void ControlPanel::spin() {
    // Locking before the event goes out makes any further request fail the check in makeSpin()
    // until the buttons are enabled again.
    lockAll();
    SpinRequestVO request;
    request.linesCount = linesCount_;
    request.stake = stake_;
    dispatchEvent(SlotEvent(SlotEvent::SPIN, EventData::of(request)));
}

// True means an offer is open, so the spin is dropped. False reduces the bet to the balance and
// spins directly, past the checks in makeSpin().
void ControlPanel::specialOfferChecked(bool hasSpecial) {
    if (hasSpecial) return;
    fitStake();
    spin();
}

// Finds a bet the balance covers. Fewer credits than lines: 4 credits with 9 lines become 3 lines
// at 1. Otherwise the lines stay and the stake is rounded down: 100 credits on 9 lines give a
// stake of 11, costing 99.
void ControlPanel::fitStake() {
    const std::uint32_t c = userCredits_;
    if (linesCount_ > c) {
        linesCount_ = c < 3 ? 1 : c < 5 ? 3 : c < 7 ? 5 : c < 9 ? 7 : 9;
        stake_ = 1;
    } else if (linesCount_ > 0) {
        stake_ = std::floor(double(c) / linesCount_);
    }
    dispatchEvent(SlotEvent(SlotEvent::LINES_CHANGED, vp::Json(linesCount_)));
    updateCounters();
}

void ControlPanel::onKeyDown(vp::Event& e) {
    if (destroyed_) return;
    const auto* key = dynamic_cast<const vp::KeyEvent*>(&e);
    if (!key || key->keyCode != vp::KeyEvent::SPACE) return;
    try {
        // An open popup takes the space key out of play, so a spin can't start behind it.
        if (PopupManager::getLastPopup()) return;
        auto& collectButton = buttons_[Collect];
        // Collect goes first whenever it can be used. It must be visible as well as enabled;
        // otherwise the key falls through to spin.
        if (collectButton && collectButton->enabled() && collectButton->base() && collectButton->base()->visible()) {
            onCollectButton();
        } else if (buttons_[Spin] && buttons_[Spin]->enabled()) {
            makeSpin();
        }
    } catch (const std::exception& ex) {
        log().warn("space key: {}", ex.what());
    }
}

// Prepares the line-by-line show and starts its timer. The counter opens at the win pending before
// this spin, and showLineTick() adds each line to it. A null result returns early and leaves an
// earlier show running.
void ControlPanel::showWinLines(std::shared_ptr<const SpinResultVO> result, double pendingBefore) {
    latestResult_ = std::move(result);
    if (!latestResult_) return;
    winMoneyCounter_ = coins(pendingBefore);
    updateWinning(winMoneyCounter_);
    winCollected_ = false;
    winLines_.clear();
    showIndex_ = 0;
    if (latestResult_->winning > 0) {
        const vp::Json& c = latestResult_->combination;
        const vp::Json* lines = vp::json::find(c, "lines");
        const vp::Json* sums = vp::json::find(c, "winsatlines");
        const vp::Json* rows = vp::json::find(c, "winSymbolsAtLines");
        if (lines && lines->is_array()) {
            for (std::size_t i = 0; i < lines->size(); ++i) {
                WinLineEntry entry;
                entry.lineNum = vp::json::toUint(&(*lines)[i]);
                // The three lists run in parallel by index. The sums and symbol rows may be
                // shorter than the lines, and a line without them is still shown.
                if (sums && sums->is_array() && i < sums->size()) entry.lineSum = vp::json::toReal(&(*sums)[i]);
                if (rows && rows->is_array() && i < rows->size() && (*rows)[i].is_array())
                    for (const auto& r : (*rows)[i]) entry.winSymbolsAtLines.push_back(vp::json::toInt(&r));
                // A sum that isn't a number counts as 0, so it can't spoil the running total.
                if (std::isnan(entry.lineSum)) entry.lineSum = 0;
                winLines_.push_back(std::move(entry));
            }
        }
    }
    // Stops a show still in progress, since both would advance the same index.
    showTimer_.cancel();
    showTimer_ = tasks_.repeat(kLineShowInterval, 0, [this](int) { showLineTick(); });
}

// Shows one line per tick and uses one more tick to report the end, so two lines take three ticks.
// A spin without winning lines reports on its first tick.
void ControlPanel::showLineTick() {
    if (showIndex_ >= winLines_.size()) {
        showTimer_.cancel();
        send(SpinResultEvent::SHOW_WIN_LINES_COMPLETE);
        return;
    }
    const std::size_t k = showIndex_++;
    const WinLineEntry& entry = winLines_[k];
    dispatchEvent(SlotEvent(SlotEvent::SHOW_WIN_LINE, entry.toJson()));
    winMoneyCounter_ += vp::json::wrapUint(entry.lineSum);
    updateWinning(winMoneyCounter_);
    // The five sounds repeat from the sixth line on.
    SoundFactory::playSound(kWinSounds[k % 5]);
}

// Ends a spin and opens the panel again. With a win pending, only max bet, spin and double-up are
// enabled; lines, bet and pay table stay as lockAll() left them until the win is collected.
void ControlPanel::allowUserInput(double currentWin) {
    send(SlotEvent::SPIN_COMPLETED);
    buttons_[Spin]->setEnabled(true);
    if (currentWin > 0) {
        offerPendingWin(currentWin);
    } else {
        setCounter("winCounter", "0");
        winCollected_ = true;
        unlockAll();
    }
}

// What is pending is what the counter shows and what spin collects, whatever an
// earlier step (a bonus game's start) made of them.
void ControlPanel::offerPendingWin(double win) {
    apply(stateTable()[AllowWithWin]);
    // This makes the next spin or max-bet press collect before anything else.
    winCollected_ = false;
    winMoneyCounter_ = coins(win);
    updateWinning(winMoneyCounter_);
}

// With a win left, the first row brings the double-up button back and hides collect, and
// offerPendingWin() then enables it and makes it pulse. Without one the panel returns to its plain
// state.
void ControlPanel::doubleUpClosed(double currentWin) {
    if (currentWin <= 0) {
        slotButtonSet();
        return;
    }
    apply(stateTable()[DoubleUpClosedWithWin]);
    offerPendingWin(currentWin);
}

// Requests the money and runs the shown win down to zero. winCollected_ is left to the callers,
// and winMoneyCounter_ keeps its value.
void ControlPanel::collect() {
    // An earlier count-down would otherwise go on writing to the same counter.
    countDown_.cancelAll();
    countDown(std::int64_t(winMoneyCounter_) - 1, 2);
    send(SpinResultEvent::REQUEST_MONEY_COLLECT);
    buttons_[DoubleUp]->stopFade();
    setSpinFrame(1);
}

// The step doubles each time, so large wins run down quickly too. A win of 20 shows 19, 17, 13, 5
// and then 0.
void ControlPanel::countDown(std::int64_t shown, std::int64_t step) {
    if (shown <= 0) {
        setCounter("winCounter", "0");
        return;
    }
    setCounter("winCounter", std::to_string(shown));
    countDown_.callLater(kCountDownInterval, [this, shown, step] { countDown(shown - step, step * 2); });
}

void ControlPanel::onDoubleUpButton() {
    apply(stateTable()[DoubleUpPressed]);
    send(SlotEvent::DOUBLE_GAME_START);
}

// collect() runs before the row is applied and before the close event, so the money request goes
// out ahead of the notice that the double-up is over.
void ControlPanel::onCollectButton() {
    collect();
    apply(stateTable()[CollectPressed]);
    winCollected_ = true;
    send(SlotEvent::DOUBLE_GAME_COLLECT);
}

void ControlPanel::setCollectEnabled() { buttons_[Collect]->setEnabled(true); }
void ControlPanel::setCollectDisabled() { buttons_[Collect]->setEnabled(false); }

// Both delays count from this call and belong to tasks_, so destroy() cancels a popup or bonus
// start still waiting.
void ControlPanel::showBonus(std::shared_ptr<const SpinResultVO> result) {
    SoundFactory::playSound("bonusSound_mc");
    send(SlotEvent::BONUS_GAME_ANIMATION);
    buttons_[DoubleUp]->stopFade();
    setSpinFrame(1);
    tasks_.callLater(kBonusPopupAfter, [] { PopupManager::showPopup(std::make_shared<BonusGamePopup>(), true, kBonusPopupSeconds); });
    tasks_.callLater(kBonusStartAfter, [this, result] {
        // The event takes a pointer to a non-const record, so the const is removed for the payload
        // only; the panel doesn't change the result.
        std::shared_ptr<SpinResultVO> payload = std::const_pointer_cast<SpinResultVO>(result);
        dispatchEvent(SlotEvent(SlotEvent::BONUS_GAME_START, payload));
        // The bonus game takes over from here: with the win marked as collected and the counter at
        // 0, the next spin request has nothing to collect.
        winCollected_ = true;
        winMoneyCounter_ = 0;
        updateWinning(0);
        send(SlotEvent::SPIN_COMPLETED);
    });
}

// Floats the gained experience up and fades it out, from the win counter's side or from the
// default spot. One clip is created on first use and kept for later calls.
void ControlPanel::showExpStar(double exp, bool flyFromWin) {
    if (!expStar_) {
        expStar_ = vp::ClipLibrary::instance().make("mcSlotExpStar");
        // The star flies over the panel and must not catch clicks meant for the buttons.
        expStar_->setMouseEnabled(false);
        addChild(expStar_);
    }
    if (auto field = expStar_->getChild<vp::TextField>("tfExp")) field->setText("+" + wholeText(exp));
    // Tweens from the previous flight would go on moving and fading the reused clip, so they end
    // before it is put back at the start.
    vp::killTweensOf(*expStar_);
    expStar_->setPosition(flyFromWin ? 637 : 392, 0);
    expStar_->setAlpha(1);
    // Handing the tweens to tasks_ lets destroy() stop them with the other tasks.
    tasks_.adopt(vp::tween(expStar_, 2, {{vp::Prop::Y, -100}}).task());
    tasks_.adopt(vp::tween(expStar_, 1, {{vp::Prop::Alpha, 0}}, vp::Ease::QuadOut, {}, 1).task());
}

}  // namespace velmar
