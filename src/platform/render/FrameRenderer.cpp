#include "platform/render/FrameRenderer.h"

#include <algorithm>

#include <cairo.h>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/RenderState.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Walker.h"

namespace vp {

// A subtree drawn once, covering `at` in frame pixels.
struct CachedPicture {
    Image image;
    PixelRect at;
    std::uint64_t lastUsed = 0;
    cairo_surface_t* surface = nullptr;

    CachedPicture(const PixelRect& r) : image(r.w, r.h, true, 0), at(r) {}
    ~CachedPicture() { release(); }
    void release() {
        if (surface) cairo_surface_destroy(surface);
        surface = nullptr;
        image = Image();
    }
    bool valid() const { return !image.empty(); }
    std::size_t bytes() const { return image.pixels.size() * 4; }
};

namespace {

// Below this a subtree is cheaper to draw than to keep: a bitmap or a few solid fills.
constexpr int kCacheWeight = 4;

std::optional<Rect> ownBounds(const DisplayObject& o) {
    if (const Graphics* g = o.vectorContent()) return g->paintBounds();
    return o.contentBounds();
}

// The frame pixels that an opaque local rectangle surely paints through `m`: only
// without rotation or flip, and short of a pixel at edges that are not whole pixels
// (filtering and anti-aliasing blend them).
PixelRect opaqueArea(const Matrix& m, const Rect& r) {
    if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return {};
    const Rect d = m.apply(r);
    auto whole = [](double v) { return v == std::floor(v); };
    if (m.a == 1 && m.d == 1 && whole(d.x) && whole(d.y) && whole(d.right()) && whole(d.bottom()))
        return PixelRect::inside(d);
    return PixelRect::inside({d.x + 1, d.y + 1, d.width - 2, d.height - 2});
}

int ownWeight(const DisplayObject& o) {
    if (const Graphics* g = o.vectorContent()) return g->drawCost();
    if (dynamic_cast<const TextField*>(&o)) return kCacheWeight;
    return o.contentBounds() ? 1 : 0;
}

}  // namespace

FrameRenderer::FrameRenderer(std::size_t cacheBudgetBytes)
    : budget_(cacheBudgetBytes == kFrameBudget ? 0 : cacheBudgetBytes), budgetFollowsFrame_(cacheBudgetBytes == kFrameBudget) {}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::dropCache(RenderState& rs) {
    if (rs.cache) rs.cache->release();
    rs.cache.reset();
    rs.hasKey = false;
}

void FrameRenderer::checkMovedMasks(Stage& stage) {
    // A mask moved by an ancestor that the masked object does not share: the
    // masked object's clip moved without any change on its own path.
    std::vector<DisplayObject*> moved;
    for (DisplayObject* o : RenderAccess::maskedObjects()) {
        if (o->stage() != &stage || !o->mask()) continue;
        if (!(RenderAccess::of(*o).maskSeen == o->mask()->concatenatedMatrix())) moved.push_back(o);
    }
    for (DisplayObject* o : moved) RenderAccess::invalidateArea(*o);
}

PixelRect FrameRenderer::update(DisplayObject& o, const Matrix& parentDevice, const ColorTransform& inherited,
                                const PixelRect& clip, bool force, bool collect, bool parentDrawn) {
    RenderState& rs = RenderAccess::of(o);
    const bool self = force || rs.areaDirty || rs.contentDirty || (o.is3D() && rs.belowDirty);
    if (!self && !rs.belowDirty) return rs.drawn;
    if (rs.contentDirty || rs.belowDirty) {
        rs.changedFrame = frameNo_;
        dropCache(rs);
    }
    bool drawn = parentDrawn && o.visible() && !o.maskedObject();
    ColorTransform ct;
    if (drawn) {
        ColorTransform own = o.colorTransform();
        own.alphaMultiplier *= o.drawnAlpha();
        ct = inherited.concat(own);
        if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) drawn = false;
    }
    const Matrix device = o.matrix().then(parentDevice);
    PixelRect inner = clip;
    if (o.mask()) {
        const DisplayObject& m = *o.mask();
        rs.maskSeen = m.concatenatedMatrix();
        if (drawn) {
            const Matrix maskDevice = rs.maskSeen.then(o.concatenatedMatrix().inverted()).then(device);
            const auto mb = m.boundsThrough(maskDevice);
            inner = mb ? inner.intersected(PixelRect::covering(*mb)) : PixelRect{};
            if (inner.empty()) drawn = false;
        }
    }
    // A 3D object is one picture: its children have no place of their own in the frame.
    const bool flat = !o.is3D();
    PixelRect b;
    int weight = 0;
    if (drawn) {
        if (auto own = ownBounds(o)) b = PixelRect::covering(device.apply(*own)).intersected(inner);
        weight = ownWeight(o);
    }
    // What the subtree paints opaque: one rectangle, the largest found.
    PixelRect cover;
    auto offerCover = [&cover](const PixelRect& r) {
        if (r.area() > cover.area()) cover = r;
    };
    const bool opaqueColor = ct.alphaMultiplier >= 1 && ct.alphaOffset >= 0;
    if (drawn && flat && opaqueColor && maskDepth_ == 0 && !o.mask())
        if (auto own = o.opaqueContentBounds()) offerCover(opaqueArea(device, *own).intersected(inner));
    if (auto* c = o.asContainer()) {
        // A mask need not be a rectangle: nothing under one counts as a cover.
        if (o.mask()) ++maskDepth_;
        const bool collectBelow = collect && !self && flat;
        std::vector<std::size_t> starts;  // where each child's changes begin
        const std::size_t first = changes_.size();
        for (const auto& child : c->children()) {
            if (collectBelow) starts.push_back(changes_.size());
            b = b.united(update(*child, device, ct, inner, self, collectBelow, drawn && flat));
            const RenderState& cs = RenderAccess::of(*child);
            weight += cs.weight;
            offerCover(cs.cover);
        }
        if (o.mask()) --maskDepth_;
        if (collectBelow && changes_.size() > first) dropOccluded(*c, starts);
    }
    if (drawn && !flat) {
        const auto pb = render::perspectiveBounds(o, parentDevice);
        b = pb ? PixelRect::covering(*pb).intersected(inner) : PixelRect{};
        weight = kCacheWeight;
    }
    if (!drawn) b = {}, weight = 0, cover = {};
    if (self && collect && !(rs.drawn.empty() && b.empty())) changes_.push_back({&o, rs.drawn, b, rs.contentDirty});
    rs.drawn = b;
    rs.cover = cover;
    rs.weight = weight;
    rs.areaDirty = rs.contentDirty = rs.belowDirty = false;
    return b;
}

