#pragma once

#include "platform/display/DisplayObjectContainer.h"

namespace vp {

// The plain container that views build on.
class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace vp
