/*
 * Runs the liana's clip from its win or loss frame and schedules the return to frame 1, holding
 * the clip weakly so that one already gone is skipped.
 */
#include "modules/common/view/jungle/JungleBonusItem.h"

#include "platform/display/MovieClip.h"

namespace velmar {

namespace {

constexpr int kWinFrame = 31, kLossFrame = 3;
constexpr double kBackToIdleAfter = 0.6;

}  // namespace

void JungleBonusItem::setResultState(bool isWin) {
    if (!_skin) return;
    _skin->gotoAndPlay(isWin ? kWinFrame : kLossFrame);
    std::weak_ptr<vp::MovieClip> clip = _skin;
    tasks().callLater(kBackToIdleAfter, [clip] {
        if (auto c = clip.lock()) c->gotoAndStop(1);
    });
}

}  // namespace velmar
