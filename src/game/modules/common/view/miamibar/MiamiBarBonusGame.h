#pragma once

#include "modules/common/view/ThemedBonusGame.h"

namespace velmar {

class MiamiBarBonusItem;

// The MiamiBar bonus game: five cocktails drawn in the skin, wrapped above the
// whole skin. The five looks are dealt anew at the start, at every round and at
// the end; the picked item keeps its picked look and the panels alone reveal;
// the skin's "meter" counts the rounds won and empties on a zero.
class MiamiBarBonusGame : public ThemedBonusGame {
public:
    static constexpr const char* kMeterName = "meter";

    bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, bool isSuperbonus = false) override;
    void showResult(double result, const std::vector<double>& stepArray, std::uint32_t itemIndex) override;
    // Deals the looks anew, re-arms the items and hides the panels.
    void resetAssets() override;
    void destroy() override;

    std::shared_ptr<MiamiBarBonusItem> item(std::uint32_t index) const;

protected:
    std::shared_ptr<ThemedBonusItem> makeItem(std::uint32_t index) override;
    vp::Point itemPosition(std::uint32_t) const override { return {0, 0}; }
    void insertItem(const std::shared_ptr<ThemedBonusItem>& item) override;
    void itemClickHandler(std::uint32_t index) override;
    void showItemResult(std::uint32_t, bool, bool) override {}

private:
    std::shared_ptr<vp::MovieClip> meter() const;
};

}  // namespace velmar
