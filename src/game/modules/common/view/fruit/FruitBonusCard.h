#pragma once

#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "modules/common/view/ThemedBonusItem.h"

namespace vp {
class Sprite;
}

namespace velmar {

// A card of the Fruit bonus game, made of bitmap copies of the slot's card
// pictures, never of the clips themselves. It lies face down and turns over once,
// in a two-half flip about its left edge drawn with its own perspective.
class FruitBonusCard : public ThemedBonusItem {
public:
    static constexpr double kHalfFlipSeconds = 0.5;
    static constexpr double kFieldOfView = 50;
    static constexpr double kProjectionOffsetY = 123;

    explicit FruitBonusCard(std::shared_ptr<vp::DisplayObject> assetsInfo = nullptr);
    ~FruitBonusCard() override;

    // Builds the face-down side. False when the movie lacks its picture.
    bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, std::uint32_t itemId) override;
    // Turns the card over to the face of `cardId`, one of the six face ids.
    void flip(const std::string& cardId);
    // Faces are chosen by the game (flip); cards have no hover look and are never reset.
    void setResult(bool) override {}
    void setOverState(bool) override {}
    void resetAssets() override {}

    const std::string& faceId() const { return faceId_; }
    bool isFaceUp() const { return _card && _card->parent() == this; }
    const std::shared_ptr<vp::Sprite>& back() const { return _back; }
    const std::shared_ptr<vp::Sprite>& face() const { return _card; }

protected:
    std::string clipName(std::uint32_t) const override;

private:
    void switchToFace();
    void resetTransform();

    std::shared_ptr<vp::Sprite> _card;
    std::shared_ptr<vp::Sprite> _back;
    std::shared_ptr<vp::DisplayObject> _assetsInfo;
    std::string faceId_;
    vp::Connection stageEntry_;
};

}  // namespace velmar
