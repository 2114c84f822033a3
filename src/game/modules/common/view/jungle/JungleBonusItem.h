#pragma once

#include "modules/common/view/ThemedBonusItem.h"

namespace velmar {

// A Jungle liana, "jungleBonusLiana1_mc" to "jungleBonusLiana5_mc": 1 idle,
// 2 hover; a result runs from frame 31 (a win) or 3 (a loss) and goes back to
// idle 0.6 s later.
class JungleBonusItem : public ThemedBonusItem {
public:
    void setResult(bool isWin) override { setResultState(isWin); }
    void setResultState(bool isWin);

protected:
    std::string clipName(std::uint32_t itemId) const override { return "jungleBonusLiana" + std::to_string(itemId + 1) + "_mc"; }
};

}  // namespace velmar
