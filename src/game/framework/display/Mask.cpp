/*
 * Draws a rectangle whose size can change later while the shape object stays the same.
 */
#include "framework/display/Mask.h"

namespace velmar {

Mask::Mask(unsigned maskWidth, unsigned maskHeight) : shape_(std::make_shared<vp::Shape>()) {
    setMouseEnabled(false);
    setMouseChildren(false);
    addChild(shape_);
    update(maskWidth, maskHeight);
}

void Mask::update(unsigned maskWidth, unsigned maskHeight) {
    auto& g = shape_->graphics();
    // Without clearing, the old rectangle would remain and the mask could not shrink.
    g.clear();
    g.beginFill(0x00FF00, 1);
    g.drawRect(0, 0, maskWidth, maskHeight);
    g.endFill();
}

}  // namespace velmar
