#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/Geometry.h"

namespace vp {
class DisplayObject;
class DisplayObjectContainer;
class Bitmap;
class Stage;
}  // namespace vp

namespace velmar {

// Bitmap copies, transform helpers and other display-object utilities. Every
// operation refuses a missing object (std::invalid_argument).
struct DisplayObjectUtil {
    static constexpr const char* kMissingObject = "DisplayObjectUtils > needs a something on the display list";

    // A copy whose `prop` ("width" or "height") is `size`, proportions kept, made by
    // halving or doubling steps; transparent parts come out white.
    static std::shared_ptr<vp::Bitmap> resizeDisplayObject(const std::shared_ptr<vp::DisplayObject>& object,
                                                           const std::string& prop, double size);
    // The rectangle (the whole object when none) of the object drawn at `scale`, on white.
    static std::shared_ptr<vp::Bitmap> crop(const std::shared_ptr<vp::DisplayObject>& object,
                                            std::optional<vp::Rect> rectangle = std::nullopt, double scale = 1);
    static void clearMatrix3D(vp::DisplayObject* object, bool clearMatrix = true);
    static vp::Point centerObject(vp::DisplayObject* object, vp::DisplayObject* container);
    static void removeChildrents(vp::DisplayObjectContainer* container);
    static vp::Point getDisplayObjectCenter(vp::DisplayObject* object, double x = 0, double y = 0);
    static void flipHorizontal(vp::DisplayObject* object);
    static void flipVertical(vp::DisplayObject* object);
    static void scaleFromPoint(vp::DisplayObject* object, double sx, double sy, vp::Point point);
    static void rotateAroundInternalPoint(vp::DisplayObject* object, double angleDegrees, vp::Point point);
    static void rotateAroundExternalPoint(vp::DisplayObject* object, double angleDegrees, vp::Point point);
    // Switches the stage from "fullScreen" to "normal" and from anything else to
    // "fullScreen"; the host's window follows.
    static void goFullScreen(vp::Stage* stage);
    // The rectangle of the object's fully drawn pixels, in its own space.
    static vp::Rect getRealBounds(vp::DisplayObject* object);
};

}  // namespace velmar
