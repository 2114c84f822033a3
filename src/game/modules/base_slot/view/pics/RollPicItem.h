#pragma once

#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace velmar {

// One cell of a reel's strip: either a still picture (a bitmap over the shared
// pixels of a symbol) or a result picture, at the cell's origin.
class RollPicItem : public vp::Sprite {
public:
    RollPicItem();

    // Shows the still picture; returns the still picture it replaced, if any.
    std::shared_ptr<vp::Bitmap> addItem(std::shared_ptr<vp::Bitmap> _item);
    // Shows the result picture; returns the still picture it replaced, if any.
    std::shared_ptr<vp::Bitmap> addRealItem(vp::DisplayObjectPtr _item);

    // Animates a wild's clip; other pictures have no animation here.
    void playAnimation();
    void stopAnimation();

    const std::shared_ptr<vp::Bitmap>& still() const { return still_; }
    const vp::DisplayObjectPtr& realItem() const { return real_; }

private:
    std::shared_ptr<vp::Bitmap> clear();
    std::shared_ptr<vp::Bitmap> still_;
    vp::DisplayObjectPtr real_;
};

}  // namespace velmar
