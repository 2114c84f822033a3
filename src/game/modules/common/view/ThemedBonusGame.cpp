/*
 * Runs a bonus of several rounds on a skin borrowed from the slot's assets movie. A click closes
 * the round and goes out as an event; showResult then takes the answer and plays it back in timed
 * steps: the picked item, its prize panel, the other items and, after a prize, the next round.
 * Playback runs on steps_ and the alternating header on headerCycle_, so the header can be stopped
 * alone. Items, panels and round markers are matched by index, so gaps are kept as null entries.
 */
#include "modules/common/view/ThemedBonusGame.h"

#include <algorithm>
#include <cmath>

#include "modules/common/events/SlotEvent.h"
#include "modules/common/view/ThemedBonusItem.h"
#include "platform/core/Log.h"
#include "platform/display/InputEvents.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/display/Tweens.h"
#include "platform/io/Json.h"
#include "utils/AssetGetter.h"
#include "utils/SoundFactory.h"

namespace velmar {

namespace {

const vp::Logger& logger() {
    static const vp::Logger l("ThemedBonusGame");
    return l;
}

std::string digits(double v) { return vp::json::numberToText(v); }

constexpr const char* kTotalWin = "TOTAL WIN: ";
constexpr const char* kYouWin = "YOU WIN ";
constexpr const char* kGameOver = "GAME OVER";
// Seconds. The first two count from showResult, while the other items and the restart count from
// showUserResult, so they come at 2 and 5 s after the answer.
constexpr double kUserResultAt = 1;
constexpr double kBonusResultAt = 1.5;
constexpr double kOtherItemsAfter = 1;
constexpr double kRestartAfter = 4;
constexpr double kTextFieldAfter = 1;
constexpr double kFirstChangeAfter = 2.4;
constexpr double kChangeEvery = 2.1;
constexpr double kUserPanelFade = 1;
constexpr double kOtherPanelFade = 0.5;

}  // namespace

ThemedBonusGame::ThemedBonusGame() = default;

ThemedBonusGame::~ThemedBonusGame() = default;

std::string ThemedBonusGame::roundTitle(std::uint32_t round) {
    // The last round, and any number beyond it, gets the final title.
    return round >= static_cast<std::uint32_t>(kRounds) ? "FINAL ROUND" : "BONUS ROUND " + std::to_string(round);
}

bool ThemedBonusGame::borrowSkin(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup) {
    _skin = std::dynamic_pointer_cast<vp::MovieClip>(AssetGetter::getSkinFromObject(slotAssetsGroup, kSkinName));
    if (!_skin) {
        logger().error("the assets movie has no {}", kSkinName);
        return false;
    }
    addChild(_skin);
    _winText = _skin->getChild<vp::MovieClip>("mcWinText");
    _winField = _winText ? _winText->getChild<vp::TextField>("tfWin") : nullptr;
    // The skin is shared, so a fade left over from earlier use is stopped and undone.
    if (_winText) {
        vp::killTweensOf(*_winText);
        _winText->setAlpha(1);
    }
    _clickEnabled = true;
    _currentWin = 0;
    _bonusStep = 1;
    _currentStepText = roundTitle(1);
    setHeader(_currentStepText);
    return true;
}

// Returns false when the skin is missing or an item fails to set up. In the second case the view
// is still fully built.
bool ThemedBonusGame::initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, bool /*isSuperbonus*/) {
    if (!borrowSkin(slotAssetsGroup)) return false;
    prepareSkin();

    _bonusResultArray.clear();
    // The panels are collected before the items are made, because insertItem places the items
    // relative to the first one. A missing panel stays as null to keep the numbering.
    for (int n = 1; n <= kItems; ++n) _bonusResultArray.push_back(_skin->getChild<vp::MovieClip>("mcResult" + std::to_string(n)));

    bool complete = true;
    // addItem stands before the && so that it runs for every item, even after one has failed.
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kItems); ++i) complete = addItem(slotAssetsGroup, i) && complete;

    for (auto& panel : _bonusResultArray) {
        if (!panel) continue;
        vp::killTweensOf(*panel);
        panel->setAlpha(0);
        // The panels take no pointer input, so even an invisible one cannot catch a click meant
        // for an item.
        panel->setMouseEnabled(false);
        panel->setMouseChildren(false);
    }
    _bonusStarsArray.clear();
    for (std::uint32_t r = 1; r <= static_cast<std::uint32_t>(kRounds); ++r) {
        auto m = marker(r);
        if (m) m->gotoAndStop(1);
        _bonusStarsArray.push_back(m);
    }
    return complete;
}

bool ThemedBonusGame::addItem(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, std::uint32_t index) {
    auto item = makeItem(index);
    const bool complete = initItem(item, slotAssetsGroup, index);
    wireItem(item, index);
    insertItem(item);
    const vp::Point at = itemPosition(index);
    item->setPosition(at.x, at.y);
    // Added even if its setup failed, so that array position and item index stay equal.
    _bonusItemArray.push_back(item);
    return complete;
}

bool ThemedBonusGame::initItem(const std::shared_ptr<ThemedBonusItem>& item, const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup,
                               std::uint32_t index) {
    return item->initInstance(slotAssetsGroup, index);
}

