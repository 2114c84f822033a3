/*
 * Covers the screen with a darkened, blurred picture of what the stage shows. Entering the stage
 * runs init(), which builds the children, listens for resizes and draws; leaving it runs
 * release(), which frees the picture. In between, stage_ is set, and draw() relies on that to know
 * whether there is anything to do.
 */
#include "framework/display/BlurredLockerLayer.h"

#include "platform/core/Log.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "framework/display/ScreenArea.h"

namespace velmar {

BlurredLockerLayer::BlurredLockerLayer() {
    life_ += addEventListener(vp::DisplayEvents::ADDED_TO_STAGE, [this](vp::Event&) { init(); });
    life_ += addEventListener(vp::DisplayEvents::REMOVED_FROM_STAGE, [this](vp::Event&) { release(); });
    if (stage()) init();
}

BlurredLockerLayer::~BlurredLockerLayer() = default;

void BlurredLockerLayer::init() {
    // A second call during one stay on the stage would add the children twice.
    if (stage_) return;
    stage_ = stage();
    resize_ = stage_->addEventListener(vp::DisplayEvents::RESIZE, [this](vp::Event&) { draw(); });
    hitArea_ = std::make_shared<vp::Shape>();
    addChild(hitArea_);
    screenBitmap_ = std::make_shared<vp::Bitmap>();
    vp::ColorTransform half;
    // Halves each colour and leaves alpha alone: a channel of 200 is shown as 100.
    half.redMultiplier = half.greenMultiplier = half.blueMultiplier = 0.5;
    screenBitmap_->setColorTransform(half);
    addChild(screenBitmap_);
    draw();
}

void BlurredLockerLayer::release() {
    resize_.disconnect();
    if (screenBitmap_) {
        if (screenBitmap_->parent()) removeChild(screenBitmap_);
        screenBitmap_->setBitmapData(nullptr);
    }
    screenBitmap_.reset();
    // The bitmap has let go of the pixels above, so they can be freed here.
    if (bmd_) bmd_->dispose();
    bmd_.reset();
    stage_ = nullptr;
}

void BlurredLockerLayer::draw() {
    if (!stage_ || !screenBitmap_) return;
    try {
        // Hidden first, or the new snapshot would contain the locker's previous picture, darkened
        // and blurred once more.
        screenBitmap_->setVisible(false);
        auto area = screenArea(*stage_);
        double sx = area.x, sy = area.y, w = area.width, h = area.height;
        setPosition(sx, sy);
        // The locker takes the pointer input even when it shows no picture.
        hitArea_->graphics().clear();
        hitArea_->graphics().beginFill(0x000000, 0);
        hitArea_->graphics().drawRect(0, 0, w, h);
        hitArea_->graphics().endFill();
        auto snapshot = std::make_shared<vp::BitmapData>(static_cast<int>(w), static_cast<int>(h), true, 0x00000000u);
        // Moves the area's corner to pixel (0, 0): with sx = -100, stage x -100 lands in column 0.
        snapshot->draw(*stage_, vp::Matrix::translation(-sx, -sy));
        snapshot->boxBlur(4, 4, 2);
        // The old snapshot is given up only once the new one is complete.
        if (bmd_) bmd_->dispose();
        bmd_ = snapshot;
        screenBitmap_->setBitmapData(bmd_);
        screenBitmap_->setVisible(true);
    } catch (const std::exception& e) {
        // The locker then shows no picture; it still blocks.
        vp::Logger("BlurredLockerLayer").debug("snapshot failed: {}", e.what());
        screenBitmap_->setBitmapData(nullptr);
    }
}

}  // namespace velmar
