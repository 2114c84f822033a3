#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/ColorTransform.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"

namespace vp {

// The data a MovieClip's timeline is built from: what each frame shows and does.
// The movie loader fills it from a movie file; code may also assemble one by hand.
// A definition is immutable once shared and may back any number of clips, each
// with its own timeline state and its own child instances.

// One child as placed on one frame. Placements with the same instanceId on
// consecutive frames are the same object for the whole span: it is made once, by
// `factory`, when the span starts, and keeps whatever code set on it. A property
// the timeline changes from one frame to the next is applied again, unless code
// has changed that property of the instance meanwhile.
struct ChildPlacement {
    int instanceId = 0;                              // > 0, unique within the clip definition
    std::string name;                                // instance name for getChildByName; may be empty
    std::function<DisplayObjectPtr()> factory;       // makes a fresh instance
    Matrix matrix;                                   // transform in the clip's space
    double alpha = 1;
    ColorTransform colorTransform;
    bool visible = true;
    int maskInstanceId = 0;                          // masked by that placement of the same frame; 0: none
};

// One frame: its children from bottom to top, and the marks that act when the
// timeline enters it (in this order: stop, events, sounds, then code-added hooks).
struct ClipFrame {
    std::vector<ChildPlacement> children;
    bool stop = false;                               // "stop here": the clip stops on this frame
    std::vector<std::string> events;                 // each dispatched on the clip as an Event of that type
    std::vector<std::string> sounds;                 // each handed to MovieClip's sound-mark handler
};

struct ClipDefinition {
    std::string className;                           // symbol name, for logs and class lookups
    std::vector<ClipFrame> frames;                   // frames[0] is frame 1; at least one frame
    std::vector<std::pair<std::string, int>> labels; // label -> frame number (from 1); the first wins

    int totalFrames() const { return frames.empty() ? 1 : static_cast<int>(frames.size()); }
    // Frame number of `label`, or 0 when there is no such label.
    int frameOfLabel(const std::string& label) const {
        for (const auto& [l, f] : labels)
            if (l == label) return f;
        return 0;
    }
    // The label on `frame` itself or the nearest one before it ("" when none).
    std::string labelAt(int frame) const {
        std::string best;
        int bestFrame = 0;
        for (const auto& [l, f] : labels)
            if (f <= frame && f > bestFrame) best = l, bestFrame = f;
        return best;
    }
};

using ClipDefinitionPtr = std::shared_ptr<const ClipDefinition>;

}  // namespace vp
