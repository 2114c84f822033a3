/*
 * Reads and writes a movie archive: a fixed header, then length-prefixed named entries, the first
 * of them a JSON manifest. parseMovie splits the bytes, keeps the later entries as raw files and
 * hands the manifest to parseManifest, which fills the symbols, expands child spans into per-frame
 * lists and then checks references between symbols. A refusal on the reading side is thrown as Bad
 * and becomes an error text, with no movie, in parseMovie. Writing goes the other way: equal
 * neighbouring placements fold back into spans, and many values the reader supplies as defaults
 * are left out.
 */
#include "platform/movie/MovieFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/core/Log.h"
#include "platform/io/Json.h"

// Manifest (JSON object):
// { "root": "<clip id>",
//   "symbols": { "<id>": <symbol>, ... } }
// symbol by "type":
//   "clip":   { "frames": N, "labels": {"l": frame}, "names": {"n": instance},
//               "marks": [{"frame": f, "stop": true, "events": ["e"], "sound": "<sound id>"}],
//               "children": [{"id": instance, "symbol": id, "name": "n", "from": f, "to": f, "depth": d,
//                             "x","y","sx","sy","rot","alpha", "visible": false,
//                             "ct": [rm,gm,bm,am,ra,ga,ba,aa], "mask": instance}] }
//   "shape":  { "items": [{"kind": "rect|roundRect|circle|ellipse|polygon", "x","y","w","h","ew","eh",
//                          "points": [...], "fill": <fill>, "line": {"width", "color", "alpha"}}] }
//             fill: {"color": "#rrggbb", "alpha"} | {"linear": [x0,y0,x1,y1], "stops": [[o,"#rrggbb",a]...]}
//                   | {"radial": [cx,cy,r0,r1], "stops": [...]}
//   "text":   { "text", "font", "size", "bold", "color", "align": "left|center|right",
//               "autoSize": "none|left|center|right", "letterSpacing", "width", "height", "multiline" }
//   "bitmap": { "file": "<entry>" }
//   "sound":  { "file": "<entry>", "format": "wav|ogg" }

