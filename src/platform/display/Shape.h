/*
 * Answers painting, bounds and hit tests by passing them to one Graphics that is held by value and
 * lives exactly as long as its shape.
 */
#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace vp {

// A leaf that shows vector drawing.
class Shape : public DisplayObject {
public:
    // Sprite makes this link when its drawing is first requested; here the drawing always exists,
    // so construction is enough.
    Shape() { graphics_.owner_ = this; }
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    bool isInteractive() const override { return false; }
    void renderContent(RenderContext& rc) const override { graphics_.render(rc); }
    std::optional<Rect> contentBounds() const override { return graphics_.bounds(); }
    bool hitTestContent(Point p) const override { return graphics_.hitTest(p); }
    const Graphics* vectorContent() const override { return &graphics_; }

private:
    Graphics graphics_;
};

using ShapePtr = std::shared_ptr<Shape>;

}  // namespace vp
