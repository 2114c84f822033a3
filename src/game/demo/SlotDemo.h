#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace vp {
class Stage;
}

namespace velmar {

// The slot machine of "--demo slot[:name]": the slot module's own screen, built
// from the generated movies of one slot, playing by itself against locally drawn
// results (no game server). `package` holds library.vsm; `assets` is the asset
// host's root (v1/<slot>/...). Without the slot's movies the root stays empty
// (logged). Without `autoPlay` the machine waits for a spin (benchmarks start one
// themselves).
vp::SpritePtr buildSlotDemo(vp::Stage& stage, const std::filesystem::path& package, const std::filesystem::path& assets,
                            const std::string& slot = "slotfruit", bool autoPlay = true);

// Takes "--demo slot" or "--demo slot:<slotName>" out of the command line, leaving
// the other options for the host. Returns the slot to show, or "" without the option.
std::string takeDemoOption(int& argc, char** argv);

}  // namespace velmar
