#pragma once

#include "modules/common/view/ThemedBonusGame.h"

namespace velmar {

// The Orcs bonus game: five chests on a curve that dips at the middle one, no
// round markers; the orc's eyes (`mcOrcEyes`) fade in with the sound of a loss
// and stay until the view goes.
class OrcsBonusGame : public ThemedBonusGame {
public:
    static constexpr double kEyesFade = 0.5;

    void destroy() override;
    const std::shared_ptr<vp::MovieClip>& eyes() const { return eyes_; }

protected:
    std::shared_ptr<ThemedBonusItem> makeItem(std::uint32_t index) override;
    // The view borrows each chest's clip itself and hands it to the chest.
    bool initItem(const std::shared_ptr<ThemedBonusItem>& item, const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup,
                  std::uint32_t index) override;
    vp::Point itemPosition(std::uint32_t index) const override;
    void prepareSkin() override;
    void playLooseSound() override;

private:
    std::shared_ptr<vp::MovieClip> eyes_;
};

}  // namespace velmar
