/*
 * Builds display objects from leaf symbol definitions and decodes the pixels that bitmap symbols
 * show. Bitmap work has two halves: decodePixels yields a plain image, and bitmapFromPixels wraps
 * that image in shared data and adds it to a running byte count. decodeBitmap runs both halves for
 * one symbol, while decodeRootPixels runs only the first for many, which leaves the wrapping to
 * its caller. If a display header is not found at build time, a second set of definitions with the
 * same signatures takes over.
 */
#include "platform/movie/MovieLeaves.h"

#include <atomic>
#include <set>
#include <vector>

#include "platform/core/Log.h"
#include "platform/display/Sprite.h"
#include "platform/media/Picture.h"

#if __has_include("platform/display/Shape.h") && __has_include("platform/display/TextField.h") && \
    __has_include("platform/display/Bitmap.h")
#define VELMAR_MOVIE_LEAVES 1
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#endif

namespace vp::movie {

#ifdef VELMAR_MOVIE_LEAVES

namespace {
const Logger& log() {
    static Logger l("Movie");
    return l;
}

// Raised in bitmapFromPixels and lowered when the last reference goes. Atomic, so the total holds
// whichever thread drops that reference.
std::atomic<std::size_t> bitmapBytes{0};

std::vector<vp::GradientStop> stops(const Fill& f) {
    std::vector<vp::GradientStop> out;
    for (const auto& s : f.stops) out.push_back({s.offset, s.color.rgb, s.color.alpha});
    return out;
}
}  // namespace

// Each item sets its own fill and line, draws, then ends the fill, so no item inherits the fill of
// the one before it. Items are drawn in list order.
DisplayObjectPtr makeShape(const ShapeDef& def) {
    auto shape = std::make_shared<Shape>();
    Graphics& g = shape->graphics();
    for (const auto& it : def.items) {
        switch (it.fill.kind) {
            // Without a fill only the outline can show.
            case Fill::Kind::None: g.endFill(); break;
            case Fill::Kind::Solid: g.beginFill(it.fill.color.rgb, it.fill.color.alpha); break;
            case Fill::Kind::Linear: g.beginLinearGradientFill(stops(it.fill), it.fill.x0, it.fill.y0, it.fill.x1, it.fill.y1); break;
            // Of the gradient's geometry only the centre x0, y0 and the radius r1 are used here;
            // x1 and y1 matter to linear fills alone.
            case Fill::Kind::Radial: g.beginRadialGradientFill(stops(it.fill), it.fill.x0, it.fill.y0, it.fill.r1); break;
        }
        g.lineStyle(it.line.width, it.line.color.rgb, it.line.color.alpha);
        switch (it.kind) {
            case ShapeItem::Kind::Rect: g.drawRect(it.x, it.y, it.w, it.h); break;
            case ShapeItem::Kind::RoundRect: g.drawRoundRect(it.x, it.y, it.w, it.h, it.ellipseW, it.ellipseH); break;
            // A circle has a single size, carried in w; h is ignored.
            case ShapeItem::Kind::Circle: g.drawCircle(it.x, it.y, it.w); break;
            case ShapeItem::Kind::Ellipse: g.drawEllipse(it.x, it.y, it.w, it.h); break;
            case ShapeItem::Kind::Polygon: g.drawPolygon(it.points); break;
        }
        g.endFill();
    }
    return shape;
}

DisplayObjectPtr makeText(const TextDef& d) {
    auto tf = std::make_shared<TextField>();
    tf->setFont(d.font);
    tf->setSize(d.size);
    tf->setBold(d.bold);
    tf->setTextColor(d.color);
    // The cast goes by number, so the enumerators of the definition's align and of
    // TextField::Align must keep matching values. The same holds for autoSize below.
    tf->setAlign(static_cast<TextField::Align>(int(d.align)));
    tf->setLetterSpacing(d.letterSpacing);
    tf->setMultiline(d.multiline);
    tf->setBoxSize(d.width, d.height);
    tf->setAutoSize(static_cast<TextField::AutoSize>(int(d.autoSize)));
    tf->setText(d.text);
    tf->setMouseEnabled(false);
    return tf;
}

namespace {
// Null comes back in two cases: silently when the movie has no file of that name, and with a log
// line when the bytes do not decode.
ImagePtr decodePixels(const Symbol& s, const MovieData& data, const std::string& movieName) {
    const auto* bytes = data.file(s.bitmap.file);
    if (!bytes) return nullptr;
    auto decoded = picture::decode(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!decoded) log().error("{}: bitmap '{}' does not decode", movieName, s.id);
    return decoded.image;
}
}  // namespace

std::shared_ptr<BitmapData> bitmapFromPixels(ImagePtr pixels) {
    if (!pixels) return nullptr;
    // Taken before the image is moved away. An image with 5000 elements in pixels counts as 5000 x
    // 4 = 20000 bytes.
    const std::size_t size = pixels->pixels.size() * sizeof(std::uint32_t);
    bitmapBytes += size;
    // The deleter keeps its own copy of the size, so exactly what was added is subtracted again,
    // whatever happens to the bitmap meanwhile.
    return std::shared_ptr<BitmapData>(new BitmapData(std::move(pixels)), [size](BitmapData* d) {
        bitmapBytes -= size;
        delete d;
    });
}

std::shared_ptr<BitmapData> decodeBitmap(const Symbol& s, const MovieData& data, const std::string& movieName) {
    return bitmapFromPixels(decodePixels(s, data, movieName));
}

DecodedPixels decodeRootPixels(const MovieData& data, const std::string& movieName) {
    DecodedPixels out;
    // Holds every symbol id met so far, starting with the root. It stops a clip cycle from looping
    // forever and a bitmap from being decoded twice: if the root places clip A and bitmap B, and A
    // places B again, B is decoded once.
    std::set<std::string> seen{data.root};
    // A work list instead of recursion, so deep nesting costs no call stack. The pointers refer
    // into data.
    std::vector<const Symbol*> clips;
    if (const Symbol* root = data.find(data.root); root && root->kind == Symbol::Kind::Clip) clips.push_back(root);
    while (!clips.empty()) {
        const Symbol* clip = clips.back();
        clips.pop_back();
        // front() on an empty vector is undefined, so a clip without frames must be skipped first.
        if (clip->clip.frames.empty()) continue;
        for (const auto& p : clip->clip.frames.front().children) {
            if (!seen.insert(p.symbol).second) continue;
            const Symbol* s = data.find(p.symbol);
            if (!s) continue;
            // A bitmap that fails to decode still gets an entry, with a null image, so a reader
            // can tell it from one that was never tried.
            if (s->kind == Symbol::Kind::Clip) clips.push_back(s);
            else if (s->kind == Symbol::Kind::Bitmap) out[s->id] = decodePixels(*s, data, movieName);
        }
    }
    return out;
}

std::size_t decodedBitmapBytes() { return bitmapBytes.load(); }

DisplayObjectPtr makeBitmap(const Symbol&, const std::shared_ptr<BitmapData>& pixels) {
    return std::make_shared<Bitmap>(pixels, true, true);
}

#else  // the display leaves are not built yet: empty stand-ins keep the tree's shape

// Sprites rather than null pointers, so callers can still position and nest what they get. Pixel
// functions report nothing decoded and a count of zero.
DisplayObjectPtr makeShape(const ShapeDef&) { return std::make_shared<Sprite>(); }
DisplayObjectPtr makeText(const TextDef&) { return std::make_shared<Sprite>(); }
std::shared_ptr<BitmapData> decodeBitmap(const Symbol&, const MovieData&, const std::string&) { return nullptr; }
DecodedPixels decodeRootPixels(const MovieData&, const std::string&) { return {}; }
std::shared_ptr<BitmapData> bitmapFromPixels(ImagePtr) { return nullptr; }
std::size_t decodedBitmapBytes() { return 0; }
DisplayObjectPtr makeBitmap(const Symbol&, const std::shared_ptr<BitmapData>&) { return std::make_shared<Sprite>(); }

#endif

}  // namespace vp::movie
