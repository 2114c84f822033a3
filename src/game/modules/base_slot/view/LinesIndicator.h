#pragma once

#include <cstdint>
#include <memory>

#include "modules/base_slot/view/LinesIndicatorBar.h"
#include "platform/display/Sprite.h"

namespace velmar {

// The two bars of line numbers beside the reels, showing how many pay lines
// are in play. Built anew when the slot's maximum changes; the new one takes
// over the same two clips.
class LinesIndicator : public vp::Sprite {
public:
    static constexpr double kRightBarX = 950;

    LinesIndicator();

    // Lays both bars out over the slot's assets movie with every line active.
    void initInstance(const std::shared_ptr<vp::DisplayObject>& _assetsInfo, std::uint32_t maxLinesCount);
    void setActiveLines(std::uint32_t lineCount);
    // The bars do not follow the win-line show.
    void setWinLine(std::uint32_t) {}
    void destroy() {}

    const std::shared_ptr<LinesIndicatorBar>& leftBar() const { return left_; }
    const std::shared_ptr<LinesIndicatorBar>& rightBar() const { return right_; }

private:
    std::shared_ptr<LinesIndicatorBar> left_, right_;
};

}  // namespace velmar
