#pragma once

#include "modules/common/view/ThemedBonusItem.h"

namespace velmar {

// A WildWest item: a container around the skin's own clip "mcBonusItem" + n,
// which keeps the place the skin gives it; `_itemId` is n, 1 to 5. Normal look: the clip on frame 1 and
// `number_mc` on frame n; hover: frame 2 and 10 + n. `money_mc` fades in on a
// winning pick; `face_mc` shows a frame drawn at random at every reset, which
// also gives the item the look the pointer's place calls for.
class WildWestBonusItem : public ThemedBonusItem {
public:
    // Takes the skin's item clip `skin` and its number `id` (1 to 5): adds the
    // clip as its only child and listens on itself for the pointer, which gives
    // the hover look while the item is armed. The view takes the taps.
    WildWestBonusItem(std::shared_ptr<vp::MovieClip> skin, std::uint32_t id);
    ~WildWestBonusItem() override;

    // The clip is taken at construction: false when the skin had none.
    bool initInstance(const std::shared_ptr<vp::DisplayObject>& slotAssetsGroup, std::uint32_t itemId) override;
    void setResult(bool isWin) override;
    void setOverState(bool isOver) override;
    // A new face, the money hidden, the item armed and given the look the
    // pointer's place calls for.
    void resetAssets() override;
    // Puts the clip back where the skin had it; call in the reverse order of taking.
    void giveBack();

    std::shared_ptr<vp::MovieClip> number_mc() const { return part("number_mc"); }
    std::shared_ptr<vp::MovieClip> money_mc() const { return part("money_mc"); }
    std::shared_ptr<vp::MovieClip> face_mc() const { return part("face_mc"); }

protected:
    void itemClickHandler() override {}
    std::string clipName(std::uint32_t itemId) const override { return "mcBonusItem" + std::to_string(itemId); }

private:
    std::shared_ptr<vp::MovieClip> part(const std::string& name) const;

    vp::DisplayObjectContainer* home_ = nullptr;  // the skin, which outlives the item
    int homeIndex_ = -1;
};

}  // namespace velmar
