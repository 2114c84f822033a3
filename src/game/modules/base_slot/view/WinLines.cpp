/*
 * Draws the pay lines into one bitmap. initInstance must come first, as it creates the bitmap and
 * the line items; the other calls then change which items are visible and end in redraw, which
 * copies the layer into the bitmap. An item's visibility changed without a redraw does not reach
 * the screen.
 */
#include "modules/base_slot/view/WinLines.h"

#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.h"

#include "platform/core/Log.h"

namespace velmar {

WinLines::WinLines() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

void WinLines::initInstance(std::uint32_t lineMaxCount) {
    // A second call starts afresh: the old bitmap leaves the display list before its pointer is
    // replaced.
    if (picture_) removeChild(picture_);
    _linesArray.clear();
    _maxLinesCount = std::min<std::uint32_t>(lineMaxCount, Lines::kCount);
    if (_maxLinesCount != lineMaxCount) vp::Logger("WinLines").warn("a slot of {} lines draws only {}", lineMaxCount, _maxLinesCount);
    layer_ = std::make_shared<vp::Sprite>();
    picture_ = std::make_shared<vp::Bitmap>(nullptr, true, false);
    picture_->setVisible(false);
    addChild(picture_);
    for (std::uint32_t n = 1; n <= _maxLinesCount; ++n) {
        auto item = std::make_shared<LineItem>(Lines::line(int(n)), LineItem::colorOfLine(int(n)));
        item->setVisible(false);
        layer_->addChild(item);
        _linesArray.push_back(item);
    }
}

void WinLines::redraw() {
    const vp::Rect b = layer_ ? layer_->localBounds() : vp::Rect{};
    if (b.width <= 0 || b.height <= 0) {
        picture_->setVisible(false);
        picture_->setBitmapData(nullptr);
        return;
    }
    // Rounding outwards to whole pixels keeps the edges of the lines: x 10.4 with width 20.3 ends
    // at 30.7, so x0 is 10 and w is 31 - 10 = 21. Drawing is shifted by -x0, and the bitmap is
    // placed at kLayerX + 10 = 95 to undo that shift.
    const double x0 = std::floor(b.x), y0 = std::floor(b.y);
    const int w = int(std::ceil(b.x + b.width) - x0), h = int(std::ceil(b.y + b.height) - y0);
    auto data = std::make_shared<vp::BitmapData>(w, h, true, 0x00000000u);
    data->draw(*layer_, vp::Matrix::translation(-x0, -y0), nullptr, nullptr, true);
    picture_->setBitmapData(std::move(data));
    picture_->setPosition(kLayerX + x0, kLayerY + y0);
    picture_->setVisible(true);
}

void WinLines::setActiveLines(std::uint32_t linesCount) { showLines(linesCount); }

void WinLines::showLines(std::uint32_t lineCount) {
    for (std::size_t i = 0; i < _linesArray.size(); ++i) {
        _linesArray[i]->setAlpha(1);
        _linesArray[i]->setVisible(i < lineCount);
    }
    redraw();
}

void WinLines::showWinLine(std::uint32_t lineNum) {
    // Line numbers start at 1, so 0 has to be refused before lineNum - 1 wraps around.
    if (lineNum < 1 || lineNum > _linesArray.size()) {
        vp::Logger("WinLines").warn("no line {} on a slot of {} lines", lineNum, _linesArray.size());
        return;
    }
    auto line = _linesArray[lineNum - 1];
    line->setVisible(true);
    redraw();
    // The callback shares ownership of the item, so the item outlives a clearing of _linesArray.
    tasks_.callLater(kWinLineSeconds, [this, line] {
        line->setVisible(false);
        redraw();
    });
}

void WinLines::hideLines() {
    for (auto& l : _linesArray) {
        l->setAlpha(1);
        l->setVisible(false);
    }
    redraw();
}

void WinLines::destroy() {}

}  // namespace velmar
