#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/media/Image.h"

namespace vp::picture {

// Pictures larger than this on either side are refused before decoding.
inline constexpr int kMaxDimension = 4096;

struct Decoded {
    ImagePtr image;     // null on failure
    std::string error;  // why, when `image` is null
    explicit operator bool() const { return image != nullptr; }
};

// PNG or JPEG bytes into premultiplied ARGB32. Anything else (an HTML page, a
// truncated file, a picture over `maxDimension`) is an error value.
Decoded decode(std::string_view bytes, int maxDimension = kMaxDimension);
Decoded decodeFile(const std::filesystem::path& file, int maxDimension = kMaxDimension);

// PNG of the whole image, alpha kept when the image is transparent; nullopt on failure.
std::optional<std::string> encodePng(const Image& image);

}  // namespace vp::picture
