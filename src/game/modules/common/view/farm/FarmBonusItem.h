#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "modules/common/view/ThemedBonusItem.h"

namespace velmar {

// A Farm item: a thin wrapper around one of the item clips drawn in the skin
// ("bonusItem1" to "bonusItem5"), which stays where the skin draws it and is
// never added to the wrapper. Frame r of the clip is the item's look in round r;
// its first child, the round clip, shows a state by label ("start", "idle",
// "over", "win", "loose"), and the round clip's first child animates that state.
// The clip's clicks and hovers are sent again on the wrapper. `_itemId` is the
// item's number, 1 to 5.
class FarmBonusItem : public ThemedBonusItem {
public:
    static constexpr double kIntroStagger = 0.3;
    static constexpr double kReadyStep = 0.5;
    static constexpr int kIdleFrames = 81;

    explicit FarmBonusItem(std::shared_ptr<vp::MovieClip> clip);
    ~FarmBonusItem() override;

    bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, std::uint32_t itemId) override;
    // Round `step`'s look at its intro, held until the item's turn, then played;
    // the hover re-check follows.
    void setStep(std::uint32_t step);
    void setResult(bool isWin) override;
    void setOverState(bool isOver) override;
    // The idle animation from a random frame, 1 to 81.
    void startEyeMotion();
    // The hover re-check: "over" or "idle" by the pointer, unless the round has its pick.
    void ready();
    // The round's pick is made: no re-check changes the item any more.
    void roundPicked() { picked_ = true; }
    // Set up by the view through setStep.
    void resetAssets() override {}
    void destroy() override;

    std::shared_ptr<vp::MovieClip> roundSkin() const;
    std::shared_ptr<vp::MovieClip> stateSkin() const;

protected:
    std::string clipName(std::uint32_t) const override { return ""; }

private:
    void showState(const char* label);

    vp::ConnectionBag clipListeners_;  // on the shared clip: removed by destroy
    bool picked_ = false;
};

}  // namespace velmar