void FrameRenderer::dropOccluded(const DisplayObjectContainer& c, const std::vector<std::size_t>& starts) {
    // From the top child down: a change of a child lying wholly under the opaque
    // cover of a child drawn above it shows nothing new.
    std::vector<PixelRect> above;
    std::size_t end = changes_.size();
    const auto& children = c.children();
    for (std::size_t i = children.size(); i-- > 0;) {
        const std::size_t begin = starts[i];
        for (std::size_t k = begin; k < end && !above.empty(); ++k) {
            auto hidden = [&above](const PixelRect& r) {
                return std::any_of(above.begin(), above.end(), [&r](const PixelRect& a) { return a.contains(r); });
            };
            if (hidden(changes_[k].before)) changes_[k].before = {};
            if (hidden(changes_[k].now)) changes_[k].now = {};
        }
        const PixelRect& cover = RenderAccess::of(*children[i]).cover;
        if (!cover.empty()) above.push_back(cover);
        end = begin;
    }
}

const std::vector<PixelRect>& FrameRenderer::render(Stage& stage, Image& frame, std::uint32_t background) {
    ++frameNo_;
    ++stats_.frames;
    if (frameNo_ % 30 == 0) releaseIdle();  // about once a second: the idle limit needs no finer check
    stats_.lastPixels = 0;
    changed_.clear();
    const int w = stage.windowWidth(), h = stage.windowHeight();
    if (frame.width != w || frame.height != h) frame = Image(w, h, false);
    const Matrix base = stage.stageToWindow();
    if (w != width_ || h != height_ || !(base == base_) || background != background_) full_ = true;
    if (budgetFollowsFrame_) budget_ = kFramesOfPictures * std::size_t(std::max(w, 0)) * std::size_t(std::max(h, 0)) * 4;
    width_ = w, height_ = h, base_ = base, background_ = background;

    checkMovedMasks(stage);
    region_.clear();
    for (const auto& r : stage.takeDirty()) region_.add(r);
    const PixelRect whole{0, 0, w, h};
    changes_.clear();
    maskDepth_ = 0;
    update(stage, base, ColorTransform{}, whole, full_, !full_, true);
    for (const Change& ch : changes_) {
        if (ch.before.empty() && ch.now.empty()) continue;
        region_.add(ch.before);
        region_.add(ch.now);
        if (observer_) observer_(*ch.object, ch.before, ch.now, ch.content);
    }
    if (full_) {
        region_.clear();
        region_.add(whole);
        full_ = false;
    }
    // Clipped to the frame, the region is what this frame redraws and presents.
    DirtyRegion clipped;
    for (const auto& r : region_.rects()) clipped.add(r.intersected(whole));
    region_ = clipped;
    if (region_.empty() || frame.empty()) return changed_;

    // Each rectangle is drawn on its own, clipped to it alone: a clip of one
    // pixel-aligned box changes nothing of how the rest draws, so a partial redraw
    // gives the pixels of a full one.
    const double a = (background >> 24) / 255.0;
    auto ch = [&](int shift) { return a > 0 ? ((background >> shift) & 0xFF) / 255.0 / a : 0.0; };
    cairo_surface_t* s = cairoSurfaceFor(frame);
    for (const auto& r : region_.rects()) {
        cairo_t* cr = cairo_create(s);
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, ch(16), ch(8), ch(0), a);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        DirtyRegion only;
        only.add(r);
        render::Walker walker{cr};
        walker.cull = &only;
        walker.frames = budget_ > 0 ? this : nullptr;
        walker.drawnCount = &stats_.objectsDrawn;
        walker.object(stage, base, ColorTransform{}, false);
        cairo_destroy(cr);
    }
    cairo_surface_flush(s);
    cairo_surface_destroy(s);

    changed_ = region_.rects();
    stats_.lastPixels = static_cast<std::uint64_t>(region_.area());
    stats_.pixelsDrawn += stats_.lastPixels;
    ++stats_.framesDrawn;
    return changed_;
}

