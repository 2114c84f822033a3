#pragma once

#include <filesystem>
#include <string>

#include "platform/display/Sprite.h"

namespace vp {

// A still slot-machine scene from the generated art, laid out in the 1024 x 768
// design space: the slot's backdrop, cabinet, reels full of symbols, a win line,
// line indicators, the control panel and the top panel. For the headless
// screenshot demo ("--demo slot") and art reviews. `package` holds library.vsm;
// `assets` is the asset host's root (v1/<slot>/...). An empty sprite (logged) when
// the movies are missing.
SpritePtr buildSlotDemo(const std::filesystem::path& package, const std::filesystem::path& assets,
                        const std::string& slot = "slotfruit", double stageWidth = 1024, double stageHeight = 768);

// The folder of the running executable (the build lays "package" and "assets" beside it).
std::filesystem::path executableDir();

// Takes "--demo slot" or "--demo slot:<slotName>" out of the command line, leaving
// the other options for the host. Returns the slot to show, or "" without the option.
std::string takeDemoOption(int& argc, char** argv);

}  // namespace vp
