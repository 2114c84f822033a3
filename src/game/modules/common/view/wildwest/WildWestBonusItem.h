#pragma once

#include "modules/common/view/ThemedBonusItem.h"

namespace velmar {

// A WildWest item: a container around the skin's own clip "mcBonusItem" + n,
// which keeps the place the skin gives it. Normal look: the clip on frame 1 and
// `number_mc` on frame n; hover: frame 2 and 10 + n. `money_mc` fades in on a
// winning pick; `face_mc` shows a frame drawn at random at every reset, which
// also gives the item the look the pointer's place calls for.
class WildWestBonusItem : public ThemedBonusItem {
public:
    explicit WildWestBonusItem(std::shared_ptr<vp::MovieClip> bonusSkin) : bonusSkin_(std::move(bonusSkin)) {}

    // Takes the skin's clip for item `itemId` (0-based) out of the skin.
    bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, std::uint32_t itemId) override;
    void setResult(bool isWin) override;
    void setOverState(bool isOver) override;
    void resetAssets() override;
    // Puts the clip back where the skin had it; call in the reverse order of taking.
    void giveBack();

    std::shared_ptr<vp::MovieClip> number_mc() const { return part("number_mc"); }
    std::shared_ptr<vp::MovieClip> money_mc() const { return part("money_mc"); }
    std::shared_ptr<vp::MovieClip> face_mc() const { return part("face_mc"); }

protected:
    std::string clipName(std::uint32_t itemId) const override { return "mcBonusItem" + std::to_string(itemId + 1); }

private:
    std::shared_ptr<vp::MovieClip> part(const std::string& name) const;
    int number() const { return static_cast<int>(_itemId) + 1; }

    std::shared_ptr<vp::MovieClip> bonusSkin_;
    int placeInSkin_ = -1;
};

}  // namespace velmar