bool FrameRenderer::drawCached(const DisplayObject& o, const Matrix& targetDevice, const ColorTransform& ct,
                               render::Walker& w) {
    RenderState& rs = RenderAccess::of(o);
    const Matrix device = targetDevice.then(Matrix::translation(w.originX, w.originY));  // in frame pixels
    if (rs.weight < kCacheWeight || rs.drawn.empty() || !o.parent()) return false;
    const bool sameKey = rs.hasKey && rs.keyMatrix == device && rs.keyColor == ct;
    if (!sameKey) {
        // Seen with this transform and colour for the first time: drawn directly, and
        // kept only if the next frame shows it the same way.
        dropCache(rs);
        rs.hasKey = true;
        rs.keyMatrix = device;
        rs.keyColor = ct;
        rs.keyFrame = frameNo_;
        return false;
    }
    CachedPicture* pic = rs.cache.get();
    if (!pic || !pic->valid() || !pic->at.contains(rs.drawn)) {
        if (rs.keyFrame == frameNo_ || rs.changedFrame == frameNo_) return false;
        if (std::size_t(rs.drawn.area()) * 4 > budget_) return false;
        auto fresh = std::make_shared<CachedPicture>(rs.drawn);
        cairo_surface_t* s = cairoSurfaceFor(fresh->image);
        cairo_t* c2 = cairo_create(s);
        render::Walker inner{c2};
        inner.drawnCount = w.drawnCount;
        inner.contentAndChildren(o, device.then(Matrix::translation(-rs.drawn.x, -rs.drawn.y)), ct, false);
        cairo_destroy(c2);
        cairo_surface_flush(s);
        // A picture without a transparent pixel is composited as a plain copy.
        const auto& px = fresh->image.pixels;
        if (std::all_of(px.begin(), px.end(), [](std::uint32_t p) { return (p >> 24) == 0xFF; })) {
            cairo_surface_destroy(s);
            s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(fresh->image.pixels.data()),
                                                    CAIRO_FORMAT_RGB24, rs.drawn.w, rs.drawn.h,
                                                    fresh->image.strideBytes());
        }
        fresh->surface = s;
        rs.cache = fresh;
        ++stats_.cacheBuilds;
        admit(fresh);
        pic = fresh.get();
    }
    pic->lastUsed = frameNo_;
    ++stats_.cacheHits;
    cairo_save(w.cr);
    cairo_identity_matrix(w.cr);
    const int x = pic->at.x - w.originX, y = pic->at.y - w.originY;
    cairo_set_source_surface(w.cr, pic->surface, x, y);
    cairo_rectangle(w.cr, x, y, pic->at.w, pic->at.h);
    cairo_fill(w.cr);
    cairo_restore(w.cr);
    return true;
}

void FrameRenderer::releaseIdle() {
    std::size_t total = 0;
    for (const auto& p : pictures_) {
        auto l = p.lock();
        if (!l || !l->valid()) continue;
        if (frameNo_ - l->lastUsed > kIdleFramesKept) l->release();
        else total += l->bytes();
    }
    stats_.cacheBytes = total;
}

void FrameRenderer::admit(const std::shared_ptr<CachedPicture>& picture) {
    std::erase_if(pictures_, [](const auto& p) {
        auto l = p.lock();
        return !l || !l->valid();
    });
    pictures_.push_back(picture);
    std::size_t total = 0;
    for (const auto& p : pictures_) total += p.lock()->bytes();
    // Least recently used first; never the one just made.
    while (total > budget_) {
        std::shared_ptr<CachedPicture> oldest;
        for (const auto& p : pictures_) {
            auto l = p.lock();
            if (l.get() != picture.get() && l->valid() && (!oldest || l->lastUsed < oldest->lastUsed)) oldest = l;
        }
        if (!oldest) break;
        total -= oldest->bytes();
        oldest->release();
    }
    stats_.cacheBytes = total;
}

}  // namespace vp
