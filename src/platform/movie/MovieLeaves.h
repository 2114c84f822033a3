#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/media/Image.h"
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

// Pixels decoded ahead of the bitmaps that show them, by bitmap symbol id; a null
// image is a symbol whose bytes do not decode (logged). Plain data: any thread
// may make it.
using DecodedPixels = std::map<std::string, ImagePtr>;
// The pixels of every bitmap the root shows once it is built: those placed on the
// first frame of the root and of every clip placed there, all the way down.
DecodedPixels decodeRootPixels(const MovieData& data, const std::string& movieName);
// Decoded pixels as a bitmap symbol's shared data (counted in decodedBitmapBytes).
std::shared_ptr<BitmapData> bitmapFromPixels(ImagePtr pixels);
// The pixels of every decoded bitmap alive, in bytes (for memory figures).
std::size_t decodedBitmapBytes();
DisplayObjectPtr makeBitmap(const Symbol& s, const std::shared_ptr<BitmapData>& pixels);

}  // namespace vp::movie
