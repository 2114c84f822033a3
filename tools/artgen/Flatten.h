#pragma once

#include <string>
#include <vector>

#include "Builder.h"

namespace artgen {

// A shape or text symbol of the movie placed at (x, y).
struct Piece {
    std::string symbol;
    double x = 0, y = 0;
};

// A bitmap symbol of w x h pixels holding the pieces as the game's own renderer
// draws them: static art that the game then shows as one picture.
std::string flatten(Movie& m, const std::string& stem, int w, int h, const std::vector<Piece>& pieces);

}  // namespace artgen
