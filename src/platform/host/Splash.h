#pragma once

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace vp {

// The stage picture shown until the game provides its root: a title over five
// idle reels.
DisplayObjectPtr makeSplashScene(Stage& stage);

}  // namespace vp
