#pragma once

#include <memory>
#include <string>

#include "modules/common/view/TwinButton.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace velmar {

class BuyCoinVO;

// The coin shop's top-pack panel (the drawn clip "mcBuyCoinsItemBig"): the top
// pack with its buy button, or, while none can be bought, when the next comes.
class BuyCoinsItemBig : public vp::Sprite {
public:
    BuyCoinsItemBig();
    // `item` may be none. A top pack whose time to the next offer is not 0 waits
    // and has no buy button.
    void init(const std::shared_ptr<BuyCoinVO>& item);
    // "soon" without a pack, else "in N seconds/minutes/hours/days".
    static std::string nextOfferText(const BuyCoinVO* item);
    std::uint32_t itemId() const;
    bool buyable() const { return _buyBtn != nullptr; }
    TwinButton* buyButton() const { return _buyBtn.get(); }
    const vp::MovieClipPtr& clip() const { return clip_; }

private:
    vp::MovieClipPtr clip_;
    std::shared_ptr<BuyCoinVO> _itemValue;
    std::unique_ptr<TwinButton> _buyBtn;
};

}  // namespace velmar
