/*
 * Builds a card from bitmaps and turns it over in two chained tweens. flip records the face and
 * swings the back edge-on, switchToFace swaps the sides and swings the face in, and resetTransform
 * ends the turn. `faceId_` doubles as the guard against a second flip.
 */
#include "modules/common/view/fruit/FruitBonusCard.h"

#include "framework/utils/DisplayObjectUtil.h"
#include "modules/common/cards/BonusCardName.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tweens.h"
#include "utils/AssetGetter.h"

namespace velmar {

namespace {

const vp::Logger& logger() {
    static const vp::Logger l("FruitBonusCard");
    return l;
}

}  // namespace

FruitBonusCard::FruitBonusCard(std::shared_ptr<vp::DisplayObject> assetsInfo) : _assetsInfo(std::move(assetsInfo)) {}

FruitBonusCard::~FruitBonusCard() = default;

std::string FruitBonusCard::clipName(std::uint32_t) const { return BonusCardName::kBackPicture; }

bool FruitBonusCard::initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, std::uint32_t itemId) {
    _itemId = itemId;
    if (slotAssetsGroup) _assetsInfo = slotAssetsGroup;
    _back = std::make_shared<vp::Sprite>();
    auto picture = AssetGetter::getSkinAsBitmap(_assetsInfo, BonusCardName::kBackPicture);
    if (picture) _back->addChild(picture);
    addChild(_back);
    // Waits for the stage because the centre is taken from the card's place, which must be set
    // before it is added: a card at (56, 280) gets (56, 403). It runs once.
    stageEntry_ = addEventListener(vp::DisplayEvents::ADDED_TO_STAGE, [this](vp::Event&) {
        stageEntry_.disconnect();
        setPerspective(kFieldOfView, {x(), y() + kProjectionOffsetY});
    });
    if (!picture) logger().warn("the assets movie has no {}", BonusCardName::kBackPicture);
    return picture != nullptr;
}

void FruitBonusCard::flip(const std::string& cardId) {
    if (!faceId_.empty()) return;  // a card turns over once
    const std::string picture = BonusCardName::pictureOf(cardId);
    if (picture.empty()) {
        logger().warn("no card face {}", cardId);
        return;
    }
    // Set only once the id is known, so a card given an unknown id can still be flipped. A known
    // face without a picture still turns, but blank.
    faceId_ = cardId;
    _card = std::make_shared<vp::Sprite>();
    if (auto bitmap = AssetGetter::getSkinAsBitmap(_assetsInfo, picture)) {
        _card->addChild(bitmap);
    } else {
        logger().warn("the assets movie has no {}", picture);
    }
    // The tween's callback holds the card weakly and does nothing if it is gone. sharedFromThis
    // needs the card to be owned by a shared_ptr.
    auto self = std::weak_ptr<FruitBonusCard>(std::static_pointer_cast<FruitBonusCard>(sharedFromThis()));
    tasks().adopt(vp::tween(*this, kHalfFlipSeconds, {{vp::Prop::RotationY, -90}}, vp::Ease::BackIn, [self] {
        if (auto card = self.lock()) card->switchToFace();
    }).task());
}

void FruitBonusCard::switchToFace() {
    if (_back && _back->parent() == this) removeChild(_back);
    // At -90 and at 90 the card is edge-on, so the jump is unseen; going on from 90 to 0 keeps the
    // direction of the turn and brings the face in unmirrored.
    setRotationY(90);
    addChild(_card);
    auto self = std::weak_ptr<FruitBonusCard>(std::static_pointer_cast<FruitBonusCard>(sharedFromThis()));
    tasks().adopt(vp::tween(*this, kHalfFlipSeconds, {{vp::Prop::RotationY, 0}}, vp::Ease::BackOut, [self] {
        if (auto card = self.lock()) card->resetTransform();
    }).task());
}

// Removes the 3D matrix that the rotation leaves behind even at angle 0.
void FruitBonusCard::resetTransform() { DisplayObjectUtil::clearMatrix3D(this); }

}  // namespace velmar
