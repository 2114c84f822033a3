/*
 * Runs five reels through a spin and stops them one after another from the left. spin starts all
 * reels and notes the time; stopRolls turns the result into columns, chooses a stop sound for each
 * reel and begins a chain in which each stopSpin callback schedules the next reel. The last
 * callback dispatches STOP_ROLLS_COMPLETE. initInstance must come first, as it creates the reels
 * the other calls work on.
 */
#include "modules/base_slot/view/RollsContainer.h"

#include <algorithm>

#include "modules/common/events/SpinResultEvent.h"
#include "platform/display/InputEvents.h"
#include "utils/SoundFactory.h"

namespace velmar {

RollsContainer::RollsContainer() = default;
RollsContainer::~RollsContainer() {
    for (auto& roll : _rollsArray) roll->destroy();
}

void RollsContainer::initInstance() {
    destroy();
    for (std::size_t i = 0; i < kRollX.size(); ++i) {
        auto roll = std::make_shared<Roll>();
        roll->setRollId(unsigned(i + 1));
        roll->setX(kRollX[i]);
        _rollsArray.push_back(roll);
        addChild(roll);
    }
}

// Listens on the reels that exist now; initInstance replaces them and clears swipes_, so this has
// to be called again after it.
void RollsContainer::setSwipeListener(vp::Listener listener) {
    // Swipe gestures are recognised by the input router by default.
    for (auto& roll : _rollsArray) swipes_ += roll->addEventListener(vp::SwipeEvent::SWIPE, listener);
}

void RollsContainer::spin() {
    // A fade of the rotation sound still pending from the last stop would otherwise cut off the
    // loop started below.
    rotateFade_.cancel();
    _spinStartTimestamp = vp::Scheduler::instance().wallMillis();
    for (auto& roll : _rollsArray) roll->startSpin();
    SoundFactory::playSound("rotateSound_mc", true, 0.5);
}

bool RollsContainer::checkRowForBonusSymbol(const Column& column) {
    return std::find(column.begin(), column.end(), BONUS_ID) != column.end();
}

// Counts the reels holding a bonus, not the symbols. Bonuses on reels 1, 3 and 5 give "bonus",
// "default", "wait", "default", "stop_wait"; a fourth such reel is "bonus" again.
std::array<std::string, 5> RollsContainer::soundAnalize(const Pics& pics) {
    std::array<std::string, 5> kinds;
    int bonusReels = 0;
    for (std::size_t i = 0; i < pics.size(); ++i) {
        if (!checkRowForBonusSymbol(pics[i])) {
            kinds[i] = "default";
            continue;
        }
        ++bonusReels;
        kinds[i] = bonusReels == 2 ? "wait" : bonusReels == 3 ? "stop_wait" : "bonus";
    }
    return kinds;
}

// Turns rows of reels into reels of rows: pics[2][0] in the data becomes pics[0][2]. A missing row
// or cell becomes 0, which the reel draws as an empty picture.
RollsContainer::Pics RollsContainer::columnsOf(const vp::Json& combination) {
    Pics pics{};
    const vp::Json* rows = vp::json::find(combination, "pics");
    for (std::size_t row = 0; row < 3; ++row) {
        const vp::Json* r = rows && rows->is_array() && row < rows->size() ? &(*rows)[row] : nullptr;
        for (std::size_t reel = 0; reel < 5; ++reel) {
            const vp::Json* id = r && r->is_array() && reel < r->size() ? &(*r)[reel] : nullptr;
            pics[reel][row] = id ? vp::json::toInt(id) : 0;
        }
    }
    return pics;
}

void RollsContainer::stopRolls(const vp::Json& combination) {
    if (_rollsArray.size() != kRollX.size()) return;
    const double elapsed = double(vp::Scheduler::instance().wallMillis() - _spinStartTimestamp) / 1000;
    // A result that comes early waits until the reels have turned for kMinSpinSeconds; a later one
    // starts the stop with no delay.
    const double delay = std::max(0.0, kMinSpinSeconds - elapsed);
    rotateFade_ = tasks_.callLater(delay + kRotateFadeAfter, [] { SoundFactory::stopSoundSlow("rotateSound_mc"); });
    // Shared, because the delayed steps read both tables after this call has returned.
    auto pics = std::make_shared<const Pics>(columnsOf(combination));
    auto kinds = std::make_shared<const std::array<std::string, 5>>(soundAnalize(*pics));
    tasks_.callLater(delay, [this, pics, kinds] { stopStep(0, pics, kinds); });
}

void RollsContainer::stopStep(std::size_t i, std::shared_ptr<const Pics> pics,
                              std::shared_ptr<const std::array<std::string, 5>> kinds) {
    // Only the reel right after the second bonus reel gets the longer gap and starts the waiting
    // sound. The sound is stopped at the third bonus reel, or at the last reel if none comes.
    const bool holdBack = i > 0 && (*kinds)[i - 1] == "wait";
    const double gap = holdBack ? kBonusGap : kStepGap;
    if (holdBack) tasks_.callLater(kWaitSoundAfter, [] { SoundFactory::playSound("bonusWaitSound_mc", true); });
    if ((*kinds)[i] == "stop_wait" || i == 4)
        tasks_.callLater(gap + kWaitSoundAfter, [] { SoundFactory::stopSound("bonusWaitSound_mc"); });
    tasks_.callLater(gap + kStopAfterGap, [this, i, pics, kinds] {
        std::function<void()> next;
        if (i + 1 < _rollsArray.size()) next = [this, i, pics, kinds] { stopStep(i + 1, pics, kinds); };
        else next = [this] { rollsStopped(); };
        _rollsArray[i]->stopSpin((*pics)[i], (*kinds)[i], std::move(next));
    });
}

// Sent as the last reel begins to settle, while its cells are still moving home.
void RollsContainer::rollsStopped() { dispatchEvent(SpinResultEvent(SpinResultEvent::STOP_ROLLS_COMPLETE)); }

void RollsContainer::showWinSymbols(const std::vector<int>& symbolArray) {
    for (auto& roll : _rollsArray) roll->stopFade();
    // Each entry is the row to blink on that reel; a value outside 0 to 2 leaves the reel still.
    for (std::size_t i = 0; i < _rollsArray.size() && i < symbolArray.size(); ++i) _rollsArray[i]->fadeWinImage(symbolArray[i]);
}

void RollsContainer::destroy() {
    // Pending steps index _rollsArray, so they are cancelled before it is emptied.
    tasks_.cancelAll();
    swipes_.clear();
    for (auto& roll : _rollsArray) {
        roll->destroy();
        if (roll->parent() == this) removeChild(roll);
    }
    _rollsArray.clear();
}

}  // namespace velmar
