#pragma once

#include "modules/common/view/ThemedBonusItem.h"

namespace velmar {

// A Gladiator gate, "gladiatorBonusItem1_mc" to "gladiatorBonusItem5_mc", whose
// looks are frames of its two parts moving together: `mcChain` and `mcGate`
// (1 idle, 2 hover). A result runs the chain from frame 5 and the gate from 5
// (a win) or 30 (a loss), both stopped 0.5 s later. The gate listens on its
// borrowed clip, so the chain and the gate both pick it; it is armed while the
// view's flag (`clickEnabled`) and its own (`_isEnabled`, cleared by its own
// pick) are both set, and only resetAssets sets both again.
class GladiatorBonusItem : public ThemedBonusItem {
public:
    bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, std::uint32_t itemId) override;
    void setResult(bool isWin) override;
    void setOverState(bool isOver) override;
    // Both parts on frame 1, and the gate armed again.
    void resetAssets() override;
    bool armed() const override { return _clickEnabled && _isEnabled; }

    std::shared_ptr<vp::MovieClip> chain() const { return part("mcChain"); }
    std::shared_ptr<vp::MovieClip> gate() const { return part("mcGate"); }

protected:
    void itemClickHandler() override;
    std::string clipName(std::uint32_t itemId) const override { return "gladiatorBonusItem" + std::to_string(itemId + 1) + "_mc"; }

private:
    std::shared_ptr<vp::MovieClip> part(const std::string& name) const;
    void showFrame(int frame);

    bool _isEnabled = true;
};

}  // namespace velmar
