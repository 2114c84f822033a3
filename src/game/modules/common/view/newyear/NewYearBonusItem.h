#pragma once

#include "modules/common/view/ThemedBonusItem.h"
#include "platform/display/MovieClip.h"

namespace velmar {

// A NewYear item, "nyBonusItem1_mc" to "nyBonusItem5_mc", each look a still
// frame: 1 idle, 2 hover, 3 to 7 won in rounds 1 to 5, 8 lost.
class NewYearBonusItem : public ThemedBonusItem {
public:
    static constexpr int kLostFrame = 8;
    // The won look of round `round` (1 to 5).
    static int wonFrame(std::uint32_t round) { return static_cast<int>(round) + 2; }

    void setFrame(int frameNumber) {
        if (_skin) _skin->gotoAndStop(frameNumber);
    }
    // The first round's looks; the view sets the round's own through setFrame.
    void setResult(bool isWin) override { setFrame(isWin ? wonFrame(1) : kLostFrame); }

protected:
    std::string clipName(std::uint32_t itemId) const override { return "nyBonusItem" + std::to_string(itemId + 1) + "_mc"; }
};

}  // namespace velmar
