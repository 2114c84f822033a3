#pragma once

#include <memory>

#include "modules/common/view/ThemedBonusItem.h"

namespace velmar {

class TwinButton;

// An Egypt item, "egyptBonusItem1_mc" to "egyptBonusItem5_mc": picked only
// through its open button (a `TwinButton` over the clip's `mcOpenBtn`), it sends
// "SlotEvent.BONUS_CARD_SELECT" with its position on itself. Its result plays
// the clip's opening from frame 2 (stopped 0.7 s later) over "bonusResult_mc",
// whose frame tells the round of a win (1 to 5) or a loss (6).
class EgyptBonusItem : public ThemedBonusItem {
public:
    static constexpr int kLossFrame = 6;
    static constexpr double kOpeningSeconds = 0.7;

    EgyptBonusItem();
    ~EgyptBonusItem() override;

    bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, std::uint32_t itemId) override;
    // The result of bonus round `step` (1 to 5).
    void setResult(bool isWin, std::uint32_t step);
    void setResult(bool isWin) override { setResult(isWin, 1); }
    // Egypt items have no hover look: the open button's press is their only feedback.
    void setOverState(bool) override {}
    // Frame 1, the guard armed, the open button enabled.
    void resetAssets() override;
    void disableButton();
    void destroy() override;

    const std::unique_ptr<TwinButton>& openButton() const { return _openBtn; }

protected:
    std::string clipName(std::uint32_t itemId) const override;

private:
    void openClickHandler();

    std::unique_ptr<TwinButton> _openBtn;
};

}  // namespace velmar
