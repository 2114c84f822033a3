#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "framework/display/image/ImageBase.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace velmar {

// A framed picture with rounded corners. It builds its children when it first
// enters the stage and destroys itself, with its picture view, when it leaves.
class Avatar : public vp::Sprite {
public:
    explicit Avatar(unsigned avaWidth = 50, unsigned avaHeight = 50, unsigned cornerRadius = 3,
                    unsigned frameThickness = 1, std::uint32_t frameColor = 0xFFFFFF, bool centerImage = false,
                    bool fadeIn = true, bool crop = true);
    ~Avatar() override;

    // A URL text, or picture bytes. Starts at once, also off the stage.
    void loadImage(const std::string& photoSrc, bool smooth = true, bool cacheEnabled = true);
    void loadImageBytes(const std::string& bytes);
    void destroy();
    void moveTo(int x, int y) { setPosition(x, y); }

    const std::shared_ptr<ImageBase>& ava() const { return image_; }

private:
    void onAdded();

    std::shared_ptr<vp::Shape> frame_;
    std::shared_ptr<vp::Shape> mask_;
    std::shared_ptr<ImageBase> image_;
    std::string photoSrc_;
    vp::ScopedConnection complete_;
    vp::ConnectionBag stageListeners_;
    bool built_ = false;
};

}  // namespace velmar
