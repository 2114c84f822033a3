/*
 * Keeps an image as premultiplied ARGB and lends cairo surfaces over it to the bitmaps that show
 * it. Colours passed to or read from single pixels are unpremultiplied and converted on the way.
 * The plain surface, one tinted copy and the opacity result are built on demand; changed()
 * discards them and invalidates the viewers, so fillRect, draw and boxBlur end with it. After
 * dispose() there is no image, and these operations do nothing.
 */
#include "platform/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/render/Renderer.h"

namespace vp {

namespace {
// Adding 127 rounds to nearest: channel 3 at alpha 128 is 384 / 255 = 1.506, and (384 + 127) / 255
// gives 2 where plain division would give 1.
std::uint32_t premultiply(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    auto ch = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (ch((argb >> 16) & 0xFF) << 16) | (ch((argb >> 8) & 0xFF) << 8) | ch(argb & 0xFF);
}
}  // namespace

// The surface borrows the pixels without copying, so the image must outlive it and its pixel
// storage must not move. The caller destroys the surface.
cairo_surface_t* cairoSurfaceFor(Image& image) {
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels.data()),
                                               CAIRO_FORMAT_ARGB32, image.width, image.height, image.strideBytes());
}

// Multipliers and offsets apply to unpremultiplied channels. Premultiplied red 64 at alpha 128
// becomes 127.5; an offset of 20 makes it 147.5, stored as 147.5 * 128 / 255 = 74.
void applyColorTransform(const ColorTransform& ct, const std::uint32_t* in, std::uint32_t* out, std::size_t n) {
    const double m[4] = {ct.alphaMultiplier, ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier};
    const double o[4] = {ct.alphaOffset, ct.redOffset, ct.greenOffset, ct.blueOffset};
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t p = in[i];
        const double a = p >> 24;
        double ch[4] = {a, double((p >> 16) & 0xFF), double((p >> 8) & 0xFF), double(p & 0xFF)};
        if (a > 0)
            for (int k = 1; k < 4; ++k) ch[k] = ch[k] * 255.0 / a;  // unpremultiply
        else if (o[0] <= 0) {
            out[i] = 0;
            continue;
        }
        // Clamping before premultiplying again keeps each colour channel at or below alpha, as the
        // pixel format requires.
        for (int k = 0; k < 4; ++k) ch[k] = std::clamp(ch[k] * m[k] + o[k], 0.0, 255.0);
        const double na = ch[0] / 255.0;
        out[i] = (std::uint32_t(std::lround(ch[0])) << 24) | (std::uint32_t(std::lround(ch[1] * na)) << 16) |
                 (std::uint32_t(std::lround(ch[2] * na)) << 8) | std::uint32_t(std::lround(ch[3] * na));
    }
}

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillArgb)
    : image_(std::make_shared<Image>(std::max(width, 0), std::max(height, 0), transparent,
                                     premultiply(transparent ? fillArgb : (fillArgb | 0xFF000000u)))) {}

BitmapData::BitmapData(ImagePtr image) : image_(std::move(image)) {}

BitmapData::~BitmapData() { changed(); }

void BitmapData::changed() {
    if (surface_) cairo_surface_destroy(surface_);
    if (tinted_) cairo_surface_destroy(tinted_);
    surface_ = tinted_ = nullptr;
    opaque_.reset();
    for (Bitmap* b : viewers_) b->invalidateContent();
}

void BitmapData::dispose() {
    // Runs while the image still exists, because the cached surface points into its pixels.
    changed();
    image_.reset();
}

// Points outside the image and disposed data read as 0. Low alpha loses precision: colour 3 at
// alpha 128 is stored as 2 and reads back as (510 + 64) / 128 = 4.
std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!image_ || x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    const std::uint32_t p = image_->at(x, y);
    const std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    auto ch = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}

void BitmapData::fillRect(const Rect& r, std::uint32_t argb) {
    if (!image_) return;
    const Rect c = r.intersected(rect());
    if (c.isEmpty()) return;
    const std::uint32_t v = premultiply(transparent() ? argb : (argb | 0xFF000000u));
    // Clipping has made the coordinates non-negative, so the int cast acts as floor. Partly
    // covered pixels are filled whole: x = 1.5 with width 1 fills columns 1 and 2.
    for (int y = int(c.y); y < int(std::ceil(c.bottom())); ++y)
        for (int x = int(c.x); x < int(std::ceil(c.right())); ++x) image_->at(x, y) = v;
    changed();
}

