#pragma once

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace velmar {

// A filled rectangle from (0, 0) used as a clipping mask; it takes no pointer input.
class Mask : public vp::Sprite {
public:
    Mask(unsigned maskWidth, unsigned maskHeight);
    void update(unsigned maskWidth, unsigned maskHeight);

private:
    std::shared_ptr<vp::Shape> shape_;
};

}  // namespace velmar
