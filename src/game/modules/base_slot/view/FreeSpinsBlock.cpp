/*
 * Runs the timed intro of a free-spin run and keeps its two-digit counter. showFreeSpins plays the
 * sound and sends the scatter event at once, then starts two separate timers: one for showBlock,
 * one for the completion event. showBlock marks the run as begun, and showFreeSpinsResult ends it;
 * between the two, further wins update the counter and popup but not the badge.
 */
#include "modules/base_slot/view/FreeSpinsBlock.h"

#include <string>

#include "framework/managers/PopupManager.h"
#include "modules/common/events/SlotEvent.h"
#include "modules/common/events/SpinResultEvent.h"
#include "platform/core/Log.h"
#include "platform/display/Tweens.h"
#include "platform/movie/ClipLibrary.h"
#include "utils/SoundFactory.h"
#include "view/slots/popups/FreeSpinPopup.h"

namespace velmar {

FreeSpinsBlock::FreeSpinsBlock() : vp::SymbolClip(vp::ClipLibrary::instance().symbol("mcFreeSpinCounter")) {
    setMouseEnabled(false);
    setMouseChildren(false);
    // When either digit clip is missing, the counter update returns early while the intro and its
    // events still run.
    mcDigit1 = std::dynamic_pointer_cast<vp::MovieClip>(named("mcDigit1"));
    mcDigit10 = std::dynamic_pointer_cast<vp::MovieClip>(named("mcDigit10"));
    if (!mcDigit1 || !mcDigit10) vp::Logger("FreeSpinsBlock").warn("the free-spin counter has no digit clips");
}

void FreeSpinsBlock::initInstance() {
    setVisible(false);
    if (mcDigit1) mcDigit1->gotoAndStop(kZeroFrame);
    if (mcDigit10) mcDigit10->gotoAndStop(1);
}

void FreeSpinsBlock::showFreeSpins(std::uint32_t freeSpinsLeft, std::int32_t freespinSymbolCount) {
    SoundFactory::playSound("wildItemSound_mc");
    dispatchEvent(SlotEvent(SlotEvent::SCATTER_ANIMATION));
    // Counted from the call, the popup opens at 1 s for 2.5 s, the completion event goes out at
    // 4.5 s, and the badge starts to fade at 1 + 4 = 5 s.
    tasks_.callLater(kShowAt, [this, freeSpinsLeft, freespinSymbolCount] { showBlock(freeSpinsLeft, freespinSymbolCount); });
    tasks_.callLater(kCompleteAt, [this] { dispatchEvent(SpinResultEvent(SpinResultEvent::SHOW_FREESPINS_COMPLETE)); });
}

void FreeSpinsBlock::showBlock(std::uint32_t freeSpinsLeft, std::int32_t freespinSymbolCount) {
    setVisible(true);
    // Free spins won again during a run leave the badge alone.
    if (!_insideFreeSpins) showBadge(freespinSymbolCount);
    // Set only after the badge check above, which would otherwise skip the first badge of a run
    // too.
    _insideFreeSpins = true;
    updateFreeSpinCounter(freeSpinsLeft);
    PopupManager::showPopup(std::make_shared<FreeSpinPopup>(), true, kPopupSeconds);
}

void FreeSpinsBlock::showBadge(std::int32_t freespinSymbolCount) {
    if (!_winMultiplier) {
        _winMultiplier = std::make_shared<vp::SymbolClip>(vp::ClipLibrary::instance().symbol("mcWinMultiplier"));
        _winMultiplier->setPosition(kBadgeX, kBadgeY);
        _winMultiplier->setMouseEnabled(false);
        addChild(_winMultiplier);
    }
    // A badge from an earlier intro may still be waiting to fade or be fading. Both are stopped
    // before the alpha is restored, or the old fade would take the new badge away.
    vp::killTweensOf(*_winMultiplier);
    badgeTasks_.cancelAll();
    _winMultiplier->setAlpha(1);
    // The frame label is built from the symbol count: 3 symbols go to "s3".
    _winMultiplier->gotoAndStop("s" + std::to_string(freespinSymbolCount));
    // The badge has a task scope of its own, so cancelling its fade leaves the intro's timers
    // running.
    badgeTasks_.callLater(kBadgeFadeAfter, [this] {
        badgeTasks_.adopt(vp::tween(_winMultiplier, kBadgeFadeSeconds, {{vp::Prop::Alpha, 0}}, vp::Ease::Linear).task());
    });
}

void FreeSpinsBlock::updateFreeSpinCounter(std::uint32_t count) {
    if (!mcDigit1 || !mcDigit10) return;
    if (count > 99) {
        vp::Logger("FreeSpinsBlock").warn("{} free spins do not fit the counter; it shows 99", count);
        count = 99;
    }
    // For example, 20 shows tens frame 2 and ones frame 10, 7 hides the tens and shows ones frame
    // 7, and 120 is cut to 99.
    const auto digitFrame = [](std::uint32_t d) { return d == 0 ? kZeroFrame : int(d); };
    if (count >= 10) {
        mcDigit10->setVisible(true);
        mcDigit10->gotoAndStop(int(count / 10));
        mcDigit1->gotoAndStop(digitFrame(count % 10));
    } else {
        mcDigit10->setVisible(false);
        mcDigit1->gotoAndStop(digitFrame(count));
    }
}

void FreeSpinsBlock::showFreeSpinsResult() {
    setVisible(false);
    _insideFreeSpins = false;
}

}  // namespace velmar
