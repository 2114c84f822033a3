#pragma once

#include <memory>

#include "modules/common/view/TwinButton.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace velmar {

class BuyCoinVO;

// One tile of the short special-offer shop (the drawn clip "mcShortBuyCoinsItem"):
// the whole tile is the buy button, which dispatches
// "SlotEvent.EXCHANGE_ITEM_SELECTED" with the pack on the tile.
class ShortBuyCoinsItem : public vp::Sprite {
public:
    ShortBuyCoinsItem();
    void init(const std::shared_ptr<BuyCoinVO>& item);
    std::uint32_t itemId() const;
    TwinButton* buyButton() const { return _buyBtn.get(); }
    const vp::MovieClipPtr& clip() const { return clip_; }

private:
    vp::MovieClipPtr clip_;
    std::shared_ptr<BuyCoinVO> _itemValue;
    std::unique_ptr<TwinButton> _buyBtn;
};

}  // namespace velmar
