#pragma once

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace velmar {

// A title over five idle reels, for a window that has nothing else to show yet.
vp::DisplayObjectPtr makeSplashScene(vp::Stage& stage);

}  // namespace velmar
