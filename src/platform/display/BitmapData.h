#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <cairo.h>

#include "platform/display/ColorTransform.h"
#include "platform/display/Geometry.h"
#include "platform/media/Image.h"

namespace vp {

class DisplayObject;
class Bitmap;

// Pixel data that bitmaps show: a shared vp::Image (premultiplied ARGB32). Many
// BitmapData may wrap one Image, and many Bitmaps one BitmapData.
class BitmapData {
public:
    // `fillArgb` is unpremultiplied 0xAARRGGBB; an opaque bitmap ignores its alpha.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillArgb = 0xFFFFFFFF);
    explicit BitmapData(ImagePtr image);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    int width() const { return image_ ? image_->width : 0; }
    int height() const { return image_ ? image_->height : 0; }
    bool transparent() const { return image_ ? image_->transparent : true; }
    Rect rect() const { return {0, 0, double(width()), double(height())}; }
    // The shared pixels; nullptr once disposed.
    const ImagePtr& image() const { return image_; }

    // Unpremultiplied 0xAARRGGBB; 0 outside.
    std::uint32_t getPixel32(int x, int y) const;
    void fillRect(const Rect& r, std::uint32_t argb);
    // Draws `source` (its content and children, in its own space: its own
    // transform, alpha and colour transform are not applied) through `matrix`
    // and `ct`, clipped to `clip` (in this bitmap's pixels). Works for the stage.
    void draw(const DisplayObject& source, const Matrix& matrix = {}, const ColorTransform* ct = nullptr,
              const Rect* clip = nullptr, bool smoothing = false);
    // Box blur over blurX x blurY pixels, `passes` times, in place.
    void boxBlur(int blurX = 4, int blurY = 4, int passes = 2);
    // Frees the pixels (this wrapper's share of them); the bitmap then draws nothing.
    void dispose();
    // Call after writing pixels directly.
    void changed();

    // Whether every pixel is fully opaque (checked once per change of the pixels).
    bool opaque() const;

    // A cairo surface of the pixels, or of a colour-transformed copy (cached). Owned here.
    cairo_surface_t* surface(const ColorTransform& ct) const;

private:
    friend class Bitmap;
    ImagePtr image_;
    std::vector<Bitmap*> viewers_;  // the bitmaps showing these pixels, told when they change
    mutable cairo_surface_t* surface_ = nullptr;
    mutable cairo_surface_t* tinted_ = nullptr;
    mutable Image tintedPixels_;
    mutable ColorTransform tintedWith_;
    mutable std::optional<bool> opaque_;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

// Wraps an Image's pixels in a cairo surface (not owning them).
cairo_surface_t* cairoSurfaceFor(Image& image);
// The colour transform applied to premultiplied pixels.
void applyColorTransform(const ColorTransform& ct, const std::uint32_t* in, std::uint32_t* out, std::size_t n);

}  // namespace vp
