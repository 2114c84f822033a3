#pragma once

#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace vp {
class Stage;
}

namespace velmar {

// The default locker: a blurred snapshot of the whole screen at half brightness.
// The snapshot is taken when the locker reaches the stage and on each stage resize.
class BlurredLockerLayer : public vp::Sprite {
public:
    BlurredLockerLayer();
    ~BlurredLockerLayer() override;

    void draw();
    const vp::BitmapPtr& screenBitmap() const { return screenBitmap_; }

private:
    void init();
    void release();

    vp::Stage* stage_ = nullptr;
    std::shared_ptr<vp::Shape> hitArea_;
    vp::BitmapPtr screenBitmap_;
    vp::BitmapDataPtr bmd_;
    vp::ConnectionBag life_;
    vp::ScopedConnection resize_;
};

}  // namespace velmar
