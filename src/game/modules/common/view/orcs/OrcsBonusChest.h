#pragma once

#include "modules/common/view/ThemedBonusItem.h"

namespace velmar {

// An Orcs chest around the clip that the view borrows for it,
// "orcsBonusSymbol1_mc" to "orcsBonusSymbol5_mc"; each look a still frame:
// 1 idle, 2 hover, 3 won, 4 lost.
class OrcsBonusChest : public ThemedBonusItem {
public:
    // The clip of chest `itemId` (0-based) in the root of the assets movie.
    static std::string clipNameFor(std::uint32_t itemId) { return "orcsBonusSymbol" + std::to_string(itemId + 1) + "_mc"; }

    using ThemedBonusItem::initInstance;
    // Keeps the clip and the index, adds the clip as its child and puts it on frame 1.
    void initInstance(std::shared_ptr<vp::MovieClip> skin, std::uint32_t itemId);
    // Frame 3 for a win, 4 for a loss, shown still.
    void setChestState(bool isWin);
    void setResult(bool isWin) override { setChestState(isWin); }

protected:
    std::string clipName(std::uint32_t itemId) const override { return clipNameFor(itemId); }
};

}  // namespace velmar
