#pragma once

#include <memory>

#include "platform/movie/Movie.h"

namespace velmar {

class SlotVO;
class ImageBase;

// One tile of the slot carousel (drawn clip "mcSlotIcon", 230 px wide): the slot's
// icon picture at its own size (unboxed, so its transparent corners show the tile),
// its stars when the player may open it, or the lock badge with the level and keys
// it needs.
class SlotIcon : public vp::SymbolClip {
public:
    static constexpr double kPictureX = 22;

    SlotIcon();
    ~SlotIcon() override;

    // Keeps the slot, loads its picture and sets the lock state.
    void initItem(std::shared_ptr<SlotVO> slot, unsigned userLevel, unsigned userKeys);
    void checkAvailability(unsigned userLevel, unsigned userKeys);

    const std::shared_ptr<SlotVO>& slotData() const { return _slotData; }
    bool isUnlocked() const { return _isUnlocked; }
    const std::shared_ptr<ImageBase>& picture() const { return picture_; }

private:
    std::shared_ptr<SlotVO> _slotData;
    bool _isUnlocked = false;
    std::shared_ptr<ImageBase> picture_;
};

}  // namespace velmar
