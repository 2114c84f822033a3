#pragma once

#include <string>

#include "modules/base_slot/view/Lines.h"
#include "platform/display/Sprite.h"

namespace velmar {

// The drawing of one pay line in one colour: a segment from each reel's dot to
// the next and a dot on every reel, made of the drawn line pieces.
class LineItem : public vp::Sprite {
public:
    static constexpr int RED = 1, BLUE = 2, GREEN = 3, PURPLE = 4, YELLOW = 5;
    static constexpr double kDotX0 = 57, kDotPitchX = 174;
    static constexpr double kDotY0 = 57, kDotPitchY = 160;
    static constexpr double _halfCircleSize = 16;
    static constexpr double _halfLineSize = 5;

    LineItem(const Lines::Pattern& lineArray, int lineColor);

    // The colour of line n (1 to 30): line 1 alone in red, then pairs of each colour.
    static int colorOfLine(int lineNum);
    // "straight", "crossDown", "crossUp", "doubleCrossDown" or "doubleCrossUp"
    // from the row on one reel to the row on the next.
    static std::string segmentKind(int fromRow, int toRow);
    // The class name of a piece ("dot" or a segment kind) in a colour.
    static std::string pieceClass(const std::string& type, int color);
    // A fresh drawn piece.
    static vp::DisplayObjectPtr getLinePart(const std::string& type, int color);

    int color() const { return color_; }

private:
    void constructItem(const Lines::Pattern& lineArray, int lineColor);
    int color_;
};

}  // namespace velmar
