/*
 * Moves a clip of the skin into a container of its own and drives its number, money and face
 * parts. The constructor remembers the clip's parent and depth, and giveBack uses them to undo the
 * move. Each part is looked up by name when needed, and a part that is absent is skipped.
 */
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

WildWestBonusItem::WildWestBonusItem(std::shared_ptr<vp::MovieClip> skin, std::uint32_t id) {
    _skin = std::move(skin);
    _itemId = id;
    if (_skin) {
        // Parent and index are read before addChild, which takes the clip out of the skin.
        home_ = _skin->parent();
        homeIndex_ = home_ ? home_->getChildIndex(_skin.get()) : -1;
        addChild(_skin);
        _skin->gotoAndStop(1);
        if (auto n = number_mc()) n->gotoAndStop(static_cast<int>(_itemId));
    }
    listenToPointer(*this);
}

WildWestBonusItem::~WildWestBonusItem() = default;

bool WildWestBonusItem::initInstance(const std::shared_ptr<vp::DisplayObject>&, std::uint32_t) {
    if (!_skin) vp::Logger("WildWestBonusItem").warn("the bonus skin has no clip {}", clipName(_itemId));
    return _skin != nullptr;
}

std::shared_ptr<vp::MovieClip> WildWestBonusItem::part(const std::string& name) const {
    return _skin ? _skin->getChild<vp::MovieClip>(name) : nullptr;
}

void WildWestBonusItem::setResult(bool isWin) {
    if (!isWin) return;
    // The item's tasks own the fade, so cancelAll in giveBack stops it.
    if (auto money = money_mc()) tasks().adopt(vp::tween(*money, kMoneyFade, {{vp::Prop::Alpha, 1}}, vp::Ease::Linear).task());
}

void WildWestBonusItem::setOverState(bool isOver) {
    if (!_skin) return;
    _skin->gotoAndStop(isOver ? 2 : 1);
    const int n = static_cast<int>(_itemId);
    // Item 3 shows number frame 3, or 13 under the pointer.
    if (auto number = number_mc()) number->gotoAndStop(isOver ? 10 + n : n);
}

void WildWestBonusItem::resetAssets() {
    if (auto face = face_mc()) {
        // Frames 1 to the last; the first and the last come half as often.
        const int frames = face->totalFrames();
        // With 5 frames a draw of 0.1 gives 0.4, which rounds to 0 and shows frame 1; a draw of
        // 0.5 gives 2 and shows frame 3.
        face->gotoAndStop(static_cast<int>(std::lround(vp::Random::instance().next() * (frames - 1))) + 1);
    }
    if (auto money = money_mc()) {
        vp::killTweensOf(*money);
        money->setAlpha(0);
    }
    _clickEnabled = true;
    if (auto* s = stage()) {
        const vp::Point p = s->pointer();
        setOverState(hitTestPoint(p.x, p.y, true));
    }
}

void WildWestBonusItem::giveBack() {
    tasks().cancelAll();
    // Once the clip has left this container there is nothing to return, so a second call does no
    // harm.
    if (!_skin || !home_ || _skin->parent() != this) return;
    if (auto money = money_mc()) vp::killTweensOf(*money);
    // The clamp keeps the index valid when the skin now has fewer children than at the taking.
    home_->addChildAt(_skin, std::min(std::max(homeIndex_, 0), home_->numChildren()));
}

}  // namespace velmar
