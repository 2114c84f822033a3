/*
 * Turns a named clip into a bar of number items and shows a line count on it. The constructor
 * collects the items in bar order, initInstance sets their frames for the slot's maximum, and
 * setActiveLines then updates them. Slots of 9 and 18 lines light a mark on each active item,
 * while a 30-line slot keeps one item visible and uses its frame as the count. Until a layout
 * succeeds, _init stays false and count updates are ignored.
 */
#include "modules/base_slot/view/LinesIndicatorBar.h"

#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "utils/AssetGetter.h"

namespace velmar {

namespace {
// The right bar of an 18-line slot reads 10 to 18 in this order of its items.
constexpr int kRightOrder18[LinesIndicatorBar::kItems] = {6, 7, 2, 3, 4, 5, 8, 9, 1};
}  // namespace

LinesIndicatorBar::LinesIndicatorBar(const std::shared_ptr<vp::DisplayObject>& _assetInfo, const std::string& itemName,
                                     std::uint32_t maxLinesCount, bool isLeft)
    : _maxLinesCount(maxLinesCount), _isLeft(isLeft) {
    setMouseEnabled(false);
    setMouseChildren(false);
    skin_ = std::dynamic_pointer_cast<vp::MovieClip>(AssetGetter::getSkinFromObject(_assetInfo, itemName));
    if (!skin_) {
        vp::Logger("LinesIndicatorBar").warn("the assets movie has no clip {}", itemName);
        return;
    }
    skin_->setPosition(0, 0);
    addChild(skin_);
    const bool reordered = _maxLinesCount == 18 && !_isLeft;
    for (int k = 0; k < kItems; ++k) {
        const int n = reordered ? kRightOrder18[k] : k + 1;
        auto item = std::dynamic_pointer_cast<vp::MovieClip>(skin_->getChildByName("line" + std::to_string(n)));
        if (!item) {
            vp::Logger("LinesIndicatorBar").warn("{} has no item line{}", itemName, n);
            // A partial list is dropped, so the bar ends up with nine items or none; initInstance,
            // which indexes all nine, runs only after a full pass.
            linesArray_.clear();
            return;
        }
        linesArray_.push_back(std::move(item));
    }
    initInstance();
}

std::shared_ptr<vp::DisplayObject> LinesIndicatorBar::markOf(const vp::MovieClip& item) {
    auto holder = std::dynamic_pointer_cast<vp::DisplayObjectContainer>(item.getChildByName("lineItem"));
    return holder ? holder->getChildByName("btnActive") : nullptr;
}

void LinesIndicatorBar::initInstance() {
    switch (_maxLinesCount) {
    case 9:
    case 18: {
        // The right bar of 18 lines takes frames 10 to 18, the other bars 1 to 9. With the
        // reordering, its first item, line6, shows 10 and its last, line1, shows 18.
        const int first = _maxLinesCount == 18 && !_isLeft ? 10 : 1;
        for (int k = 0; k < kItems; ++k) {
            linesArray_[k]->setVisible(true);
            linesArray_[k]->gotoAndStop(first + k);
        }
        break;
    }
    case 30:
        for (int k = 1; k < kItems; ++k) {
            linesArray_[k]->gotoAndStop(1);
            linesArray_[k]->setVisible(false);
        }
        linesArray_[0]->setVisible(true);
        linesArray_[0]->gotoAndStop(30);
        // The clips may come from a smaller layout that had this mark off.
        if (auto mark = markOf(*linesArray_[0])) mark->setVisible(true);
        break;
    default:
        vp::Logger("LinesIndicatorBar").warn("no layout for a slot of {} lines", _maxLinesCount);
        return;
    }
    _init = true;
}

void LinesIndicatorBar::showMarks(std::uint32_t count) {
    for (std::uint32_t k = 0; k < std::uint32_t(kItems); ++k)
        if (auto mark = markOf(*linesArray_[k])) mark->setVisible(k < count);
}

void LinesIndicatorBar::setActiveLines(std::uint32_t lineCount) {
    if (!_init) return;
    if (_maxLinesCount == 30) {
        linesArray_[0]->gotoAndStop(int(lineCount));
    } else if (_maxLinesCount == 9 || _isLeft) {
        showMarks(lineCount);
    } else {
        showMarks(lineCount >= 10 ? lineCount - 9 : 0);
    }
}

}  // namespace velmar
