#pragma once

#include "platform/display/Sprite.h"

namespace velmar {

// The panel along the top of the screen. (Its content comes with the panel itself.)
class TopPanel : public vp::Sprite {
public:
    virtual void initInstance() {}
    virtual void destroy() {}
};

}  // namespace velmar