void ThemedBonusGame::wireItem(const std::shared_ptr<ThemedBonusItem>& item, std::uint32_t i) {
    itemListeners_ += item->addEventListener(vp::PointerEvent::CLICK, [this, i](vp::Event&) { itemClickHandler(i); });
    itemListeners_ += item->addEventListener(vp::PointerEvent::OVER, [this, i](vp::Event&) { itemOverHandler(i); });
    itemListeners_ += item->addEventListener(vp::PointerEvent::OUT, [this, i](vp::Event&) { itemOutHandler(i); });
    item->setUseHandCursor(true);
    // The item itself becomes the pointer target, not one of its parts.
    item->setMouseChildren(false);
}

std::shared_ptr<vp::DisplayObject> ThemedBonusGame::pickTarget(std::uint32_t index) const {
    return index < _bonusItemArray.size() ? _bonusItemArray[index] : nullptr;
}

std::shared_ptr<vp::MovieClip> ThemedBonusGame::marker(std::uint32_t round) const {
    const std::string name = markerName(round);
    if (name.empty() || !_skin) return nullptr;
    return _skin->getChild<vp::MovieClip>(name);
}

// Puts the item below the first result panel and below the child directly under that panel. With
// the panel at index 6 the item goes to 5 and the panel moves to 7, so the next item goes to 6,
// above the previous one. Without a panel the item goes on top.
void ThemedBonusGame::insertItem(const std::shared_ptr<ThemedBonusItem>& item) {
    const int panel = _bonusResultArray.empty() || !_bonusResultArray[0] ? -1 : _skin->getChildIndex(_bonusResultArray[0].get());
    if (panel < 0) {
        _skin->addChild(item);
        return;
    }
    _skin->addChildAt(item, std::max(panel - 1, 0));
}

std::string ThemedBonusGame::headerText() const { return _winField ? _winField->text() : std::string(); }

void ThemedBonusGame::setHeader(const std::string& text) {
    if (_winField) _winField->setText(text);
}

void ThemedBonusGame::itemClickHandler(std::uint32_t index) {
    if (!_clickEnabled) return;
    // Stays closed until openRound(), so a round reports one click.
    _clickEnabled = false;
    reportPick(index);
}

void ThemedBonusGame::reportPick(std::uint32_t index) {
    // Zero-based, and kept as a fallback for an answer that names no valid item.
    _pickedIndex = index;
    SlotEvent pick(SlotEvent::BONUS_CARD_SELECT, vp::Json(index));
    dispatchEvent(pick);
}

void ThemedBonusGame::itemOverHandler(std::uint32_t index) {
    if (_clickEnabled) _bonusItemArray[index]->setOverState(true);
}

void ThemedBonusGame::itemOutHandler(std::uint32_t index) {
    if (_clickEnabled) _bonusItemArray[index]->setOverState(false);
}

double ThemedBonusGame::prizeOf(std::uint32_t index) const {
    // A missing or non-finite entry counts as no prize, so short answers need no special handling
    // elsewhere.
    return index < _stepArray.size() && std::isfinite(_stepArray[index]) ? _stepArray[index] : 0;
}

void ThemedBonusGame::stopHeaderCycle() { headerCycle_.cancelAll(); }

// The sign of the result decides the picked item's look and the sound; the step array decides the
// panels, the closing text and whether another round follows.
void ThemedBonusGame::showResult(double result, const std::vector<double>& stepArray, std::uint32_t itemIndex) {
    if (destroyed_ || _bonusItemArray.empty()) return;
    if (!std::isfinite(result)) result = 0;
    _stepArray = stepArray;
    // The answer counts items from 1. If it names item 0 while index 2 was picked, item 3 is
    // shown, which is index 2 again.
    if (itemIndex < 1 || itemIndex > static_cast<std::uint32_t>(kItems)) {
        logger().warn("answer names item {}; showing the pick {}", itemIndex, _pickedIndex + 1);
        itemIndex = _pickedIndex + 1;
    }
    _itemIndex = itemIndex;
    stopHeaderCycle();
    setHeader("");
    if (_winText) {
        vp::killTweensOf(*_winText);
        _winText->setAlpha(1);
    }
    showItemResult(_itemIndex - 1, result > 0, true);
    if (result > 0) {
        steps_.callLater(soundDelay(), [this] { playWinSound(); });
    } else {
        steps_.callLater(soundDelay(), [this] { playLooseSound(); });
    }
    // Added at once, but the header shows the sum only in the next round: wins of 50 and 30 give a
    // total of 80.
    _currentWin += result;
    steps_.callLater(kUserResultAt, [this] { showUserResult(); });
    steps_.callLater(kBonusResultAt, [this] { showBonusResult(); });
}

void ThemedBonusGame::showItemResult(std::uint32_t index, bool isWin, bool /*picked*/) { _bonusItemArray[index]->setResult(isWin); }

void ThemedBonusGame::playWinSound() { SoundFactory::playSound("bonusWinSound_mc"); }

void ThemedBonusGame::playLooseSound() { SoundFactory::playSound("bonusLooseSound_mc"); }

