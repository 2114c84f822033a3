#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace vp {

// Shows a BitmapData. Smoothing filters it when scaled or rotated; pixel
// snapping puts an unscaled, unrotated bitmap on whole frame pixels.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(BitmapDataPtr data = nullptr, bool pixelSnapping = true, bool smoothing = false)
        : data_(std::move(data)), pixelSnapping_(pixelSnapping), smoothing_(smoothing) {}

    const BitmapDataPtr& bitmapData() const { return data_; }
    void setBitmapData(BitmapDataPtr d) { data_ = std::move(d); }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s) { smoothing_ = s; }
    bool pixelSnapping() const { return pixelSnapping_; }
    void setPixelSnapping(bool s) { pixelSnapping_ = s; }

    bool isInteractive() const override { return false; }
    void renderContent(RenderContext& rc) const override;
    std::optional<Rect> contentBounds() const override;
    // The drawn shape: pixels with alpha above 0.
    bool hitTestContent(Point p) const override;

private:
    BitmapDataPtr data_;
    bool pixelSnapping_;
    bool smoothing_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace vp
