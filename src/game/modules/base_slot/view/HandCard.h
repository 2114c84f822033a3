#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Scheduler.h"
#include "platform/display/Sprite.h"

namespace velmar {

class CardVO;
class DoubleCard;

// One double-up card: it lies face down, turns over in a two-half flip about
// its vertical axis (drawn with its own perspective) and may take clicks as a
// whole.
class HandCard : public vp::Sprite {
public:
    HandCard(std::shared_ptr<CardVO> cardData, bool interactive, std::shared_ptr<vp::DisplayObject> assetsInfo,
             std::uint32_t itemId);
    ~HandCard() override;

    void initInstance();

    const std::shared_ptr<CardVO>& cardData() const { return _cardData; }
    // While face down this also replaces the face; face up it only stores the record.
    void setCardData(std::shared_ptr<CardVO> data);
    bool interactive() const { return _interactive; }
    void setInteractive(bool value);

    // Turns the card over, each half lasting `time` seconds: a back ease-in to
    // edge-on, the other side, a back ease-out to flat, then a plain 2D transform.
    void flip(double time = 0.5);
    bool isFaceUp() const { return _isFaceUp; }
    // True from the start of a flip until it lies flat again.
    bool isFlipping() const { return _flipping; }

    void resetAssets();
    void destroy() {}

    const std::shared_ptr<DoubleCard>& back() const { return _back; }
    const std::shared_ptr<DoubleCard>& face() const { return _card; }

    static constexpr double kFieldOfView = 50;
    static constexpr double kProjectionOffsetX = 5;
    static constexpr double kProjectionOffsetY = 123;

private:
    void updateCard();
    void makeFace();
    void centre(vp::DisplayObject& side);
    void onFirstStageEntry();
    void turnTo(bool face);
    void switchSide(bool face);
    void resetTransform();
    void applyInteractive();

    std::shared_ptr<CardVO> _cardData;
    std::shared_ptr<DoubleCard> _back;
    std::shared_ptr<DoubleCard> _card;
    bool _isFaceUp = false;
    bool _interactive = false;
    bool _flipping = false;
    double _flipTime = 0.5;
    std::uint32_t _itemId;
    std::shared_ptr<vp::DisplayObject> _assetsInfo;
    vp::ScopedConnection stageEntry_;
    vp::TaskScope flips_;  // the two halves of a turn
};

}  // namespace velmar
