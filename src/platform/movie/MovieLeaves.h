#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/movie/MovieData.h"

namespace vp {
class BitmapData;
}

namespace vp::movie {

// The display objects of a movie's leaf symbols.
DisplayObjectPtr makeShape(const ShapeDef& def);
DisplayObjectPtr makeText(const TextDef& def);
// The decoded pixels of a bitmap symbol (shared by all its bitmaps); nullptr, logged, when they do not decode.
std::shared_ptr<BitmapData> decodeBitmap(const Symbol& s, const MovieData& data, const std::string& movieName);
// The pixels of every decoded bitmap alive, in bytes (for memory figures).
std::size_t decodedBitmapBytes();
DisplayObjectPtr makeBitmap(const Symbol& s, const std::shared_ptr<BitmapData>& pixels);

}  // namespace vp::movie
