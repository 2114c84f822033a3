#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace vp {

// Shows a BitmapData. Smoothing filters it when scaled or rotated; pixel
// snapping puts an unscaled, unrotated bitmap on whole frame pixels.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(BitmapDataPtr data = nullptr, bool pixelSnapping = true, bool smoothing = false);
    ~Bitmap() override;

    const BitmapDataPtr& bitmapData() const { return data_; }
    void setBitmapData(BitmapDataPtr d);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s) {
        if (s != smoothing_) smoothing_ = s, invalidateContent();
    }
    bool pixelSnapping() const { return pixelSnapping_; }
    void setPixelSnapping(bool s) {
        if (s != pixelSnapping_) pixelSnapping_ = s, invalidateContent();
    }

    bool isInteractive() const override { return false; }
    void renderContent(RenderContext& rc) const override;
    std::optional<Rect> contentBounds() const override;
    // All of it, when no pixel is transparent.
    std::optional<Rect> opaqueContentBounds() const override;
    // The drawn shape: pixels with alpha above 0.
    bool hitTestContent(Point p) const override;

private:
    friend class BitmapData;
    BitmapDataPtr data_;
    bool pixelSnapping_;
    bool smoothing_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace vp
