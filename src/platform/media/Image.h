#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vp {

// Pixels in cairo's CAIRO_FORMAT_ARGB32 layout: 32 bits per pixel, native-endian
// 0xAARRGGBB, alpha-premultiplied, rows `width` pixels apart. Decoders produce it,
// bitmaps share it, the renderer draws from it without conversion.
struct Image {
    int width = 0;
    int height = 0;
    bool transparent = true;
    std::vector<std::uint32_t> pixels;

    Image() = default;
    Image(int w, int h, bool transparent_ = true, std::uint32_t fill = 0)
        : width(w), height(h), transparent(transparent_), pixels(static_cast<std::size_t>(w) * h, fill) {}
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    int strideBytes() const { return width * 4; }
    bool empty() const { return width <= 0 || height <= 0; }
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace vp
