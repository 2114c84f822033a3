#include "modules/common/view/wildwest/WildWestBonusItem.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/Tweens.h"

namespace velmar {

namespace {

constexpr double kMoneyFade = 0.5;

}  // namespace

bool WildWestBonusItem::initInstance(const std::shared_ptr<vp::DisplayObject>&, std::uint32_t itemId) {
    _itemId = itemId;
    _skin = bonusSkin_ ? bonusSkin_->getChild<vp::MovieClip>(clipName(itemId)) : nullptr;
    if (!_skin) {
        vp::Logger("WildWestBonusItem").warn("the bonus skin has no clip {}", clipName(itemId));
        return false;
    }
    placeInSkin_ = bonusSkin_->getChildIndex(_skin.get());
    addChild(_skin);
    _skin->gotoAndStop(1);
    if (auto n = number_mc()) n->gotoAndStop(number());
    return true;
}

std::shared_ptr<vp::MovieClip> WildWestBonusItem::part(const std::string& name) const {
    return _skin ? _skin->getChild<vp::MovieClip>(name) : nullptr;
}

void WildWestBonusItem::setResult(bool isWin) {
    if (!isWin) return;
    if (auto money = money_mc()) tasks().adopt(vp::tween(*money, kMoneyFade, {{vp::Prop::Alpha, 1}}, vp::Ease::Linear).task());
}

void WildWestBonusItem::setOverState(bool isOver) {
    if (!_skin) return;
    _skin->gotoAndStop(isOver ? 2 : 1);
    if (auto n = number_mc()) n->gotoAndStop(isOver ? 10 + number() : number());
}

void WildWestBonusItem::resetAssets() {
    if (auto face = face_mc()) {
        // Frames 1 to the last; the first and the last come half as often.
        const int frames = face->totalFrames();
        face->gotoAndStop(static_cast<int>(std::lround(vp::Random::instance().next() * (frames - 1))) + 1);
    }
    if (auto money = money_mc()) {
        vp::killTweensOf(*money);
        money->setAlpha(0);
    }
    if (auto* s = stage()) {
        const vp::Point p = s->pointer();
        setOverState(hitTestPoint(p.x, p.y, true));
    }
}

void WildWestBonusItem::giveBack() {
    tasks().cancelAll();
    if (!_skin || !bonusSkin_ || _skin->parent() != this) return;
    if (auto money = money_mc()) vp::killTweensOf(*money);
    bonusSkin_->addChildAt(_skin, std::min(std::max(placeInSkin_, 0), bonusSkin_->numChildren()));
}

}  // namespace velmar
