#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vp::movie {

// The declarative content of one movie file, as the parser checked it. Nothing in
// it is code: a clip's behaviour is its frame list, its labels and its marks.

struct Rgba {
    std::uint32_t rgb = 0;  // 0xRRGGBB
    double alpha = 1.0;
};

struct GradientStop {
    double offset = 0;  // 0..1
    Rgba color;
};

struct Fill {
    enum class Kind { None, Solid, Linear, Radial };
    Kind kind = Kind::None;
    Rgba color;                        // Solid
    std::vector<GradientStop> stops;   // Linear, Radial
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // Linear: from (x0,y0) to (x1,y1); Radial: centre (x0,y0)
    double r0 = 0, r1 = 0;                  // Radial: inner and outer radius
};

struct LineStyle {
    double width = 0;  // 0: no outline
    Rgba color;
};

// One drawn item of a vector shape, in the shape's own coordinates.
struct ShapeItem {
    enum class Kind { Rect, RoundRect, Circle, Ellipse, Polygon };
    Kind kind = Kind::Rect;
    double x = 0, y = 0, w = 0, h = 0;  // Rect/RoundRect/Ellipse box; Circle: centre (x,y), radius w
    double ellipseW = 0, ellipseH = 0;  // RoundRect corner ellipse (full width/height)
    std::vector<double> points;         // Polygon: x0,y0,x1,y1,... (closed)
    Fill fill;
    LineStyle line;
};

struct ShapeDef {
    std::vector<ShapeItem> items;
};

struct TextDef {
    enum class Align { Left, Center, Right };
    enum class AutoSize { None, Left, Center, Right };
    std::string text;
    std::string font = "DejaVu Sans";
    double size = 12;
    bool bold = false;
    std::uint32_t color = 0x000000;
    Align align = Align::Left;
    AutoSize autoSize = AutoSize::None;
    double letterSpacing = 0;
    double width = 100, height = 20;
    bool multiline = false;
};

struct BitmapDef {
    std::string file;  // archive entry holding PNG bytes
    int width = 0, height = 0;  // from the PNG header, checked against the caps
};

struct SoundDef {
    enum class Format { Wav, Ogg };
    std::string file;  // archive entry holding the sample
    Format format = Format::Wav;
};

struct ColorTransform {
    double rMul = 1, gMul = 1, bMul = 1, aMul = 1;
    double rAdd = 0, gAdd = 0, bAdd = 0, aAdd = 0;
    bool identity() const {
        return rMul == 1 && gMul == 1 && bMul == 1 && aMul == 1 && rAdd == 0 && gAdd == 0 && bAdd == 0 && aAdd == 0;
    }
};

// A child on one frame. A child with the same instance id on consecutive frames is
// one object over the whole span; its properties follow the frame's values.
struct Placement {
    std::uint32_t instance = 0;  // unique within the clip; > 0
    std::string symbol;          // symbol id
    std::string name;            // instance name ("" = unnamed)
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;  // rotation in degrees
    double alpha = 1;
    bool visible = true;
    std::optional<ColorTransform> colorTransform;
    std::uint32_t mask = 0;      // instance id of a child on the same frame that masks this one
    bool isMask = false;         // set by the parser: this child masks another and is not drawn
};

struct Frame {
    std::vector<Placement> children;  // bottom to top
    bool stop = false;
    std::vector<std::string> events;  // dispatched on entering the frame
    std::string sound;                // sound symbol started on entering the frame
};

struct ClipDef {
    std::vector<Frame> frames;                     // at least one
    std::map<std::string, int> labels;             // label -> frame (1-based)
    // Name table fixed when the movie is built: instance name -> instance id of a
    // child of this clip. Lookups use it, never the current children.
    std::map<std::string, std::uint32_t> names;
};

struct Symbol {
    enum class Kind { Clip, Shape, Text, Bitmap, Sound };
    std::string id;
    Kind kind = Kind::Clip;
    ClipDef clip;
    ShapeDef shape;
    TextDef text;
    BitmapDef bitmap;
    SoundDef sound;
};

struct MovieData {
    std::string root;  // id of the root clip symbol
    std::map<std::string, Symbol> symbols;
    std::map<std::string, std::vector<std::uint8_t>> files;  // archive entries other than the manifest

    const Symbol* find(const std::string& id) const {
        auto it = symbols.find(id);
        return it == symbols.end() ? nullptr : &it->second;
    }
    const std::vector<std::uint8_t>* file(const std::string& name) const {
        auto it = files.find(name);
        return it == files.end() ? nullptr : &it->second;
    }
};

using MovieDataPtr = std::shared_ptr<const MovieData>;

const char* kindName(Symbol::Kind k);

}  // namespace vp::movie
