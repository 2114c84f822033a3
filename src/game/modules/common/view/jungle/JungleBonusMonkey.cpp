/*
 * Wraps one clip borrowed from the assets movie and runs each result from a start frame to a timed
 * stop. The stop is held in tasks_, so restartMonkey and destroy can cancel it before they touch
 * the clip. With no clip found, the sprite stays empty and results are ignored.
 */
#include "modules/common/view/jungle/JungleBonusMonkey.h"

#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "utils/AssetGetter.h"

namespace velmar {

namespace {

constexpr const char* kClip = "jungleBonusMonkey_mc";
constexpr int kWinFrame = 31, kLossFrame = 3;
constexpr double kHoldAfter = 0.7;

}  // namespace

JungleBonusMonkey::~JungleBonusMonkey() = default;

bool JungleBonusMonkey::initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup) {
    _skin = std::dynamic_pointer_cast<vp::MovieClip>(AssetGetter::getSkinFromObject(slotAssetsGroup, kClip));
    if (!_skin) {
        vp::Logger("JungleBonusMonkey").warn("the assets movie has no {}", kClip);
        return false;
    }
    addChild(_skin);
    _skin->gotoAndStop(1);
    return true;
}

void JungleBonusMonkey::setWinState(bool isWin) {
    if (!_skin) return;
    _skin->gotoAndPlay(isWin ? kWinFrame : kLossFrame);
    std::weak_ptr<vp::MovieClip> clip = _skin;
    tasks_.callLater(kHoldAfter, [clip] {
        if (auto c = clip.lock()) c->stop();
    });
}

void JungleBonusMonkey::restartMonkey() {
    // A stop still due would halt a result started soon after the restart.
    tasks_.cancelAll();
    if (_skin) _skin->gotoAndStop(1);
}

void JungleBonusMonkey::destroy() {
    tasks_.cancelAll();
    if (!_skin) return;
    _skin->stop();
    // A clip that has since moved to another parent is left there; _skin stays set in either case.
    if (_skin->parent() == this) removeChild(_skin);
}

}  // namespace velmar
