#include "modules/base_slot/view/WinLines.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace velmar {

WinLines::WinLines() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

void WinLines::initInstance(std::uint32_t lineMaxCount) {
    if (layer_) removeChild(layer_);
    _linesArray.clear();
    _maxLinesCount = std::min<std::uint32_t>(lineMaxCount, Lines::kCount);
    if (_maxLinesCount != lineMaxCount) vp::Logger("WinLines").warn("a slot of {} lines draws only {}", lineMaxCount, _maxLinesCount);
    layer_ = std::make_shared<vp::Sprite>();
    layer_->setPosition(kLayerX, kLayerY);
    addChild(layer_);
    for (std::uint32_t n = 1; n <= _maxLinesCount; ++n) {
        auto item = std::make_shared<LineItem>(Lines::line(int(n)), LineItem::colorOfLine(int(n)));
        item->setVisible(false);
        layer_->addChild(item);
        _linesArray.push_back(item);
    }
}

void WinLines::setActiveLines(std::uint32_t linesCount) { showLines(linesCount); }

void WinLines::showLines(std::uint32_t lineCount) {
    for (std::size_t i = 0; i < _linesArray.size(); ++i) {
        _linesArray[i]->setAlpha(1);
        _linesArray[i]->setVisible(i < lineCount);
    }
}

void WinLines::showWinLine(std::uint32_t lineNum) {
    if (lineNum < 1 || lineNum > _linesArray.size()) {
        vp::Logger("WinLines").warn("no line {} on a slot of {} lines", lineNum, _linesArray.size());
        return;
    }
    std::weak_ptr<LineItem> line = _linesArray[lineNum - 1];
    line.lock()->setVisible(true);
    tasks_.callLater(kWinLineSeconds, [line] {
        if (auto l = line.lock()) l->setVisible(false);
    });
}

void WinLines::hideLines() {
    for (auto& l : _linesArray) {
        l->setAlpha(1);
        l->setVisible(false);
    }
}

void WinLines::destroy() {}

}  // namespace velmar
