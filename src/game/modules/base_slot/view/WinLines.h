#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "modules/base_slot/view/LineItem.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace velmar {

// The overlay of the slot's pay lines over the reels: the lines in play after a
// line-count change, and one winning line at a time during the win-line show.
// The line drawings stay off the display list; the overlay shows one picture of
// the visible ones, drawn again whenever that set changes, so the lines cost a
// single bitmap per frame over the spinning reels.
class WinLines : public vp::Sprite {
public:
    static constexpr double kLayerX = 85, kLayerY = -17;
    static constexpr double kWinLineSeconds = 1;

    WinLines();

    // Builds lines 1 to `lineMaxCount` (at most 30), each in its colour, all hidden.
    void initInstance(std::uint32_t lineMaxCount);
    // Lines 1 to `linesCount` shown at full opacity, the others hidden.
    void setActiveLines(std::uint32_t linesCount);
    // Shows the line and hides it again 1 s later.
    void showWinLine(std::uint32_t lineNum);
    void hideLines();
    void destroy();

    std::uint32_t maxLinesCount() const { return _maxLinesCount; }
    const std::vector<std::shared_ptr<LineItem>>& lines() const { return _linesArray; }
    const std::shared_ptr<vp::Bitmap>& picture() const { return picture_; }

private:
    void showLines(std::uint32_t lineCount);
    void redraw();

    std::shared_ptr<vp::Sprite> layer_;  // the drawings, at the line layer's place
    std::shared_ptr<vp::Bitmap> picture_;
    std::vector<std::shared_ptr<LineItem>> _linesArray;
    std::uint32_t _maxLinesCount = 0;
    vp::TaskScope tasks_;
};

}  // namespace velmar
