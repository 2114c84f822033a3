#pragma once

#include <string>
#include <vector>

#include "modules/common/view/ThemedBonusGame.h"

namespace velmar {

class FruitBonusCard;

// The Fruit bonus game: five face-down cards in a zig-zag above the skin and
// its title clip. A card turns over to a fruit for a prize (drawn at random,
// each fruit once per round) or to Collect for none. Every round deals five new
// cards; turned cards are never turned back, and nothing is reset at the end.
class FruitBonusGame : public ThemedBonusGame {
public:
    static constexpr const char* kTitleName = "bonusGameName_mc";

    bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, bool isSuperbonus = false) override;
    void showResult(double result, const std::vector<double>& stepArray, std::uint32_t itemIndex) override;
    // The game has nothing to reset.
    void resetAssets() override {}

    std::shared_ptr<FruitBonusCard> card(std::uint32_t index) const;
    const std::shared_ptr<vp::DisplayObject>& title() const { return _bonusGameName; }

protected:
    std::shared_ptr<ThemedBonusItem> makeItem(std::uint32_t index) override;
    vp::Point itemPosition(std::uint32_t index) const override;
    void prepareSkin() override;
    void insertItem(const std::shared_ptr<ThemedBonusItem>& item) override;
    void showItemResult(std::uint32_t index, bool isWin, bool picked) override;
    void itemClickHandler(std::uint32_t index) override;
    void restartGame() override;

private:
    std::shared_ptr<vp::DisplayObject> _bonusGameName;
    std::vector<std::string> _bonusCardsNameArray;
    std::shared_ptr<vp::DisplayObject> _slotAssetsGroup;
};

}  // namespace velmar
