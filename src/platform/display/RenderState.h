#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/ColorTransform.h"
#include "platform/display/DirtyRegion.h"
#include "platform/display/Geometry.h"

namespace vp {

struct CachedPicture;

// What the frame renderer keeps of one display object between frames: what
// changed since the last frame, where the object was drawn then, and the
// picture it may be drawn from while its subtree stays as it is. Kept by the
// object, used only by platform/render.
struct RenderState {
    bool areaDirty = true;     // where it is drawn must be redrawn (moved, shown, hidden, restyled)
    bool contentDirty = true;  // its own drawing changed
    bool belowDirty = false;   // something in its subtree changed
    PixelRect drawn;           // the frame pixels it covered in the last frame (children included)
    PixelRect cover;           // frame pixels that its subtree paints fully opaque (one rectangle), or none
    int weight = 0;            // how costly its subtree is to draw (vector items, text)
    std::uint64_t changedFrame = 0;  // the last frame in which its subtree had changed
    Matrix maskSeen;                 // a masked object: its mask's transform in the last frame
    // The transform and colour it was last drawn with, and since which frame.
    bool hasKey = false;
    Matrix keyMatrix;
    ColorTransform keyColor;
    std::uint64_t keyFrame = 0;
    std::shared_ptr<CachedPicture> cache;
};

class DisplayObject;

// The renderer's way into a display object's bookkeeping (a friend of DisplayObject).
struct RenderAccess {
    static RenderState& of(const DisplayObject& o);
    static void invalidateArea(DisplayObject& o);
    // Every live object that has a mask.
    static const std::vector<DisplayObject*>& maskedObjects();
};

}  // namespace vp
