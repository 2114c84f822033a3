#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Log.h"
#include "platform/display/Sprite.h"

namespace vp {
class MovieClip;
}

namespace velmar {

class Card;

// The look of one double-up card, back or face, from the open slot's assets
// movie. Each item id has a face clip of its own ("doubleCard_mc_" + id), since
// a named clip shows in one place only; every back shares one bitmap.
class DoubleCard : public vp::Sprite {
public:
    DoubleCard(std::shared_ptr<vp::DisplayObject> assetsInfo, std::uint32_t itemId);

    void initInstance(const std::shared_ptr<vp::DisplayObject>&) {}
    // The back: the bitmap of "doubleCardBack_mc" at (0, 0).
    void setBackState();
    // The face clip dressed for the card: the suit's frame of `mcCardValue`, the
    // value in `tfCardName`, red or black.
    void setCardState(const Card& card);
    // The face clip with an empty value text.
    void setEmptyState();
    // Puts the borrowed face clip back into its first state.
    void resetAssets();

    std::uint32_t itemId() const { return _itemId; }
    const std::shared_ptr<vp::MovieClip>& face() const { return _skinFront; }

    static constexpr const char* kBackName = "doubleCardBack_mc";
    static constexpr const char* kFaceStem = "doubleCard_mc_";
    static constexpr std::uint32_t kRed = 0xE30A17;
    static constexpr std::uint32_t kBlack = 0x000000;
    static constexpr double kFaceX = 3;
    static constexpr double kLetterSpacing = -5.5;

private:
    bool takeFace();

    std::uint32_t _itemId;
    std::shared_ptr<vp::DisplayObject> _assetsInfo;
    std::shared_ptr<vp::Sprite> _skinBack;
    std::shared_ptr<vp::MovieClip> _skinFront;
    vp::Logger _logger{"DoubleCard"};
};

}  // namespace velmar
