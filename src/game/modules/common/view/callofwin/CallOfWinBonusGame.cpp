/*
 * Runs the bonus rounds on a panel of buttons in place of items. A button press becomes a pick
 * event and closes the picks; showResult then updates the panel, adds to the total, counts the win
 * and books the sound and the header text. The header steps have their own scope so that the next
 * result can cancel them, while total and count change at once and do not depend on them. Results
 * are ignored until initInstance has made the panel.
 */
#include "modules/common/view/callofwin/CallOfWinBonusGame.h"

#include <cmath>

#include "modules/common/events/SlotEvent.h"
#include "modules/common/view/callofwin/CallOfWinBonusPanel.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/io/Json.h"
#include "utils/AssetGetter.h"

namespace velmar {

namespace {

constexpr double kHeaderStepAt = 1.5;
// Counted from the header step, so the cycle resumes 2.5 s after the result.
constexpr double kCycleAfterHeaderStep = 1;
constexpr double kSoundAt = 0.5;

}  // namespace

CallOfWinBonusGame::CallOfWinBonusGame() = default;

CallOfWinBonusGame::~CallOfWinBonusGame() = default;

bool CallOfWinBonusGame::initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, bool) {
    if (!borrowSkin(slotAssetsGroup)) return false;
    wins_ = 0;
    _stepResult = 0;
    _bonusPanel = std::make_shared<CallOfWinBonusPanel>();
    const bool complete =
        _bonusPanel->initInstance(std::dynamic_pointer_cast<vp::MovieClip>(AssetGetter::getSkinFromObject(slotAssetsGroup, kPanelName)));
    panelListeners_ += _bonusPanel->addEventListener(SlotEvent::BONUS_CARD_SELECT, [this](vp::Event& e) {
        // Buttons 1 to 5 pick items 0 to 4, buttons 6 to 9 items 0 to 3.
        const vp::Json* button = static_cast<SlotEvent&>(e).eventData.json();
        const std::uint32_t item = (button ? vp::json::toUint(button) : 0) % static_cast<std::uint32_t>(kItems);
        _pickedIndex = item;
        // Closed before the event goes out: an answer given during the dispatch may open the picks
        // again through showResult, and a later write would undo that.
        _clickEnabled = false;
        SlotEvent pick(SlotEvent::BONUS_CARD_SELECT, vp::Json(item));
        dispatchEvent(pick);
    });
    _bonusPanel->setPosition(490, 205);
    addChild(_bonusPanel);
    // An incomplete panel stays added and wired; only the return value tells the caller.
    return complete;
}

std::shared_ptr<vp::DisplayObject> CallOfWinBonusGame::pickTarget(std::uint32_t index) const {
    if (!_bonusPanel || index >= _bonusPanel->buttons().size()) return nullptr;
    return _bonusPanel->buttons()[index];
}

void CallOfWinBonusGame::showResult(double result, const std::vector<double>&, std::uint32_t itemIndex) { showResult(result, itemIndex); }

void CallOfWinBonusGame::showResult(double result, std::uint32_t /*itemIndex*/) {
    if (!_bonusPanel) return;
    // NaN, infinite and negative results count as a loss, which also keeps them out of the running
    // total.
    if (!std::isfinite(result) || result < 0) result = 0;
    // A new result stops the header cycle and any header step still due.
    stopHeaderCycle();
    const bool win = result > 0;
    _bonusPanel->setResult(win);
    _clickEnabled = _bonusPanel->picksOpen();
    if (win) {
        steps().callLater(kSoundAt, [this] { playWinSound(); });
    } else {
        steps().callLater(kSoundAt, [this] { playLooseSound(); });
    }
    _currentWin += result;
    _stepResult = result;
    // The round moves on once per win, even when a quicker next result takes
    // over this one's header step.
    if (win && wins_ < static_cast<std::uint32_t>(kRounds)) {
        ++wins_;
        // Wins 1 to 4 move the round from 1 to 5; the fifth only raises the count to 5, which
        // later keeps the header on the win text.
        if (wins_ < static_cast<std::uint32_t>(kRounds)) {
            ++_bonusStep;
            _currentStepText = roundTitle(_bonusStep);
        }
    }
    headerSteps().callLater(kHeaderStepAt, [this] { showBonusResult(); });
}

void CallOfWinBonusGame::showBonusResult() {
    if (_stepResult == 0) {
        setHeader("GAME OVER");
        return;
    }
    setHeader("YOU WIN " + vp::json::numberToText(_stepResult));
    if (wins_ < static_cast<std::uint32_t>(kRounds)) headerSteps().callLater(kCycleAfterHeaderStep, [this] { changeInfoText(); });
}

void CallOfWinBonusGame::resetAssets() {
    if (_bonusPanel) _bonusPanel->resetAssets();
}

void CallOfWinBonusGame::destroy() {
    // Dropped first, because the handler captures this view and the panel is shared, so it could
    // outlive the view.
    panelListeners_.clear();
    if (_bonusPanel) _bonusPanel->destroy();
    ThemedBonusGame::destroy();
}

}  // namespace velmar
