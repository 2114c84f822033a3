#pragma once

#include "modules/common/view/ThemedBonusGame.h"

namespace velmar {

class CallOfWinBonusPanel;

// The CallOfWin bonus game: of the skin only the header is used, under a panel
// of nine once-only pick buttons, five round indicators and a message. There
// are no items, result panels or reveal: a win opens the picks again at once,
// and the header moves on to the next round by itself 1.5 s after the result.
class CallOfWinBonusGame : public ThemedBonusGame {
public:
    static constexpr const char* kPanelName = "callWinBonusElementsSet_mc";

    CallOfWinBonusGame();
    ~CallOfWinBonusGame() override;

    bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, bool isSuperbonus = false) override;
    // The prize row is not shown.
    void showResult(double result, const std::vector<double>& stepArray, std::uint32_t itemIndex) override;
    void showResult(double result, std::uint32_t itemIndex);
    void resetAssets() override;
    void destroy() override;

    // The button that picks item `index` first: button index + 1.
    std::shared_ptr<vp::DisplayObject> pickTarget(std::uint32_t index) const override;

    const std::shared_ptr<CallOfWinBonusPanel>& panel() const { return _bonusPanel; }

protected:
    // The pattern's items are not used by this theme.
    std::shared_ptr<ThemedBonusItem> makeItem(std::uint32_t) override { return nullptr; }
    vp::Point itemPosition(std::uint32_t) const override { return {0, 0}; }
    void showBonusResult() override;

private:
    std::shared_ptr<CallOfWinBonusPanel> _bonusPanel;
    std::uint32_t wins_ = 0;
    double _stepResult = 0;
    vp::ConnectionBag panelListeners_;
};

}  // namespace velmar
