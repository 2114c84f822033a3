/*
 * Dresses a sprite as the back or the face of a card with artwork found in the assets movie. Both
 * face states start with takeFace, which keeps the clip found for the item id; when it finds none
 * they leave the sprite as it was. resetAssets works on that same clip, so it has nothing to do
 * until a face state has been asked for.
 */
#include "modules/base_slot/view/DoubleCard.h"

#include <string>

#include "modules/common/cards/Card.h"
#include "modules/common/cards/core/CardSuit.h"
#include "modules/common/cards/core/CardValue.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "utils/AssetGetter.h"

namespace velmar {

namespace {

struct SuitLook {
    int frame;
    std::uint32_t colour;
};

// The frames follow the order of the suit pictures in `mcCardValue`, so the two must change
// together. A suit outside the four gets frame 1 in black, the same look as clubs.
SuitLook lookOf(std::uint32_t suit) {
    switch (suit) {
        case CardSuit::CLUBS: return {1, DoubleCard::kBlack};
        case CardSuit::SPADES: return {2, DoubleCard::kBlack};
        case CardSuit::DIAMONDS: return {3, DoubleCard::kRed};
        case CardSuit::HEARTS: return {4, DoubleCard::kRed};
        default: return {1, DoubleCard::kBlack};
    }
}

// Values without a letter are printed as their number, so a 7 gives "7".
std::string valueText(std::uint32_t value) {
    switch (value) {
        case CardValue::ACE: return "A";
        case CardValue::JACK: return "J";
        case CardValue::QUEEN: return "Q";
        case CardValue::KING: return "K";
        default: return std::to_string(value);
    }
}

}  // namespace

DoubleCard::DoubleCard(std::shared_ptr<vp::DisplayObject> assetsInfo, std::uint32_t itemId)
    : _itemId(itemId), _assetsInfo(std::move(assetsInfo)) {}

// The holder sprite is added even when the bitmap is missing, which leaves an empty back and a
// warning.
void DoubleCard::setBackState() {
    _skinBack = std::make_shared<vp::Sprite>();
    if (auto back = AssetGetter::getSkinAsBitmap(_assetsInfo, kBackName)) {
        _skinBack->addChild(back);
    } else {
        _logger.warn("the assets movie has no {}", kBackName);
    }
    addChild(_skinBack);
}

// Fails both when the name is missing and when the object found is not a movie clip, as the cast
// gives null for either. A failed lookup also drops the face held before.
bool DoubleCard::takeFace() {
    const std::string name = kFaceStem + std::to_string(_itemId);
    _skinFront = std::dynamic_pointer_cast<vp::MovieClip>(AssetGetter::getSkinFromObject(_assetsInfo, name));
    if (!_skinFront) _logger.warn("the assets movie has no {}", name);
    return _skinFront != nullptr;
}

void DoubleCard::setCardState(const Card& card) {
    if (!takeFace()) return;
    const SuitLook look = lookOf(card.suit());
    const std::string text = valueText(card.value());
    // Suit clip and value text are looked up separately, so a skin lacking one still shows the
    // other.
    if (auto suitClip = _skinFront->getChild<vp::MovieClip>("mcCardValue")) suitClip->gotoAndStop(look.frame);
    if (auto name = _skinFront->getChild<vp::TextField>("tfCardName")) {
        name->setText(text);
        name->setTextColor(look.colour);
        name->setLetterSpacing(kLetterSpacing);
    }
    _logger.info("card {} suit {} color {}", text, card.suit(), look.colour == kRed ? "red" : "black");
    _skinFront->setX(kFaceX);
    addChild(_skinFront);
}

void DoubleCard::setEmptyState() {
    if (!takeFace()) return;
    if (auto name = _skinFront->getChild<vp::TextField>("tfCardName")) name->setText("");
    addChild(_skinFront);
}

void DoubleCard::resetAssets() {
    if (!_skinFront) return;
    if (auto suitClip = _skinFront->getChild<vp::MovieClip>("mcCardValue")) suitClip->gotoAndStop(1);
}

}  // namespace velmar