void ThemedBonusGame::showPanel(std::uint32_t index, double prize, double fadeSeconds) {
    const auto& panel = _bonusResultArray[index];
    if (!panel) return;
    auto field = panel->getChild<vp::TextField>("tfResult");
    auto noPrize = panel->getChild<vp::DisplayObject>("mcGameOver");
    // With no prize the number stays blank, and the mark appears if the theme uses one.
    if (field) field->setText(prize != 0 ? digits(prize) : "");
    if (noPrize) noPrize->setVisible(prize == 0 && showsNoPrizeMark());
    steps_.adopt(vp::tween(*panel, fadeSeconds, {{vp::Prop::Alpha, 1}}, vp::Ease::Linear).task());
}

void ThemedBonusGame::showUserResult() {
    const std::uint32_t picked = _itemIndex - 1;
    const double prize = prizeOf(picked);
    // Another round needs a prize and a round left to play; otherwise the result simply stays on
    // display.
    if (prize != 0 && _bonusStep < static_cast<std::uint32_t>(kRounds)) {
        steps_.callLater(kRestartAfter, [this] { restartGame(); });
    }
    showPanel(picked, prize, kUserPanelFade);
    steps_.callLater(kOtherItemsAfter, [this] { showOtherItems(); });
}

void ThemedBonusGame::showBonusResult() {
    // The header changes here only when there is no prize. A win is announced later, together with
    // the other items.
    if (prizeOf(_itemIndex - 1) == 0) setHeader(kGameOver);
}

void ThemedBonusGame::showOtherItems() {
    const std::uint32_t picked = _itemIndex - 1;
    for (std::uint32_t i = 0; i < _bonusItemArray.size(); ++i) {
        if (i == picked) continue;
        const double prize = prizeOf(i);
        if (prize != 0) {
            showItemResult(i, true, false);
            showPanel(i, prize, kOtherPanelFade);
        } else {
            showPanel(i, 0, kOtherPanelFade);
            showItemResult(i, false, false);
        }
    }
    const double prize = prizeOf(picked);
    if (prize != 0) setHeader(kYouWin + digits(prize));
}

void ThemedBonusGame::markRoundWon(std::uint32_t round) {
    // Rounds count from 1 and the array from 0; rounds without a marker are passed over.
    if (round >= 1 && round <= _bonusStarsArray.size() && _bonusStarsArray[round - 1]) {
        _bonusStarsArray[round - 1]->gotoAndStop(2);
    }
}

void ThemedBonusGame::restartGame() {
    resetRound();
    // Marks the round just won, so it has to come before the step is raised.
    markRoundWon(_bonusStep);
    ++_bonusStep;
    openRound();
}

void ThemedBonusGame::openRound() {
    for (auto& panel : _bonusResultArray) {
        if (!panel) continue;
        // A fade still running would bring the panel back after its alpha is set to 0.
        vp::killTweensOf(*panel);
        panel->setAlpha(0);
    }
    _currentStepText = roundTitle(_bonusStep);
    setHeader(_currentStepText);
    // The title stands for 1 s, then the total for 2.4 s, and from then on the two alternate every
    // 2.1 s.
    headerCycle_.callLater(kTextFieldAfter, [this] { updateTextField(); });
    _clickEnabled = true;
}

void ThemedBonusGame::updateTextField() {
    setHeader(kTotalWin + digits(_currentWin));
    headerCycle_.callLater(kFirstChangeAfter, [this] { changeInfoText(); });
}

void ThemedBonusGame::changeInfoText() {
    // Compares with the text on display instead of keeping a flag; anything other than the round
    // title is followed by the title.
    if (headerText() == _currentStepText) {
        setHeader(kTotalWin + digits(_currentWin));
    } else {
        setHeader(_currentStepText);
    }
    headerCycle_.callLater(kChangeEvery, [this] { changeInfoText(); });
}

// Leaves the borrowed header empty and fully visible. Playback steps already booked are not
// cancelled here.
void ThemedBonusGame::bonusEnded() {
    stopHeaderCycle();
    setHeader("");
    if (_winText) {
        vp::killTweensOf(*_winText);
        _winText->setAlpha(1);
    }
}

void ThemedBonusGame::resetAssets() {
    for (auto& item : _bonusItemArray) item->resetAssets();
}

void ThemedBonusGame::destroy() {
    if (destroyed_) return;
    // Set before the teardown, so a late answer is turned away by showResult.
    destroyed_ = true;
    _clickEnabled = false;
    steps_.cancelAll();
    headerCycle_.cancelAll();
    itemListeners_.clear();
    if (_winText) vp::killTweensOf(*_winText);
    // The panels belong to the borrowed skin and may outlive the view, so their fades must end
    // here.
    for (auto& panel : _bonusResultArray) {
        if (panel) vp::killTweensOf(*panel);
    }
    for (auto& item : _bonusItemArray) {
        item->destroy();
        // Items were added to the skin, not to this view, so they would stay on it unless removed
        // one by one.
        if (auto* parent = item->parent()) parent->removeChild(item.get());
    }
}

}  // namespace velmar