namespace vp::movie {

const char* kindName(Symbol::Kind k) {
    switch (k) {
        case Symbol::Kind::Clip: return "clip";
        case Symbol::Kind::Shape: return "shape";
        case Symbol::Kind::Text: return "text";
        case Symbol::Kind::Bitmap: return "bitmap";
        case Symbol::Kind::Sound: return "sound";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return "?";
}

namespace {

using nlohmann::json;

// Carries a refusal up to parseMovie. It does not derive from std::exception, so parseMovie's two
// catch clauses can tell a refused movie from a library or allocation error.
struct Bad {
    std::string why;
};
// Being noreturn, it lets callers use a pointer or value straight after a guard such as `if (!v)
// fail(...)` without an else branch.
[[noreturn]] void fail(std::string why) { throw Bad{std::move(why)}; }

constexpr double kMaxCoord = 1e6;

// Little-endian read; the bytes 10 01 00 00 (hex) give 0x110, which is 272. Each byte is widened
// to unsigned before its shift, because a byte of 0x80 or more shifted by 24 as an int would reach
// the sign bit. The caller must already know that four bytes remain.
std::uint32_t readU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
// The exact reverse of readU32, lowest byte first, independent of the byte order of the machine.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

bool validEntryName(const std::string& n) {
    // The ".." test matches anywhere in the name, so "a..b" is refused as well as "../b".
    // "img/a.png" passes.
    if (n.empty() || n.size() > 256 || n.front() == '/' || n.find("..") != std::string::npos) return false;
    // Plain ASCII ranges keep the answer independent of the locale. Backslash, colon, space and
    // control characters all fall outside the set.
    return std::all_of(n.begin(), n.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-' || c == '/';
    });
}

// ---- typed field access ---------------------------------------------------

const json* member(const json& o, const char* key) {
    // The pointer refers into the JSON tree, so it is usable only while that tree lives unchanged.
    // A key that is present with a null value still returns a pointer, so the typed readers below
    // refuse it instead of using their default.
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

double num(const json& o, const char* key, double def, double lo, double hi, const std::string& where) {
    const json* v = member(o, key);
    // The default is returned without a range check. Callers may therefore pass a default outside
    // lo..hi to recognise a missing field.
    if (!v) return def;
    if (!v->is_number()) fail(where + ": \"" + key + "\" is not a number");
    double d = v->get<double>();
    // The finite test is needed because NaN compares false against both bounds and would slip
    // through the range test alone.
    if (!std::isfinite(d) || d < lo || d > hi) fail(where + ": \"" + key + "\" out of range");
    return d;
}

long integer(const json& o, const char* key, long def, long lo, long hi, const std::string& where) {
    const json* v = member(o, key);
    if (!v) return def;
    // A number written as 3.0 is stored as floating point and is refused here; nothing is rounded.
    if (!v->is_number_integer() && !v->is_number_unsigned()) fail(where + ": \"" + key + "\" is not an integer");
    // Values are compared as unsigned first, since one above the int64 maximum would turn negative
    // if read as signed. The lower bound is compared only when positive: a lo of -1000000 cast to
    // uint64 would be huge and would refuse a plain 5. The cast of hi relies on callers passing a
    // non-negative upper bound.
    if (v->is_number_unsigned()) {
        auto u = v->get<std::uint64_t>();
        if (u > std::uint64_t(hi) || (lo > 0 && u < std::uint64_t(lo))) fail(where + ": \"" + key + "\" out of range");
        return long(u);
    }
    auto i = v->get<std::int64_t>();
    if (i < lo || i > hi) fail(where + ": \"" + key + "\" out of range");
    return long(i);
}

std::string text(const json& o, const char* key, const std::string& def, std::size_t maxLen, const std::string& where) {
    const json* v = member(o, key);
    if (!v) return def;
    if (!v->is_string()) fail(where + ": \"" + key + "\" is not a text");
    const auto& s = v->get_ref<const std::string&>();
    // The limit counts bytes, not characters, so non-ASCII UTF-8 text reaches it sooner.
    if (s.size() > maxLen) fail(where + ": \"" + key + "\" too long");
    return s;
}

bool flag(const json& o, const char* key, bool def, const std::string& where) {
    const json* v = member(o, key);
    if (!v) return def;
    if (!v->is_boolean()) fail(where + ": \"" + key + "\" is not a flag");
    return v->get<bool>();
}

std::uint32_t parseColor(const json& v, const std::string& where) {
    if (!v.is_string()) fail(where + ": colour is not a text");
    const auto& s = v.get_ref<const std::string&>();
    // Exactly seven characters are required, so the loop below can index 1 to 6 without further
    // checks. Short forms such as "#fff" are refused.
    if (s.size() != 7 || s[0] != '#') fail(where + ": colour must be #rrggbb");
    std::uint32_t c = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        char ch = s[i];
        int d = (ch >= '0' && ch <= '9') ? ch - '0' : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10 : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10 : -1;
        if (d < 0) fail(where + ": colour must be #rrggbb");
        // Each digit pushes the earlier ones up four bits, so "#ff8000" ends as 0xFF8000 with red
        // in the top byte of the 24 bits. Upper and lower case digits give the same value.
        c = (c << 4) | std::uint32_t(d);
    }
    return c;
}

// Callers that index the result directly pass minN equal to maxN; that equality is what makes p[0]
// to p[3] or v[0] to v[7] valid afterwards.
std::vector<double> numbers(const json& v, std::size_t minN, std::size_t maxN, double lo, double hi, const std::string& where) {
    if (!v.is_array() || v.size() < minN || v.size() > maxN) fail(where + ": wrong list of numbers");
    std::vector<double> out;
    out.reserve(v.size());
    for (const auto& e : v) {
        if (!e.is_number()) fail(where + ": list holds a non-number");
        double d = e.get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) fail(where + ": number out of range");
        out.push_back(d);
    }
    return out;
}

// ---- symbols ----------------------------------------------------------------

Fill parseFill(const json& f, const std::string& where) {
    Fill fill;
    if (!f.is_object()) fail(where + ": fill is not an object");
    if (const json* c = member(f, "color")) {
        fill.kind = Fill::Kind::Solid;
        fill.color = {parseColor(*c, where), num(f, "alpha", 1, 0, 1, where)};
        return fill;
    }
    const json* lin = member(f, "linear");
    const json* rad = member(f, "radial");
    if (!lin && !rad) fail(where + ": fill has no colour or gradient");
    if (lin) {
        fill.kind = Fill::Kind::Linear;
        auto p = numbers(*lin, 4, 4, -kMaxCoord, kMaxCoord, where);
        fill.x0 = p[0], fill.y0 = p[1], fill.x1 = p[2], fill.y1 = p[3];
    } else {
        fill.kind = Fill::Kind::Radial;
        auto p = numbers(*rad, 4, 4, -kMaxCoord, kMaxCoord, where);
        // The radial list is centre x, centre y, then the two radii, so [50, 50, 0, 40] sets one
        // centre for both circles and radii 0 and 40.
        fill.x0 = p[0], fill.y0 = p[1], fill.r0 = p[2], fill.r1 = p[3];
        // The shared coordinate range allows negatives, so the radii need this test of their own.
        if (fill.r0 < 0 || fill.r1 < 0) fail(where + ": negative radius");
    }
    const json* stops = member(f, "stops");
    // An empty stop list is refused, so a parsed gradient has at least one stop.
    if (!stops || !stops->is_array() || stops->empty() || stops->size() > 64) fail(where + ": gradient needs 1-64 stops");
    for (const auto& s : *stops) {
        if (!s.is_array() || s.size() != 3 || !s[0].is_number() || !s[2].is_number()) fail(where + ": bad gradient stop");
        double o = s[0].get<double>(), a = s[2].get<double>();
        // The negated form also refuses NaN, for which every comparison is false. Stops are not
        // sorted or required to rise; they stay in manifest order.
        if (!(o >= 0 && o <= 1) || !(a >= 0 && a <= 1)) fail(where + ": gradient stop out of range");
        fill.stops.push_back({o, {parseColor(s[1], where), a}});
    }
    return fill;
}

// Appends one ShapeItem per list entry, keeping manifest order. The size fields are read the same
// way for each kind, so a rectangle without "w" is accepted with width 0, and fields a kind has no
// use for are still range-checked.
void parseShape(const json& s, ShapeDef& out, const Limits& lim, const std::string& where) {
    const json* items = member(s, "items");
    if (!items || !items->is_array()) fail(where + ": shape has no item list");
    if (items->size() > lim.maxShapeItems) fail(where + ": too many shape items");
    for (const auto& it : *items) {
        if (!it.is_object()) fail(where + ": shape item is not an object");
        ShapeItem item;
        // A missing kind reads as "", matches no branch and is refused. The 16-byte limit also
        // bounds the text quoted in the error.
        std::string kind = text(it, "kind", "", 16, where);
        if (kind == "rect") item.kind = ShapeItem::Kind::Rect;
        else if (kind == "roundRect") item.kind = ShapeItem::Kind::RoundRect;
        else if (kind == "circle") item.kind = ShapeItem::Kind::Circle;
        else if (kind == "ellipse") item.kind = ShapeItem::Kind::Ellipse;
        else if (kind == "polygon") item.kind = ShapeItem::Kind::Polygon;
        else fail(where + ": unknown shape item kind \"" + kind + "\"");
        item.x = num(it, "x", 0, -kMaxCoord, kMaxCoord, where);
        item.y = num(it, "y", 0, -kMaxCoord, kMaxCoord, where);
        item.w = num(it, "w", 0, 0, kMaxCoord, where);
        item.h = num(it, "h", 0, 0, kMaxCoord, where);
        item.ellipseW = num(it, "ew", 0, 0, kMaxCoord, where);
        // The height defaults to the width just read, so "ew": 20 alone gives 20 by 20. This line
        // must stay after the one for "ew"; symbolJson relies on the same rule when it leaves out
        // "eh".
        item.ellipseH = num(it, "eh", item.ellipseW, 0, kMaxCoord, where);
        if (item.kind == ShapeItem::Kind::Polygon) {
            const json* pts = member(it, "points");
            if (!pts) fail(where + ": polygon without points");
            // Coordinates are flat x, y pairs, so six numbers are the smallest triangle. Seven
            // numbers pass this length test and are caught by the odd-count test below.
            item.points = numbers(*pts, 6, 20000, -kMaxCoord, kMaxCoord, where);
            if (item.points.size() % 2) fail(where + ": polygon with an odd number of coordinates");
        }
        if (const json* f = member(it, "fill")) item.fill = parseFill(*f, where);
        if (const json* l = member(it, "line")) {
            if (!l->is_object()) fail(where + ": line style is not an object");
            // A line object without a width gets 1, whereas an item with no line object keeps the
            // width ShapeItem starts with.
            item.line.width = num(*l, "width", 1, 0, 1000, where);
            if (const json* c = member(*l, "color")) item.line.color.rgb = parseColor(*c, where);
            item.line.color.alpha = num(*l, "alpha", 1, 0, 1, where);
        }
        out.items.push_back(std::move(item));
    }
}

// Fills a TextDef whose font and colour keep their initial values when the manifest omits them;
// the remaining fields get the defaults written here. The writer leaves out several of those
// defaults, so a change here alters how already written manifests are read.
void parseText(const json& s, TextDef& t, const Limits& lim, const std::string& where) {
    t.text = text(s, "text", "", lim.maxTextLength, where);
    t.font = text(s, "font", t.font, 128, where);
    t.size = num(s, "size", 12, 1, 500, where);
    t.bold = flag(s, "bold", false, where);
    if (const json* c = member(s, "color")) t.color = parseColor(*c, where);
    std::string align = text(s, "align", "left", 16, where);
    if (align == "left") t.align = TextDef::Align::Left;
    else if (align == "center") t.align = TextDef::Align::Center;
    else if (align == "right") t.align = TextDef::Align::Right;
    else fail(where + ": unknown alignment");
    std::string as = text(s, "autoSize", "none", 16, where);
    if (as == "none") t.autoSize = TextDef::AutoSize::None;
    else if (as == "left") t.autoSize = TextDef::AutoSize::Left;
    else if (as == "center") t.autoSize = TextDef::AutoSize::Center;
    else if (as == "right") t.autoSize = TextDef::AutoSize::Right;
    else fail(where + ": unknown auto-size");
    t.letterSpacing = num(s, "letterSpacing", 0, -100, 100, where);
    t.width = num(s, "width", 100, 0, 1e5, where);
    t.height = num(s, "height", 20, 0, 1e5, where);
    t.multiline = flag(s, "multiline", false, where);
}

// A child as the manifest gives it: one placement with an inclusive, 1-based frame span. Depth is
// held beside the placement because a finished frame expresses depth only through the order of its
// child list.
struct RunPlacement {
    Placement p;
    int from = 1, to = 1;
    long depth = 0;
};

// Builds the per-frame timeline of one clip. The `placements` counter is shared by all clips of a
// manifest, so the limit holds for their sum, not for each clip alone.
void parseClip(const json& s, ClipDef& clip, const Limits& lim, std::size_t& placements, const std::string& where) {
    int frames = int(integer(s, "frames", 1, 1, lim.maxFrames, where));
    clip.frames.resize(std::size_t(frames));
    if (const json* labels = member(s, "labels")) {
        if (!labels->is_object()) fail(where + ": labels is not an object");
        for (auto it = labels->begin(); it != labels->end(); ++it) {
            if (it.key().empty() || it.key().size() > 128) fail(where + ": bad label name");
            if (!it->is_number_integer()) fail(where + ": label \"" + it.key() + "\" is not a frame number");
            auto f = it->get<std::int64_t>();
            // Frame numbers are 1-based in the manifest and in the label table; only the index
            // into clip.frames is shifted by one.
            if (f < 1 || f > frames) fail(where + ": label \"" + it.key() + "\" points past the timeline");
            clip.labels[it.key()] = int(f);
        }
    }
    if (const json* marks = member(s, "marks")) {
        if (!marks->is_array() || marks->size() > std::size_t(frames) * 4) fail(where + ": bad mark list");
        for (const auto& m : *marks) {
            if (!m.is_object()) fail(where + ": mark is not an object");
            int f = int(integer(m, "frame", 0, 1, frames, where));
            // Zero is the default of the read above and lies outside its range of 1 to frames, so
            // here it can only mean that the field was absent.
            if (f == 0) fail(where + ": mark without a frame");
            // Several marks may name the same frame and are merged: a stop from one of them is
            // enough, events are appended in list order, and the last non-empty sound replaces
            // earlier ones. Marks with events ["a"] and ["b"] on frame 3 leave it with "a", "b".
            Frame& fr = clip.frames[std::size_t(f - 1)];
            fr.stop = fr.stop || flag(m, "stop", false, where);
            if (const json* ev = member(m, "events")) {
                // The cap of 16 applies to one mark; a frame that collects several marks can hold
                // more events.
                if (!ev->is_array() || ev->size() > 16) fail(where + ": bad event list");
                for (const auto& e : *ev) {
                    if (!e.is_string() || e.get_ref<const std::string&>().empty() || e.get_ref<const std::string&>().size() > 128)
                        fail(where + ": bad event name");
                    fr.events.push_back(e.get<std::string>());
                }
            }
            std::string snd = text(m, "sound", "", 128, where);
            if (!snd.empty()) fr.sound = snd;
        }
    }
    // Collects the ids of all children over the whole clip. The name table at the end is checked
    // against it, so that table has to be read after the children.
    std::set<std::uint32_t> instances;
    if (const json* children = member(s, "children")) {
        if (!children->is_array()) fail(where + ": children is not a list");
        std::vector<RunPlacement> runs;
        // Only the up-front reservation is capped; a longer list still grows the vector as it is
        // read.
        runs.reserve(std::min<std::size_t>(children->size(), 100000));
        for (const auto& c : *children) {
            if (!c.is_object()) fail(where + ": child is not an object");
            RunPlacement r;
            Placement& p = r.p;
            p.instance = std::uint32_t(integer(c, "id", 0, 1, 0xFFFFFFF, where));
            // As with marks, 0 means the id was absent. Keeping 0 out of the valid ids is what
            // lets a mask value of 0 stand for "no mask".
            if (p.instance == 0) fail(where + ": child without an instance id");
            p.symbol = text(c, "symbol", "", 128, where);
            if (p.symbol.empty()) fail(where + ": child without a symbol");
            p.name = text(c, "name", "", 128, where);
            r.from = int(integer(c, "from", 1, 1, frames, where));
            // A missing "to" means a single frame, because the default is the start just read.
            // placementJson depends on this when it omits "to".
            r.to = int(integer(c, "to", r.from, 1, frames, where));
            if (r.to < r.from) fail(where + ": child span ends before it starts");
            r.depth = integer(c, "depth", 0, -1000000, 1000000, where);
            p.x = num(c, "x", 0, -kMaxCoord, kMaxCoord, where);
            p.y = num(c, "y", 0, -kMaxCoord, kMaxCoord, where);
            p.scaleX = num(c, "sx", 1, -1e4, 1e4, where);
            p.scaleY = num(c, "sy", 1, -1e4, 1e4, where);
            p.rotation = num(c, "rot", 0, -1e5, 1e5, where);
            p.alpha = num(c, "alpha", 1, 0, 1, where);
            p.visible = flag(c, "visible", true, where);
            if (const json* ct = member(c, "ct")) {
                auto v = numbers(*ct, 8, 8, -1e4, 1e4, where);
                p.colorTransform = ColorTransform{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
            }
            p.mask = std::uint32_t(integer(c, "mask", 0, 0, 0xFFFFFFF, where));
            if (p.mask == p.instance) fail(where + ": child masks itself");
            // The span is counted before anything is expanded, so a small manifest cannot demand a
            // huge timeline: frames 3 to 10 add 8. The count is tested after each child, before
            // the per-frame lists are built.
            placements += std::size_t(r.to - r.from + 1);
            if (placements > lim.maxPlacements) fail(where + ": too many placements");
            instances.insert(p.instance);
            runs.push_back(std::move(r));
        }
        // Expand runs into frames, ordered by depth; one instance and one depth per frame.
        std::vector<std::vector<std::pair<long, const RunPlacement*>>> perFrame{std::size_t(frames)};
        // The lists store pointers into `runs`, so that vector must not grow or be reordered from
        // here on. A run from 2 to 4 lands in indexes 1, 2 and 3.
        for (const auto& r : runs)
            for (int f = r.from; f <= r.to; ++f) perFrame[std::size_t(f - 1)].push_back({r.depth, &r});
        for (int f = 0; f < frames; ++f) {
            auto& list = perFrame[std::size_t(f)];
            std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            std::set<std::uint32_t> seen;
            // After sorting, equal depths are neighbours, so comparing each entry with the one
            // before it finds duplicates. Instance ids are not sorted and need the set. The same
            // id may still occur in separate runs as long as their frames do not overlap.
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (i > 0 && list[i].first == list[i - 1].first)
                    fail(where + ": two children at one depth on frame " + std::to_string(f + 1));
                if (!seen.insert(list[i].second->p.instance).second)
                    fail(where + ": instance " + std::to_string(list[i].second->p.instance) + " twice on frame " + std::to_string(f + 1));
            }
            auto& out = clip.frames[std::size_t(f)].children;
            out.reserve(list.size());
            for (const auto& e : list) out.push_back(e.second->p);
            // Masks are resolved per frame, after the frame's list is complete, because a mask may
            // lie above or below the child that uses it. It must be present on each frame of that
            // child: a child on frames 1 to 10 with a mask on 1 to 5 is refused at frame 6.
            for (auto& p : out) {
                if (!p.mask) continue;
                auto m = std::find_if(out.begin(), out.end(), [&](const Placement& q) { return q.instance == p.mask; });
                if (m == out.end())
                    fail(where + ": mask " + std::to_string(p.mask) + " missing on frame " + std::to_string(f + 1));
                m->isMask = true;
            }
        }
    }
    if (const json* names = member(s, "names")) {
        if (!names->is_object()) fail(where + ": name table is not an object");
        for (auto it = names->begin(); it != names->end(); ++it) {
            if (it.key().empty() || it.key().size() > 128) fail(where + ": bad name in the name table");
            if (!it->is_number_unsigned() && !it->is_number_integer()) fail(where + ": name table entry is not an instance id");
            auto id = it->get<std::int64_t>();
            // A name must point at an instance placed somewhere in this clip, though not on every
            // frame. With no children the set is empty, so any entry in the name table is refused.
            if (id <= 0 || !instances.count(std::uint32_t(id)))
                fail(where + ": name \"" + it.key() + "\" refers to no child");
            clip.names[it.key()] = std::uint32_t(id);
        }
    }
}

// Recognises a PNG by its signature and the IHDR chunk that must come first, and takes the
// dimensions from there. Pixel data and checksums are not examined, so true does not promise that
// the image decodes. On false, w and h are left untouched.
bool isPng(const std::vector<std::uint8_t>& b, int& w, int& h) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The size test has to come first: it covers the signature and the complete IHDR chunk, so the
    // later reads up to byte 23 stay in bounds.
    if (b.size() < 33 || std::memcmp(b.data(), sig, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
    // PNG stores integers with the highest byte first, unlike the archive's own readU32. The bytes
    // 00 00 01 00 mean 256 here.
    auto be = [&](std::size_t o) {
        return (std::uint32_t(b[o]) << 24) | (std::uint32_t(b[o + 1]) << 16) | (std::uint32_t(b[o + 2]) << 8) | b[o + 3];
    };
    std::uint32_t uw = be(16), uh = be(20);
    // Zero and values above 0x7FFFFFFF are invalid in PNG; refusing them also keeps the casts to
    // int below from going negative.
    if (uw == 0 || uh == 0 || uw > 0x7FFFFFFF || uh > 0x7FFFFFFF) return false;
    w = int(uw), h = int(uh);
    return true;
}

// Display objects one instance of `id` makes, children included. A cycle or an
// explosive tree is refused here, so instantiation never recurses forever.
std::size_t treeSize(const MovieData& m, const std::string& id, std::unordered_map<std::string, std::size_t>& memo,
                     std::set<std::string>& active, const Limits& lim, int depth) {
    // A finished symbol is answered from the memo, so a clip used in many places is walked once.
    // Without it, clips that each hold two copies of the next would double the work at every
    // level.
    if (auto it = memo.find(id); it != memo.end()) return it->second;
    if (depth > 64) fail("clips nested too deep at \"" + id + "\"");
    // `active` holds the symbols on the current path only. Meeting one again means a cycle, while
    // two siblings that use the same symbol are fine because it is erased once its own walk ends.
    if (!active.insert(id).second) fail("clip \"" + id + "\" contains itself");
    // at() would throw on an unknown id. checkReferences has already looked up each child symbol
    // before the first call, so that order must be kept.
    const Symbol& s = m.symbols.at(id);
    std::size_t total = 1;
    if (s.kind == Symbol::Kind::Clip) {
        std::map<std::uint32_t, const std::string*> distinct;  // instance -> symbol (a new symbol makes a new object)
        // Keyed by instance and symbol together, so a child that stays for 100 frames counts once,
        // and an id whose symbol changes counts once per symbol. A clip holding two instances of a
        // clip of size 3 has size 1 + 3 + 3 = 7.
        std::set<std::pair<std::uint32_t, std::string>> seen;
        for (const auto& f : s.clip.frames)
            for (const auto& p : f.children)
                if (seen.insert({p.instance, p.symbol}).second) {
                    total += treeSize(m, p.symbol, memo, active, lim, depth + 1);
                    // Tested after each addition, so the walk stops early and the sum cannot keep
                    // growing until it overflows.
                    if (total > lim.maxInstanceTree) fail("clip \"" + id + "\" makes too many objects");
                }
    }
    active.erase(id);
    memo[id] = total;
    return total;
}

// Runs once the whole symbol table is filled, because a clip may refer to symbols that come later
// in the manifest. Symbols the root never reaches are checked too, so an unused bitmap with a
// missing entry still refuses the movie.
void checkReferences(const MovieData& m, const Limits& lim) {
    const Symbol* root = m.find(m.root);
    if (!root) fail("root symbol \"" + m.root + "\" is missing");
    if (root->kind != Symbol::Kind::Clip) fail("root symbol is not a clip");
    for (const auto& [id, s] : m.symbols) {
        switch (s.kind) {
            case Symbol::Kind::Clip:
                for (std::size_t f = 0; f < s.clip.frames.size(); ++f) {
                    const Frame& fr = s.clip.frames[f];
                    if (!fr.sound.empty()) {
                        const Symbol* snd = m.find(fr.sound);
                        if (!snd || snd->kind != Symbol::Kind::Sound)
                            fail("clip \"" + id + "\" frame " + std::to_string(f + 1) + ": no sound \"" + fr.sound + "\"");
                    }
                    for (const auto& p : fr.children) {
                        const Symbol* c = m.find(p.symbol);
                        if (!c) fail("clip \"" + id + "\": child symbol \"" + p.symbol + "\" is missing");
                        // Sounds are started from a frame's "sound" field, so they have no meaning
                        // as a placed child. Clips, shapes, texts and bitmaps are accepted.
                        if (c->kind == Symbol::Kind::Sound) fail("clip \"" + id + "\": a sound placed as a child");
                    }
                }
                break;
            case Symbol::Kind::Bitmap: {
                const auto* bytes = m.file(s.bitmap.file);
                if (!bytes) fail("bitmap \"" + id + "\": entry \"" + s.bitmap.file + "\" is missing");
                int w = 0, h = 0;
                if (!isPng(*bytes, w, h)) fail("bitmap \"" + id + "\" is not a PNG");
                if (w > lim.maxBitmapSide || h > lim.maxBitmapSide) fail("bitmap \"" + id + "\" is too large");
                break;
            }
            case Symbol::Kind::Sound: {
                const auto* bytes = m.file(s.sound.file);
                if (!bytes) fail("sound \"" + id + "\": entry \"" + s.sound.file + "\" is missing");
                // The length is tested before the comparisons so that the read at offset 8 stays
                // inside the buffer. Only the leading tags are compared; samples are not decoded.
                bool wav = bytes->size() >= 44 && std::memcmp(bytes->data(), "RIFF", 4) == 0 &&
                           std::memcmp(bytes->data() + 8, "WAVE", 4) == 0;
                bool ogg = bytes->size() >= 28 && std::memcmp(bytes->data(), "OggS", 4) == 0;
                if ((s.sound.format == SoundDef::Format::Wav && !wav) || (s.sound.format == SoundDef::Format::Ogg && !ogg))
                    fail("sound \"" + id + "\" does not hold the sample format it names");
                break;
            }
            default: break;
        }
    }
    std::unordered_map<std::string, std::size_t> memo;
    std::set<std::string> active;
    // Starting from every clip, not only the root, also finds cycles among clips the root does not
    // use. The shared memo keeps this from repeating earlier walks.
    for (const auto& [id, s] : m.symbols)
        if (s.kind == Symbol::Kind::Clip) treeSize(m, id, memo, active, lim, 0);
}

// Turns manifest text into a complete MovieData. `base` arrives with the archive's files already
// loaded, which checkReferences needs to look into bitmaps and sounds.
std::shared_ptr<MovieData> parseManifest(const std::string& textIn, MovieData&& base, const Limits& lim) {
    // Nesting is measured on the raw text before a tree is built from it; the parser then receives
    // the same limit.
    if (!vp::json::nestedWithin(textIn, lim.maxJsonDepth)) fail("manifest nested too deep");
    auto parsed = vp::json::parse(textIn, nullptr, lim.maxJsonDepth);
    if (!parsed) fail("manifest is not JSON");
    json doc = std::move(*parsed);
    if (!doc.is_object()) fail("manifest is not an object");
    auto movie = std::make_shared<MovieData>(std::move(base));
    movie->root = text(doc, "root", "", 128, "manifest");
    if (movie->root.empty()) fail("manifest names no root");
    const json* symbols = member(doc, "symbols");
    if (!symbols || !symbols->is_object()) fail("manifest has no symbol table");
    if (symbols->size() > lim.maxSymbols) fail("too many symbols");
    // Lives outside the loop so that parseClip adds each clip's placements to one total.
    std::size_t placements = 0;
    for (auto it = symbols->begin(); it != symbols->end(); ++it) {
        const std::string& id = it.key();
        // The id is cut to 64 bytes for messages, since it is used here before its own length has
        // been checked.
        std::string where = "symbol \"" + id.substr(0, 64) + "\"";
        if (id.empty() || id.size() > 128) fail("bad symbol id");
        const json& s = *it;
        if (!s.is_object()) fail(where + " is not an object");
        Symbol sym;
        sym.id = id;
        std::string type = text(s, "type", "", 16, where);
        if (type == "clip") {
            sym.kind = Symbol::Kind::Clip;
            parseClip(s, sym.clip, lim, placements, where);
        } else if (type == "shape") {
            sym.kind = Symbol::Kind::Shape;
            parseShape(s, sym.shape, lim, where);
        } else if (type == "text") {
            sym.kind = Symbol::Kind::Text;
            parseText(s, sym.text, lim, where);
        } else if (type == "bitmap") {
            sym.kind = Symbol::Kind::Bitmap;
            // A missing file name becomes "" and is not refused here; the lookup in
            // checkReferences decides whether such an entry exists.
            sym.bitmap.file = text(s, "file", "", 256, where);
        } else if (type == "sound") {
            sym.kind = Symbol::Kind::Sound;
            sym.sound.file = text(s, "file", "", 256, where);
            std::string fmt = text(s, "format", "wav", 8, where);
            if (fmt == "wav") sym.sound.format = SoundDef::Format::Wav;
            else if (fmt == "ogg") sym.sound.format = SoundDef::Format::Ogg;
            else fail(where + ": unknown sound format");
        } else {
            fail(where + ": unknown type \"" + type.substr(0, 16) + "\"");
        }
        movie->symbols.emplace(id, std::move(sym));
    }
    checkReferences(*movie, lim);
    // Stores the bitmap dimensions, which the const pass in checkReferences could only test.
    // Dereferencing file() and ignoring the result of isPng are valid only because that pass has
    // already refused missing entries and non-PNG data.
    for (auto& [id, s] : movie->symbols)
        if (s.kind == Symbol::Kind::Bitmap) isPng(*movie->file(s.bitmap.file), s.bitmap.width, s.bitmap.height);
    return movie;
}

}  // namespace

// On success the result holds a movie and no error text; on failure the movie stays null and the
// error says why. Bad and exceptions derived from std::exception do not leave this function.
ParseResult parseMovie(const std::uint8_t* data, std::size_t size, const std::string& source, const Limits& lim) {
    ParseResult result;
    try {
        // A null pointer with size 0 passes this test but is refused by the length test two lines
        // on, before data is read.
        if (!data && size) fail("no data");
        if (size > lim.maxFileBytes) fail("file larger than " + std::to_string(lim.maxFileBytes) + " bytes");
        if (size < 16) fail("file too short for a movie header");
        if (std::memcmp(data, kMagic, 8) != 0) fail("not a movie file (bad magic)");
        std::uint32_t version = readU32(data + 8);
        if (version != kVersion)
            fail("unsupported movie version " + std::to_string(version) + " (this build reads " + std::to_string(kVersion) + ")");
        std::uint32_t count = readU32(data + 12);
        if (count == 0) fail("archive holds no manifest");
        if (count > lim.maxEntries) fail("archive holds too many entries");
        // Entries start right after the 8-byte magic, the version and the count. Each takes 4 +
        // name + 4 + data bytes, so a name of "a.png" with 10 bytes of data moves pos by 23.
        std::size_t pos = 16;
        MovieData base;
        std::string manifest;
        for (std::uint32_t i = 0; i < count; ++i) {
            // pos never exceeds size, so size - pos cannot wrap around. The checks are written as
            // a subtraction because pos + len could overflow where size_t has 32 bits, letting a
            // huge length pass.
            if (size - pos < 4) fail("truncated at entry " + std::to_string(i));
            std::uint32_t nameLen = readU32(data + pos);
            pos += 4;
            // The length is checked before the string is built, so a damaged length neither reads
            // past the buffer nor causes a large allocation.
            if (nameLen == 0 || nameLen > 256 || size - pos < nameLen) fail("truncated or bad name at entry " + std::to_string(i));
            std::string name(reinterpret_cast<const char*>(data + pos), nameLen);
            pos += nameLen;
            if (!validEntryName(name)) fail("bad entry name at entry " + std::to_string(i));
            if (size - pos < 4) fail("truncated at entry \"" + name + "\"");
            std::uint32_t len = readU32(data + pos);
            pos += 4;
            if (size - pos < len) fail("truncated in entry \"" + name + "\"");
            // The manifest is only copied here. Parsing waits until the loop ends, since its
            // bitmap and sound checks need all files.
            if (i == 0) {
                if (name != kManifestEntry) fail("first entry is not the manifest");
                if (len > lim.maxManifestBytes) fail("manifest too large");
                manifest.assign(reinterpret_cast<const char*>(data + pos), len);
            } else {
                // Refusing a repeat matters because emplace would silently keep the first copy and
                // drop the second.
                if (name == kManifestEntry || base.files.count(name)) fail("entry \"" + name + "\" appears twice");
                base.files.emplace(name, std::vector<std::uint8_t>(data + pos, data + pos + len));
            }
            pos += len;
        }
        // The entries must account for the input exactly; a wrong count or appended data is
        // refused instead of ignored.
        if (pos != size) fail("trailing bytes after the last entry");
        result.movie = parseManifest(manifest, std::move(base), lim);
    } catch (const Bad& b) {
        result.error = b.why;
    } catch (const std::exception& e) {  // allocation failure or a JSON library surprise
        result.error = std::string("unreadable: ") + e.what();
    }
    // Both strings go through Log::escaped because they can carry outside text: error messages
    // quote symbol ids, labels and entry names taken from the movie.
    if (!result.movie) spdlog::error("movie {}: refused: {}", vp::Log::escaped(source), vp::Log::escaped(result.error));
    return result;
}

// ---- writing ----------------------------------------------------------------

namespace {

std::string colorText(std::uint32_t rgb) {
    char buf[8];
    // The mask keeps the output at six digits, so '#', the digits and the terminator fill the
    // buffer of 8 exactly. The value 0xFF80 becomes "#00ff80", a form parseColor accepts.
    std::snprintf(buf, sizeof buf, "#%06x", rgb & 0xFFFFFF);
    return buf;
}

// Expects a fill that is not None: anything other than Solid or Linear is written as radial.
// symbolJson skips None before calling.
json fillJson(const Fill& f) {
    json j = json::object();
    if (f.kind == Fill::Kind::Solid) {
        j["color"] = colorText(f.color.rgb);
        if (f.color.alpha != 1) j["alpha"] = f.color.alpha;
        return j;
    }
    if (f.kind == Fill::Kind::Linear) j["linear"] = {f.x0, f.y0, f.x1, f.y1};
    else j["radial"] = {f.x0, f.y0, f.r0, f.r1};
    json stops = json::array();
    for (const auto& s : f.stops) stops.push_back({s.offset, colorText(s.color.rgb), s.color.alpha});
    j["stops"] = stops;
    return j;
}

// Decides whether a placement continues unchanged into the next frame. isMask is not compared
// because parseClip derives it again from the mask ids.
bool samePlacement(const Placement& a, const Placement& b) {
    // The default stands in for an absent transform only to give memcmp two objects to compare.
    // Presence is compared separately, so no transform and an explicit default one count as
    // different and both survive a rewrite.
    auto ct = [](const Placement& p) { return p.colorTransform.value_or(ColorTransform{}); };
    auto ca = ct(a), cb = ct(b);
    return a.instance == b.instance && a.symbol == b.symbol && a.name == b.name && a.x == b.x && a.y == b.y &&
           a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.rotation == b.rotation && a.alpha == b.alpha &&
           a.visible == b.visible && a.mask == b.mask && a.colorTransform.has_value() == b.colorTransform.has_value() &&
           std::memcmp(&ca, &cb, sizeof ca) == 0;
}

json placementJson(const Placement& p, int from, int to, std::size_t depth) {
    json c = {{"id", p.instance}, {"symbol", p.symbol}, {"from", from}, {"depth", depth}};
    // From here on a field is written only when it differs from the default parseClip uses for it.
    // The two sets of defaults must change together, or a written movie would read back
    // differently.
    if (to != from) c["to"] = to;
    if (!p.name.empty()) c["name"] = p.name;
    if (p.x != 0) c["x"] = p.x;
    if (p.y != 0) c["y"] = p.y;
    if (p.scaleX != 1) c["sx"] = p.scaleX;
    if (p.scaleY != 1) c["sy"] = p.scaleY;
    if (p.rotation != 0) c["rot"] = p.rotation;
    if (p.alpha != 1) c["alpha"] = p.alpha;
    if (!p.visible) c["visible"] = false;
    if (p.mask) c["mask"] = p.mask;
    if (p.colorTransform) {
        const auto& t = *p.colorTransform;
        c["ct"] = {t.rMul, t.gMul, t.bMul, t.aMul, t.rAdd, t.gAdd, t.bAdd, t.aAdd};
    }
    return c;
}

// Writes a clip in the compact form parseClip reads, merging what the frames repeat. Labels and
// names are copied as they stand.
json clipJson(const ClipDef& clip) {
    json j = {{"type", "clip"}, {"frames", clip.frames.size()}};
    if (!clip.labels.empty()) j["labels"] = clip.labels;
    if (!clip.names.empty()) j["names"] = clip.names;
    json marks = json::array();
    for (std::size_t f = 0; f < clip.frames.size(); ++f) {
        const Frame& fr = clip.frames[f];
        // Frames with nothing to mark are skipped; parseClip creates all frames from the "frames"
        // count, so gaps come back as plain frames.
        if (!fr.stop && fr.events.empty() && fr.sound.empty()) continue;
        json m = {{"frame", f + 1}};
        if (fr.stop) m["stop"] = true;
        if (!fr.events.empty()) m["events"] = fr.events;
        if (!fr.sound.empty()) m["sound"] = fr.sound;
        marks.push_back(m);
    }
    if (!marks.empty()) j["marks"] = marks;
    // Runs: a placement that stays identical (and at the same depth) over
    // consecutive frames is written once.
    json children = json::array();
    struct Open {
        Placement p;
        std::size_t depth;
        int from;
    };
    // Holds the runs that reach the frame just handled, one for each index in its child list.
    // Comparing only with these is enough, because a run must be unbroken.
    std::vector<Open> open;
    auto closeRun = [&](const Open& o, int to) { children.push_back(placementJson(o.p, o.from, to, o.depth)); };
    for (std::size_t f = 0; f < clip.frames.size(); ++f) {
        const auto& list = clip.frames[f].children;
        std::vector<Open> next;
        std::vector<bool> continued(open.size(), false);
        for (std::size_t d = 0; d < list.size(); ++d) {
            bool found = false;
            // Depth is the index in the frame's list, so depths 10 and 20 from a manifest are
            // written as 0 and 1 with the same stacking. If B is inserted below A on frame 2, A
            // moves from index 0 to 1: its run closes at frame 1 and a new one starts, which
            // parseClip accepts because the spans do not overlap.
            for (std::size_t k = 0; k < open.size(); ++k)
                if (!continued[k] && open[k].depth == d && samePlacement(open[k].p, list[d])) {
                    continued[k] = true;
                    next.push_back(open[k]);
                    found = true;
                    break;
                }
            if (!found) next.push_back({list[d], d, int(f + 1)});
        }
        // A run not continued into index f ended on the frame before it, whose 1-based number is f
        // itself. At f = 4 the run closes with "to" 4.
        for (std::size_t k = 0; k < open.size(); ++k)
            if (!continued[k]) closeRun(open[k], int(f));
        open = std::move(next);
    }
    // Runs still open at the end last through the final frame. Without this step, children visible
    // on the last frame would be lost.
    for (const auto& o : open) closeRun(o, int(clip.frames.size()));
    if (!children.empty()) j["children"] = children;
    return j;
}

json symbolJson(const Symbol& s) {
    switch (s.kind) {
        case Symbol::Kind::Clip: return clipJson(s.clip);
        case Symbol::Kind::Shape: {
            json items = json::array();
            for (const auto& it : s.shape.items) {
                // Indexed by the numeric value of the kind, so the order here must follow the
                // enumerators of ShapeItem::Kind. The two tables in the text case depend on their
                // enums in the same way.
                static const char* kinds[] = {"rect", "roundRect", "circle", "ellipse", "polygon"};
                json i = {{"kind", kinds[int(it.kind)]}};
                if (it.x != 0) i["x"] = it.x;
                if (it.y != 0) i["y"] = it.y;
                if (it.w != 0) i["w"] = it.w;
                if (it.h != 0) i["h"] = it.h;
                if (it.ellipseW != 0) i["ew"] = it.ellipseW;
                // Compared with the width, not with 0, because the reader takes the width as the
                // default. An ellipse height of 0 beside a width of 20 must be written out to
                // survive.
                if (it.ellipseH != it.ellipseW) i["eh"] = it.ellipseH;
                if (!it.points.empty()) i["points"] = it.points;
                if (it.fill.kind != Fill::Kind::None) i["fill"] = fillJson(it.fill);
                if (it.line.width > 0)
                    i["line"] = {{"width", it.line.width}, {"color", colorText(it.line.color.rgb)}, {"alpha", it.line.color.alpha}};
                items.push_back(i);
            }
            return {{"type", "shape"}, {"items", items}};
        }
        case Symbol::Kind::Text: {
            const TextDef& t = s.text;
            static const char* aligns[] = {"left", "center", "right"};
            static const char* sizes[] = {"none", "left", "center", "right"};
            json j = {{"type", "text"}, {"font", t.font}, {"size", t.size}, {"color", colorText(t.color)},
                      {"width", t.width}, {"height", t.height}};
            if (!t.text.empty()) j["text"] = t.text;
            if (t.bold) j["bold"] = true;
            if (t.align != TextDef::Align::Left) j["align"] = aligns[int(t.align)];
            if (t.autoSize != TextDef::AutoSize::None) j["autoSize"] = sizes[int(t.autoSize)];
            if (t.letterSpacing != 0) j["letterSpacing"] = t.letterSpacing;
            if (t.multiline) j["multiline"] = true;
            return j;
        }
        case Symbol::Kind::Bitmap: return {{"type", "bitmap"}, {"file", s.bitmap.file}};
        case Symbol::Kind::Sound:
            return {{"type", "sound"}, {"file", s.sound.file}, {"format", s.sound.format == SoundDef::Format::Ogg ? "ogg" : "wav"}};
    }
    // A kind outside the enumerators yields a JSON null, which parseManifest would refuse because
    // a symbol must be an object.
    return {};
}

}  // namespace

std::string writeManifest(const MovieData& movie) {
    json symbols = json::object();
    for (const auto& [id, s] : movie.symbols) symbols[id] = symbolJson(s);
    json doc = {{"root", movie.root}, {"symbols", symbols}};
    // dump throws a json exception when a string is not valid UTF-8, and nothing here catches it,
    // so callers have to expect that.
    return doc.dump();
}

// Packs the entries in the order given, without checking names, duplicates or whether a manifest
// comes first. Those rules are applied only when parseMovie reads the result.
std::vector<std::uint8_t> writeArchive(const std::vector<ArchiveEntry>& entries, std::uint32_t version) {
    std::vector<std::uint8_t> out(kMagic, kMagic + 8);
    putU32(out, version);
    putU32(out, std::uint32_t(entries.size()));
    for (const auto& e : entries) {
        putU32(out, std::uint32_t(e.name.size()));
        out.insert(out.end(), e.name.begin(), e.name.end());
        putU32(out, std::uint32_t(e.data.size()));
        out.insert(out.end(), e.data.begin(), e.data.end());
    }
    return out;
}

std::vector<std::uint8_t> writeMovie(const MovieData& movie) {
    std::vector<ArchiveEntry> entries;
    std::string manifest = writeManifest(movie);
    // The manifest has to be the first entry, as parseMovie refuses any other order. The files
    // follow with their bytes unchanged. No Limits are applied while writing, so a movie that
    // exceeds them is written but refused on reading.
    entries.push_back({kManifestEntry, std::vector<std::uint8_t>(manifest.begin(), manifest.end())});
    for (const auto& [name, data] : movie.files) entries.push_back({name, data});
    return writeArchive(entries);
}

}  // namespace vp::movie
