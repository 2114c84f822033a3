#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace vp {

// The plain container that views build on; it may draw vector content of its
// own under its children.
class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;

    Graphics& graphics() {
        if (!graphics_) {
            graphics_ = std::make_unique<Graphics>();
            graphics_->owner_ = this;
        }
        return *graphics_;
    }

    void renderContent(RenderContext& rc) const override {
        if (graphics_) graphics_->render(rc);
    }
    std::optional<Rect> contentBounds() const override {
        return graphics_ ? graphics_->bounds() : std::nullopt;
    }
    bool hitTestContent(Point p) const override { return graphics_ && graphics_->hitTest(p); }
    const Graphics* vectorContent() const override { return graphics_ ? graphics_.get() : &kNoGraphics; }

private:
    static inline const Graphics kNoGraphics{};
    std::unique_ptr<Graphics> graphics_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace vp
