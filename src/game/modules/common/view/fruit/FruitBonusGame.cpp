#include "modules/common/view/fruit/FruitBonusGame.h"

#include <array>

#include "framework/utils/ArrayUtils.h"
#include "modules/common/cards/BonusCardName.h"
#include "modules/common/view/fruit/FruitBonusCard.h"
#include "utils/AssetGetter.h"

namespace velmar {

namespace {

constexpr vp::Point kTitleAt{228.5, 172};

}  // namespace

bool FruitBonusGame::initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, bool isSuperbonus) {
    _slotAssetsGroup = slotAssetsGroup;
    return ThemedBonusGame::initInstance(slotAssetsGroup, isSuperbonus);
}

void FruitBonusGame::prepareSkin() {
    _bonusGameName = AssetGetter::getSkinFromObject(_slotAssetsGroup, kTitleName);
    if (!_bonusGameName) return;
    _bonusGameName->setPosition(kTitleAt.x, kTitleAt.y);
    addChild(_bonusGameName);
}

std::shared_ptr<ThemedBonusItem> FruitBonusGame::makeItem(std::uint32_t) { return std::make_shared<FruitBonusCard>(_slotAssetsGroup); }

vp::Point FruitBonusGame::itemPosition(std::uint32_t index) const {
    static constexpr std::array<vp::Point, kItems> kPlaces{{{56, 280}, {240, 360}, {426, 280}, {610, 360}, {796, 280}}};
    return kPlaces[index];
}

// The cards lie above the skin and the title, as children of the view. A card
// is placed before it enters the display: its perspective centres on its place.
void FruitBonusGame::insertItem(const std::shared_ptr<ThemedBonusItem>& item) {
    const vp::Point at = itemPosition(item->_itemId);
    item->setPosition(at.x, at.y);
    addChild(item);
}

std::shared_ptr<FruitBonusCard> FruitBonusGame::card(std::uint32_t index) const {
    return index < _bonusItemArray.size() ? std::static_pointer_cast<FruitBonusCard>(_bonusItemArray[index]) : nullptr;
}

void FruitBonusGame::itemClickHandler(std::uint32_t index) {
    if (!_clickEnabled) return;
    // The picked card takes no further clicks.
    _bonusItemArray[index]->setMouseEnabled(false);
    _bonusItemArray[index]->setUseHandCursor(false);
    ThemedBonusGame::itemClickHandler(index);
}

void FruitBonusGame::showResult(double result, const std::vector<double>& stepArray, std::uint32_t itemIndex) {
    _bonusCardsNameArray.assign(BonusCardName::fruits().begin(), BonusCardName::fruits().end());
    ArrayUtils::shuffle(_bonusCardsNameArray);
    ThemedBonusGame::showResult(result, stepArray, itemIndex);
}

void FruitBonusGame::showItemResult(std::uint32_t index, bool isWin, bool /*picked*/) {
    std::string face = BonusCardName::COLLECT_BONUS;
    if (isWin) {
        // Five fruits serve at most five prizes; a longer list of prizes repeats the first fruit.
        face = BonusCardName::CHERRY_BONUS;
        if (!_bonusCardsNameArray.empty()) {
            face = _bonusCardsNameArray.back();
            _bonusCardsNameArray.pop_back();
        }
    }
    card(index)->flip(face);
}

void FruitBonusGame::restartGame() {
    // The turned cards go; five new face-down cards take their places.
    itemListeners().clear();
    for (auto& item : _bonusItemArray) {
        item->destroy();
        if (auto* p = item->parent()) p->removeChild(item.get());
    }
    _bonusItemArray.clear();
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kItems); ++i) addItem(_slotAssetsGroup, i);
    ThemedBonusGame::restartGame();
}

}  // namespace velmar
