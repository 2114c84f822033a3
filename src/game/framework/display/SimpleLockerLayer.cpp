/*
 * Keeps a dark sheet fitted to the screen area while the layer is on the stage. Entering the stage
 * stores the stage and listens for resizes; leaving undoes both, after which draw() does nothing.
 */
#include "framework/display/SimpleLockerLayer.h"

#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"
#include "framework/display/ScreenArea.h"

namespace velmar {

SimpleLockerLayer::SimpleLockerLayer() : sheet_(std::make_shared<vp::Shape>()) {
    addChild(sheet_);
    life_ += addEventListener(vp::DisplayEvents::ADDED_TO_STAGE, [this](vp::Event&) { init(); });
    life_ += addEventListener(vp::DisplayEvents::REMOVED_FROM_STAGE, [this](vp::Event&) { release(); });
}

SimpleLockerLayer::~SimpleLockerLayer() = default;

void SimpleLockerLayer::init() {
    stage_ = stage();
    resize_ = stage_->addEventListener(vp::DisplayEvents::RESIZE, [this](vp::Event&) { draw(); });
    // The call is virtual, so a derived class's draw() runs too; stage_ must be set before it.
    draw();
}

void SimpleLockerLayer::release() {
    resize_.disconnect();
    stage_ = nullptr;
}

void SimpleLockerLayer::draw() {
    if (!stage_) return;
    auto area = screenArea(*stage_);
    auto& g = sheet_->graphics();
    // Without clearing, each resize would lay another translucent sheet on top and darken the
    // screen further.
    g.clear();
    g.beginFill(0x000000, 0.3);
    g.drawRect(area.x, area.y, area.width, area.height);
    g.endFill();
}

}  // namespace velmar
