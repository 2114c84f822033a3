#pragma once

#include <string>

#include "platform/core/Scheduler.h"
#include "platform/display/Sprite.h"
#include "platform/media/Image.h"

namespace velmar {

// The splash: one picture from the application package, centred on the stage
// once when it arrives. A picture that cannot be loaded leaves it empty.
class LogoSprite : public vp::Sprite {
public:
    explicit LogoSprite(std::string logo = "logo.png");

    bool loaded() const { return image_ != nullptr; }
    const vp::ImagePtr& image() const { return image_; }

private:
    void arrived(vp::ImagePtr image);

    std::string logo_;
    vp::ImagePtr image_;
    vp::TaskScope tasks_;
};

}  // namespace velmar
