/*
 * Wraps a clip taken out of the skin and shows its state by frame number alone: the look plus 0,
 * 10 or 20. initInstance notes the clip's parent and index, and restoreClip uses them to put it
 * back. _clickEnabled gates both hover and pick, so a picked look holds until resetAssets.
 */
#include "modules/common/view/miamibar/MiamiBarBonusItem.h"

#include <algorithm>

#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace velmar {

namespace {

constexpr int kHoverFrames = 10, kPickedFrames = 20;

}  // namespace

MiamiBarBonusItem::MiamiBarBonusItem(std::shared_ptr<vp::MovieClip> skin) { _skin = std::move(skin); }

MiamiBarBonusItem::~MiamiBarBonusItem() = default;

bool MiamiBarBonusItem::initInstance(const std::shared_ptr<vp::DisplayObject>&, std::uint32_t) {
    if (!_skin) return false;
    // Parent and index must be read before addChild, which takes the clip out of the skin.
    home_ = _skin->parent();
    homeIndex_ = home_ ? home_->getChildIndex(_skin.get()) : -1;
    addChild(_skin);
    return true;
}

bool MiamiBarBonusItem::pointerOnShape() const {
    const vp::Stage* s = _skin ? _skin->stage() : nullptr;
    if (!s) return false;
    return _skin->hitTestPoint(s->pointer().x, s->pointer().y, true);
}

void MiamiBarBonusItem::resetAssets(std::uint32_t id) {
    _itemId = std::clamp<std::uint32_t>(id, 1, 5);
    _clickEnabled = true;
    // Look 3 shows frame 3, or 13 when the pointer already rests on the shape.
    if (_skin) _skin->gotoAndStop(static_cast<int>(_itemId) + (pointerOnShape() ? kHoverFrames : 0));
}

void MiamiBarBonusItem::setOverState(bool isOver) {
    if (_clickEnabled && _skin) _skin->gotoAndStop(static_cast<int>(_itemId) + (isOver ? kHoverFrames : 0));
}

void MiamiBarBonusItem::pick() {
    if (!_clickEnabled) return;
    if (_skin) _skin->gotoAndStop(static_cast<int>(_itemId) + kPickedFrames);
    _clickEnabled = false;
}

void MiamiBarBonusItem::restoreClip() {
    // Makes a repeated call harmless: once restored, the clip's parent is no longer this wrapper.
    if (!_skin || _skin->parent() != this || !home_) return;
    removeChild(_skin);
    // The clamp keeps the index valid if the skin now has fewer children.
    home_->addChildAt(_skin, std::clamp(homeIndex_, 0, home_->numChildren()));
}

void MiamiBarBonusItem::destroy() {
    restoreClip();
    ThemedBonusItem::destroy();
}

}  // namespace velmar
