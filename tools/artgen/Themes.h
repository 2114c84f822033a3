#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// One slot machine's look: its name on the server, the title drawn on the
// machine, its palette, the motif of its special symbols and its sound pitch.
struct Theme {
    std::string slotName;
    std::string title;
    std::uint32_t sky, ground;          // backdrop gradient
    std::uint32_t frame, frameDark;     // cabinet
    std::uint32_t accent;               // highlights, buttons
    std::uint32_t reel;                 // reel window tint
    std::string motif;                  // glyph of the scatter and bonus symbols
    double pitch;
    bool offline;                       // seeded into the package's offline folder
};

const std::vector<Theme>& themes();

}  // namespace artgen
