/*
 * Builds a left and a right number bar over two clips of the same assets movie and passes the
 * active line count to both. Counts set before initInstance are ignored, as there are no bars yet.
 */
#include "modules/base_slot/view/LinesIndicator.h"

namespace velmar {

LinesIndicator::LinesIndicator() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

void LinesIndicator::initInstance(const std::shared_ptr<vp::DisplayObject>& _assetsInfo, std::uint32_t maxLinesCount) {
    // Earlier bars come off first, so a second call leaves two children rather than four.
    if (left_) removeChild(left_);
    if (right_) removeChild(right_);
    left_ = std::make_shared<LinesIndicatorBar>(_assetsInfo, "linesIndicatorBar_mc", maxLinesCount, true);
    right_ = std::make_shared<LinesIndicatorBar>(_assetsInfo, "linesIndicatorBar_mc2", maxLinesCount, false);
    right_->setPosition(kRightBarX, 0);
    addChild(left_);
    addChild(right_);
    setActiveLines(maxLinesCount);
}

void LinesIndicator::setActiveLines(std::uint32_t lineCount) {
    if (left_) left_->setActiveLines(lineCount);
    if (right_) right_->setActiveLines(lineCount);
}

}  // namespace velmar
