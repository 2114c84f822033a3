/*
 * Shows one packaged picture in the middle of the stage. The constructor only queues the decoding;
 * arrived then keeps the image, adds a bitmap for it and places the sprite. On a failed decode
 * image_ stays null, so loaded() remains false.
 */
#include "LogoSprite.h"

#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/io/Settings.h"
#include "platform/media/Picture.h"

namespace velmar {

LogoSprite::LogoSprite(std::string logo) : logo_(std::move(logo)) {
    const auto file = vp::Settings::current().packageDir / logo_;
    // The picture arrives later, like any load; the start-up never waits for it.
    tasks_.callLater(0, [this, file] {
        auto decoded = vp::picture::decodeFile(file);
        if (!decoded) {
            vp::Logger("LogoSprite").info("splash picture not loaded: {}", decoded.error);
            return;
        }
        arrived(decoded.image);
    });
}

void LogoSprite::arrived(vp::ImagePtr image) {
    image_ = std::move(image);
    addChild(std::make_shared<vp::Bitmap>(std::make_shared<vp::BitmapData>(image_), true, true));
    // The authored size stands in when the sprite is on no stage at arrival.
    double stageW = vp::Stage::kAuthoredWidth, stageH = vp::Stage::kAuthoredHeight;
    if (const vp::Stage* s = stage()) {
        stageW = s->stageWidth();
        stageH = s->stageHeight();
    }
    // Needs the bitmap added above, since it gives the sprite its size. On a 1000-wide stage a
    // 400-wide picture gets x = 300.
    setPosition((stageW - width()) / 2, (stageH - height()) / 2);
}

}  // namespace velmar
