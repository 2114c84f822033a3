/*
 * Swaps the picture in a reel cell. Both add methods go through clear first, so at most one of
 * still_ and real_ is set, and the still bitmap taken out goes back to the caller.
 */
#include "modules/base_slot/view/pics/RollPicItem.h"

#include "modules/base_slot/view/pics/WildPic.h"

namespace velmar {

RollPicItem::RollPicItem() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

std::shared_ptr<vp::Bitmap> RollPicItem::clear() {
    auto old = std::move(still_);
    still_.reset();
    // A picture that has since moved to another parent is left there; only a child of this cell is
    // removed.
    if (old && old->parent() == this) removeChild(old.get());
    if (real_) {
        if (real_->parent() == this) removeChild(real_.get());
        real_.reset();
    }
    return old;
}

std::shared_ptr<vp::Bitmap> RollPicItem::addItem(std::shared_ptr<vp::Bitmap> _item) {
    auto old = clear();
    // A null item is accepted and leaves the cell empty.
    still_ = std::move(_item);
    if (still_) {
        still_->setPosition(0, 0);
        addChild(still_);
    }
    return old;
}

std::shared_ptr<vp::Bitmap> RollPicItem::addRealItem(vp::DisplayObjectPtr _item) {
    auto old = clear();
    real_ = std::move(_item);
    if (real_) {
        real_->setPosition(0, 0);
        addChild(real_);
    }
    return old;
}

void RollPicItem::playAnimation() {
    // The cast gives null for an empty cell as well as for other picture types, so both are
    // ignored.
    if (auto* wild = dynamic_cast<WildPic*>(real_.get())) wild->startAnimation();
}

void RollPicItem::stopAnimation() {
    if (auto* wild = dynamic_cast<WildPic*>(real_.get())) wild->stopAnimation();
}

}  // namespace velmar
