#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

namespace vp {
class DisplayObject;
class MovieClip;
}  // namespace vp

namespace velmar {

// One bar of line numbers beside the reels: the named clip of the assets movie
// with nine number items ("line1" to "line9"), each showing its number by its
// frame and carrying an active mark ("lineItem" > "btnActive").
class LinesIndicatorBar : public vp::Sprite {
public:
    static constexpr int kItems = 9;

    LinesIndicatorBar(const std::shared_ptr<vp::DisplayObject>& _assetInfo, const std::string& itemName,
                      std::uint32_t maxLinesCount, bool isLeft);

    void setActiveLines(std::uint32_t lineCount);

    const std::shared_ptr<vp::MovieClip>& skin() const { return skin_; }
    // The items in bar order (empty when the clip is missing).
    const std::vector<std::shared_ptr<vp::MovieClip>>& linesArray() const { return linesArray_; }
    bool initialised() const { return _init; }
    // The item's active mark, if the item has one.
    static std::shared_ptr<vp::DisplayObject> markOf(const vp::MovieClip& item);

private:
    void initInstance();
    void showMarks(std::uint32_t count);

    std::shared_ptr<vp::MovieClip> skin_;
    std::vector<std::shared_ptr<vp::MovieClip>> linesArray_;
    std::uint32_t _maxLinesCount;
    bool _isLeft;
    bool _init = false;
};

}  // namespace velmar
