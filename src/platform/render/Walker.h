#pragma once

#include <cstdint>
#include <optional>

#include <cairo.h>

#include "platform/display/ColorTransform.h"
#include "platform/display/DirtyRegion.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"

namespace vp {

class FrameRenderer;

namespace render {

// Draws a display list into a cairo context: the core shared by full frames,
// off-screen draws and the frame renderer's partial redraws.
struct Walker {
    cairo_t* cr;
    bool forceSmoothing = false;
    // Partial redraws: objects whose last drawn area misses `cull` are skipped, and
    // `frames` may draw a subtree from its cached picture.
    const DirtyRegion* cull = nullptr;
    FrameRenderer* frames = nullptr;
    // The frame pixel at the target's top-left corner (a partial redraw draws
    // into a view of the frame's rectangle).
    int originX = 0, originY = 0;
    // Counts the objects whose own content is drawn.
    std::uint64_t* drawnCount = nullptr;

    void contentAndChildren(const DisplayObject& o, const Matrix& device, const ColorTransform& ct, bool maskMode);
    void object(const DisplayObject& o, const Matrix& parentDevice, const ColorTransform& inherited, bool maskMode);

private:
    void addMaskPath(const DisplayObject& m, const Matrix& device);
    void masked(const DisplayObject& o, const Matrix& parentDevice, const Matrix& device, const ColorTransform& ct,
                bool maskMode);
    void perspective(const DisplayObject& o, const Matrix& parentDevice, const ColorTransform& ct, bool maskMode);
};

// Where a 3D object's projected picture falls, in the space `parentDevice` maps
// to; none when nothing of it shows.
std::optional<Rect> perspectiveBounds(const DisplayObject& o, const Matrix& parentDevice);

}  // namespace render

}  // namespace vp
