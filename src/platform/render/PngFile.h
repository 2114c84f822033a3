#pragma once

#include <optional>
#include <string>

#include "platform/media/Image.h"

namespace vp {

// PNG files through cairo, keeping alpha. Both report failure as a value.
bool writePng(const Image& image, const std::string& path);
std::optional<Image> readPng(const std::string& path);

}  // namespace vp
