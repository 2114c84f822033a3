#include "framework/display/image/Avatar.h"

#include "platform/display/DisplayEvents.h"

namespace velmar {

Avatar::Avatar(unsigned w, unsigned h, unsigned r, unsigned t, std::uint32_t frameColor, bool centerImage, bool fadeIn,
               bool crop) {
    // The frame is a ring round the picture's place rather than a filled plate, so
    // that an avatar without a picture shows its frame empty. The ring reaches half
    // a pixel under the picture, its inner corners rounded like the clipping
    // shape's: the picture's anti-aliased edge then lies over the frame, as over a
    // plate, wherever the avatar stands. Its outer corners are rounder by the
    // thickness. Without a thickness it is an invisible plate that gives the avatar
    // its size.
    frame_ = std::make_shared<vp::Shape>();
    auto& g = frame_->graphics();
    if (t == 0) {
        g.beginFill(frameColor, 0);
        g.drawRoundRect(0, 0, w, h, r, r);
        g.endFill();
    } else {
        constexpr double kUnderPicture = 0.5;
        const double line = t + kUnderPicture;
        const double ring = r == 0 ? 0.0 : r + t - kUnderPicture;
        g.lineStyle(line, frameColor, 1);
        g.drawRoundRect(line / 2, line / 2, w + 2.0 * t - line, h + 2.0 * t - line, ring, ring);
    }
    addChild(frame_);

    mask_ = std::make_shared<vp::Shape>();
    mask_->graphics().beginFill(0x000000, 1);
    mask_->graphics().drawRoundRect(t, t, w, h, r, r);
    mask_->graphics().endFill();

    image_ = std::make_shared<ImageBase>(w, h, centerImage, fadeIn, crop);
    image_->setPosition(t, t);
    image_->setMask(mask_);
    complete_ = image_->addEventListener("complete", [this](vp::Event&) { dispatchEvent("complete"); });

    stageListeners_ += addEventListener(vp::DisplayEvents::ADDED_TO_STAGE, [this](vp::Event&) { onAdded(); });
}

Avatar::~Avatar() = default;

void Avatar::onAdded() {
    if (built_ || !image_) return;
    built_ = true;
    addChild(image_);
    addChild(mask_);
    stageListeners_ += addEventListener(vp::DisplayEvents::REMOVED_FROM_STAGE, [this](vp::Event&) { destroy(); });
}

void Avatar::loadImage(const std::string& photoSrc, bool smooth, bool cacheEnabled) {
    photoSrc_ = photoSrc;
    if (image_) image_->loadImage(photoSrc, smooth, cacheEnabled);
}

void Avatar::loadImageBytes(const std::string& bytes) {
    if (image_) image_->loadImageBytes(bytes);
}

void Avatar::destroy() {
    complete_.disconnect();
    if (!image_) return;
    image_->destroy();
    if (image_->parent()) removeChild(image_);
    if (mask_->parent()) removeChild(mask_);
    image_.reset();
    mask_.reset();
}

}  // namespace velmar
