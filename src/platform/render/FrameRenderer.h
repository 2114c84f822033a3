#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/ColorTransform.h"
#include "platform/display/DirtyRegion.h"
#include "platform/display/Geometry.h"
#include "platform/media/Image.h"

namespace vp {

class DisplayObject;
class DisplayObjectContainer;
class Stage;
struct RenderState;
struct CachedPicture;

namespace render {
struct Walker;
}

// Keeps a frame up to date with a stage, drawing only what changed.
//
// Every display object tells its ancestors when it changes; a frame walks only
// the changed paths, gathering the old and new pixel bounds of whatever moved,
// appeared, disappeared or changed into a dirty region, and redraws only that
// region (clipped to it, skipping objects outside it). An unchanged frame draws
// nothing.
//
// A subtree that costs something to draw (vector shapes, text) and that is
// drawn again unchanged, with the same transform and colour, is drawn once into
// a picture of its drawn area and composited from it afterwards. Any change of
// its drawing, its children or theirs, or of its transform or colour, drops or
// bypasses the picture. Pictures share a memory budget; the least recently used
// go first, and one left unused for a while goes on its own.
class FrameRenderer {
public:
    explicit FrameRenderer(std::size_t cacheBudgetBytes = kFrameBudget);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // The default budget follows the window: room for the pictures of this many
    // whole frames (a screen's cached layers overlap, and a popup's screen lies
    // over another's), so a larger window keeps as many pictures as a small one.
    static constexpr std::size_t kFrameBudget = std::size_t(-1);
    static constexpr std::size_t kFramesOfPictures = 6;
    // A picture not composited for this many frames (ten seconds at 30 a second)
    // is let go: a screen at rest draws nothing, so its pictures would only hold
    // memory until it changes, and the frame that redraws it builds them again.
    static constexpr std::uint64_t kIdleFramesKept = 300;
    std::size_t cacheBudget() const { return budget_; }

    // Brings `frame` (resized to the stage's window) up to date with the stage as
    // the window shows it. Returns the rectangles that were redrawn (empty when
    // nothing changed); the first frame, a new size or a new stage scale redraw all.
    const std::vector<PixelRect>& render(Stage& stage, Image& frame, std::uint32_t background = 0xFF000000u);
    // The next frame redraws everything.
    void invalidateAll() { full_ = true; }

    struct Stats {
        std::uint64_t frames = 0;          // render calls
        std::uint64_t framesDrawn = 0;     // of which drew something
        std::uint64_t pixelsDrawn = 0;     // pixels redrawn, all frames
        std::uint64_t lastPixels = 0;      // pixels redrawn by the last frame
        std::uint64_t objectsDrawn = 0;    // objects whose own content was drawn, all frames
        std::uint64_t cacheBuilds = 0;     // pictures drawn
        std::uint64_t cacheHits = 0;       // subtrees composited from a picture
        std::size_t cacheBytes = 0;        // memory the pictures hold now
    };
    const Stats& stats() const { return stats_; }

    // Told, during render(), of every object whose pixels go into the frame's dirty
    // region: the frame pixels it covered in the last frame and those it covers now,
    // and whether its own drawing changed (else only its place or look). For finding
    // what redraws on a screen that should be still.
    using DirtyObserver =
        std::function<void(const DisplayObject&, const PixelRect& before, const PixelRect& now, bool content)>;
    void setDirtyObserver(DirtyObserver observer) { observer_ = std::move(observer); }

    // Used by the walker: draws `o` from its picture (making it when due); false
    // when `o` is to be drawn directly.
    bool drawCached(const DisplayObject& o, const Matrix& device, const ColorTransform& ct, render::Walker& w);

private:
    PixelRect update(DisplayObject& o, const Matrix& parentDevice, const ColorTransform& inherited,
                     const PixelRect& clip, bool force, bool collect, bool parentDrawn);
    void checkMovedMasks(Stage& stage);
    void dropOccluded(const DisplayObjectContainer& c, const std::vector<std::size_t>& starts);
    void dropCache(RenderState& rs);
    void admit(const std::shared_ptr<CachedPicture>& picture);
    void releaseIdle();

    std::size_t budget_;
    bool budgetFollowsFrame_;
    bool full_ = true;
    int width_ = 0, height_ = 0;
    Matrix base_;
    std::uint32_t background_ = 0;
    std::uint64_t frameNo_ = 0;
    DirtyRegion region_;
    // What this frame's changed objects put into the dirty region, in drawing
    // order, before what an opaque object drawn above them hides is taken out.
    struct Change {
        const DisplayObject* object;
        PixelRect before, now;
        bool content;
    };
    std::vector<Change> changes_;
    int maskDepth_ = 0;  // masks around the object being updated
    std::vector<PixelRect> changed_;
    std::vector<std::weak_ptr<CachedPicture>> pictures_;
    Stats stats_;
    DirtyObserver observer_;
};

}  // namespace vp