bool BitmapData::opaque() const {
    if (!image_ || image_->empty()) return false;
    // The full scan is cached until changed() resets it.
    if (!opaque_) {
        const auto& px = image_->pixels;
        opaque_ = std::all_of(px.begin(), px.end(), [](std::uint32_t p) { return (p >> 24) == 0xFF; });
    }
    return *opaque_;
}

// The returned surface stays owned by this object, and a pixel change or a different tint destroys
// it.
cairo_surface_t* BitmapData::surface(const ColorTransform& ct) const {
    if (!image_ || image_->empty()) return nullptr;
    if (!surface_) {
        // Pixels without a transparent one draw as a plain copy (much cheaper than blending).
        surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image_->pixels.data()),
                                                       opaque() ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                                       image_->width, image_->height, image_->strideBytes());
    }
    if (ct.isAlphaOnly()) return surface_;
    // One tint is cached, so bitmaps sharing this data under different tints rebuild it whenever
    // they alternate.
    if (!tinted_ || !(tintedWith_ == ct)) {
        ColorTransform noAlpha = ct;
        noAlpha.alphaMultiplier = 1;  // alpha is applied while painting
        tintedPixels_ = Image(image_->width, image_->height, image_->transparent);
        applyColorTransform(noAlpha, image_->pixels.data(), tintedPixels_.pixels.data(), image_->pixels.size());
        if (tinted_) cairo_surface_destroy(tinted_);
        tinted_ = cairoSurfaceFor(tintedPixels_);
        tintedWith_ = ct;
    }
    return tinted_;
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform* ct, const Rect* clip,
                      bool smoothing) {
    if (!image_ || image_->empty()) return;
    Renderer::drawInto(*image_, source, matrix, ct ? *ct : ColorTransform{}, clip, smoothing);
    // Drawing may leave alpha below 255, which an image without transparency must not have.
    if (!image_->transparent)
        for (auto& p : image_->pixels) p |= 0xFF000000u;
    // After drawing: a bitmap of these pixels in `source` saw them as they were.
    changed();
}

// Each pass blurs rows into `tmp`, then columns back into the image. Working on premultiplied
// values keeps the colour of clear pixels from bleeding into their neighbours.
void BitmapData::boxBlur(int blurX, int blurY, int passes) {
    if (!image_ || image_->empty()) return;
    const int w = image_->width, h = image_->height;
    std::vector<std::uint32_t> tmp(image_->pixels.size());
    auto blurLine = [](const std::uint32_t* src, std::uint32_t* dst, int n, int step, int box) {
        // Even without blur on this axis the line must be copied, since the other axis reads from
        // the destination buffer.
        if (box <= 1) {
            for (int i = 0; i < n; ++i) dst[i * step] = src[i * step];
            return;
        }
        // An even box leans towards lower indices: 4 gives lo = 2 and hi = 1, while 3 gives 1 on
        // both sides.
        const int lo = box / 2, hi = box - lo - 1;  // window [i - lo, i + hi]
        std::uint32_t sum[4] = {0, 0, 0, 0};
        // Indices past either end repeat the edge pixel, so borders don't darken.
        auto px = [&](int i) { return src[std::clamp(i, 0, n - 1) * step]; };
        auto addPx = [&](std::uint32_t p, int sign) {
            // With sign -1 the unsigned product wraps, but the sum comes out right because its
            // true value is never negative.
            for (int k = 0; k < 4; ++k) sum[k] += sign * ((p >> (8 * k)) & 0xFF);
        };
        for (int i = -lo; i <= hi; ++i) addPx(px(i), 1);
        // The running sum drops one pixel and gains one per step, so the cost doesn't grow with
        // the box. For box 3 over 0, 0, 90 the middle output is (90 + 1) / 3 = 30.
        for (int i = 0; i < n; ++i) {
            std::uint32_t out = 0;
            for (int k = 0; k < 4; ++k) out |= ((sum[k] + box / 2) / box) << (8 * k);
            dst[i * step] = out;
            addPx(px(i - lo), -1);
            addPx(px(i + hi + 1), 1);
        }
    };
    auto& pix = image_->pixels;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; ++y) blurLine(&pix[std::size_t(y) * w], &tmp[std::size_t(y) * w], w, 1, blurX);
        // Neighbours in a column lie `w` entries apart, hence the step.
        for (int x = 0; x < w; ++x) blurLine(&tmp[x], &pix[x], h, w, blurY);
    }
    changed();
}

}  // namespace vp
