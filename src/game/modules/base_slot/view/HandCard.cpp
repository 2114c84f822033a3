/*
 * Shows one card as either its back or its face and turns it with two chained tweens. flip calls
 * turnTo, which rotates the card to its edge; switchSide then swaps the child and rotates it flat,
 * and resetTransform ends the turn. The mouse stays off during a turn, and the wanted interactive
 * state is put back at its end.
 */
#include "modules/base_slot/view/HandCard.h"

#include <cmath>

#include "modules/base_slot/view/DoubleCard.h"
#include "modules/common/model/vo/CardVO.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Tweens.h"

namespace velmar {

HandCard::HandCard(std::shared_ptr<CardVO> cardData, bool interactive, std::shared_ptr<vp::DisplayObject> assetsInfo,
                   std::uint32_t itemId)
    : _cardData(std::move(cardData)), _itemId(itemId), _assetsInfo(std::move(assetsInfo)) {
    _back = std::make_shared<DoubleCard>(_assetsInfo, _itemId);
    _back->setBackState();
    _interactive = interactive;
    // The projection centre is worked out once from the card's position at its first stage entry,
    // so place the card before adding it.
    stageEntry_ = addEventListener(vp::DisplayEvents::ADDED_TO_STAGE, [this](vp::Event&) { onFirstStageEntry(); });
    initInstance();
}

HandCard::~HandCard() = default;

void HandCard::initInstance() {
    setMouseChildren(false);
    centre(*_back);
    addChild(_back);
    makeFace();
    applyInteractive();
}

void HandCard::onFirstStageEntry() {
    stageEntry_.disconnect();
    setPerspective(kFieldOfView, {x() + kProjectionOffsetX, y() + kProjectionOffsetY});
}

// Truncating keeps the offset on a whole pixel: a width of 75 gives -37.
void HandCard::centre(vp::DisplayObject& side) { side.setX(-std::trunc(side.width() / 2)); }

// Builds the face without adding it; switchSide does that. A missing record or card leaves an
// undressed face.
void HandCard::makeFace() {
    _card = std::make_shared<DoubleCard>(_assetsInfo, _itemId);
    if (_cardData && _cardData->card) _card->setCardState(*_cardData->card);
    centre(*_card);
}

void HandCard::setCardData(std::shared_ptr<CardVO> data) {
    _cardData = std::move(data);
    if (!_isFaceUp) updateCard();
}

void HandCard::updateCard() {
    if (_card && _card->parent() == this) removeChild(_card);
    makeFace();
}

// During a turn the value is only stored, and resetTransform applies it.
void HandCard::setInteractive(bool value) {
    _interactive = value;
    if (!_flipping) applyInteractive();
}

void HandCard::applyInteractive() {
    setMouseEnabled(_interactive);
    setUseHandCursor(_interactive);
}

void HandCard::flip(double time) {
    _flipTime = time;
    turnTo(!_isFaceUp);
}

// The card must be owned by a shared pointer for sharedFromThis to work. The tween holds only a
// weak one, so a pending turn does not keep the card alive.
void HandCard::turnTo(bool face) {
    _flipping = true;
    setMouseEnabled(false);
    setUseHandCursor(false);
    auto self = std::weak_ptr<HandCard>(std::static_pointer_cast<HandCard>(sharedFromThis()));
    flips_.adopt(vp::tween(*this, _flipTime, {{vp::Prop::RotationY, -90}}, vp::Ease::BackIn, [self, face] {
        if (auto card = self.lock()) card->switchSide(face);
    }).task());
}

void HandCard::switchSide(bool face) {
    _isFaceUp = face;
    setMouseEnabled(false);
    setUseHandCursor(false);
    auto& leaving = face ? _back : _card;
    auto& coming = face ? _card : _back;
    if (leaving && leaving->parent() == this) removeChild(leaving);
    // The jump from -90 to 90 happens edge-on, where the swap is hidden. The second half then runs
    // from 90 down to 0, so the card keeps turning the same way as in the first half.
    setRotationY(90);
    if (coming) addChild(coming);
    auto self = std::weak_ptr<HandCard>(std::static_pointer_cast<HandCard>(sharedFromThis()));
    flips_.adopt(vp::tween(*this, _flipTime, {{vp::Prop::RotationY, 0}}, vp::Ease::BackOut, [self] {
        if (auto card = self.lock()) card->resetTransform();
    }).task());
}

void HandCard::resetTransform() {
    _flipping = false;
    applyInteractive();
    clearMatrix3D();
}

void HandCard::resetAssets() {
    if (_card) _card->resetAssets();
}

}  // namespace velmar
