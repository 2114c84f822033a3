/*
 * Draws a win line as a chain of coloured clips, all built in the constructor. For each pair of
 * neighbouring reels, segmentKind picks a shape from the two rows, pieceClass joins shape and
 * colour into a clip name, and the clip library makes the piece. Dots mark the line's row on each
 * reel.
 */
#include "modules/base_slot/view/LineItem.h"

#include <cstdlib>

#include "platform/movie/ClipLibrary.h"

namespace velmar {

namespace {
// Each colour serves two neighbouring line numbers, picked by the last digit.
constexpr int kColorCycle[10] = {LineItem::RED,   LineItem::RED,    LineItem::BLUE,   LineItem::BLUE,
                                 LineItem::GREEN, LineItem::GREEN,  LineItem::PURPLE, LineItem::PURPLE,
                                 LineItem::YELLOW, LineItem::YELLOW};
// Red has no case of its own and shares the default with unknown colours.
const char* colorName(int color) {
    switch (color) {
        case LineItem::BLUE: return "blue";
        case LineItem::GREEN: return "green";
        case LineItem::PURPLE: return "purple";
        case LineItem::YELLOW: return "yellow";
        default: return "red";
    }
}
}  // namespace

LineItem::LineItem(const Lines::Pattern& lineArray, int lineColor) : color_(lineColor) {
    setMouseEnabled(false);
    setMouseChildren(false);
    constructItem(lineArray, lineColor);
}

int LineItem::colorOfLine(int lineNum) { return kColorCycle[((lineNum % 10) + 10) % 10]; }

// Rows count downwards, so 0 to 1 is "crossDown" and 2 to 0 is "doubleCrossUp". Steps of more than
// two rows use the double pieces as well.
std::string LineItem::segmentKind(int fromRow, int toRow) {
    switch (std::abs(fromRow - toRow)) {
        case 0: return "straight";
        case 1: return fromRow < toRow ? "crossDown" : "crossUp";
        default: return fromRow < toRow ? "doubleCrossDown" : "doubleCrossUp";
    }
}

// "dot" has no branch and takes the last one, as would any unknown type.
std::string LineItem::pieceClass(const std::string& type, int color) {
    std::string stem;
    if (type == "straight") stem = "mcLineStraight_";
    else if (type == "crossDown") stem = "mcLineCrossDown_";
    else if (type == "crossUp") stem = "mcLineCrossUp_";
    else if (type == "doubleCrossDown") stem = "mcLineDoubleCrossDown_";
    else if (type == "doubleCrossUp") stem = "mcLineDoubleCrossUp_";
    else stem = "mcLineDotSmall_";
    return stem + colorName(color);
}

vp::DisplayObjectPtr LineItem::getLinePart(const std::string& type, int color) {
    return vp::ClipLibrary::instance().make(pieceClass(type, color));
}

void LineItem::constructItem(const Lines::Pattern& lineArray, int lineColor) {
    auto dot = [&](int reel) {
        auto d = getLinePart("dot", lineColor);
        d->setPosition(kDotX0 + kDotPitchX * reel, kDotY0 + kDotPitchY * lineArray[reel]);
        addChild(d);
    };
    for (int i = 0; i < Lines::kReels - 1; ++i) {
        const int a = lineArray[i], b = lineArray[i + 1];
        const std::string kind = segmentKind(a, b);
        auto segment = getLinePart(kind, lineColor);
        // Dots are placed by their corner, so half a circle is added to reach the centre, where
        // the segment starts.
        const double centreX = kDotX0 + kDotPitchX * i + _halfCircleSize;
        const double centreY = kDotY0 + kDotPitchY * a + _halfCircleSize;
        const bool upward = a > b;
        // An upward piece hangs from its lower edge, 5 px below the left dot's centre.
        segment->setPosition(centreX, upward ? centreY - (segment->height() - _halfLineSize) : centreY);
        addChild(segment);
        // Added after the segments on both its sides, so the dot covers their joint.
        dot(i);
    }
    // There is one segment fewer than there are reels, so the last dot is added after the loop.
    dot(Lines::kReels - 1);
}

}  // namespace velmar
