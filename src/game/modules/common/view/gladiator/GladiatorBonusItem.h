#pragma once

#include "modules/common/view/ThemedBonusItem.h"

namespace velmar {

// A Gladiator gate, "gladiatorBonusItem1_mc" to "gladiatorBonusItem5_mc", whose
// looks are frames of its two parts moving together: `mcChain` and `mcGate`
// (1 idle, 2 hover). A result runs the chain from frame 5 and the gate from 5
// (a win) or 30 (a loss), both stopped 0.5 s later.
class GladiatorBonusItem : public ThemedBonusItem {
public:
    bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, std::uint32_t itemId) override;
    void setResult(bool isWin) override;
    void setOverState(bool isOver) override;
    void resetAssets() override;

    std::shared_ptr<vp::MovieClip> chain() const { return part("mcChain"); }
    std::shared_ptr<vp::MovieClip> gate() const { return part("mcGate"); }

protected:
    std::string clipName(std::uint32_t itemId) const override { return "gladiatorBonusItem" + std::to_string(itemId + 1) + "_mc"; }

private:
    std::shared_ptr<vp::MovieClip> part(const std::string& name) const;
    void showFrame(int frame);
};

}  // namespace velmar
