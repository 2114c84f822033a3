#pragma once

#include <memory>
#include <string>

#include "modules/common/view/TwinButton.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace velmar {

class BuyCoinVO;

// One pack row of the coin shop (the drawn clip "mcBuyCoinsItem"): its coins,
// bonus, total, keys, label and price; the buy button dispatches
// "SlotEvent.EXCHANGE_ITEM_SELECTED" with the pack on the row.
class BuyCoinsItem : public vp::Sprite {
public:
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* SPECIAL = "special";
    static constexpr const char* NONE = "none";
    static constexpr const char* LAST_OFFER = "last_offer";
    static constexpr const char* BEST_DEAL = "best_deal";
    static constexpr const char* MOST_POPULAR = "most_popular";
    static constexpr const char* STARTER_PACK = "starter_pack";

    BuyCoinsItem();
    void init(const std::shared_ptr<BuyCoinVO>& item);
    // The label when it is one of the five, otherwise "none".
    static std::string validateType(const std::string& type);
    std::uint32_t itemId() const;
    const std::shared_ptr<BuyCoinVO>& item() const { return _itemValue; }
    TwinButton* buyButton() const { return _buyBtn.get(); }
    const vp::MovieClipPtr& clip() const { return clip_; }

private:
    vp::MovieClipPtr clip_;
    std::shared_ptr<BuyCoinVO> _itemValue;
    std::unique_ptr<TwinButton> _buyBtn;
};

// Shared by the shop's rows, panel and tiles: the text of a child field, the
// pack's price text ("$" + "4.99"), and the label clip's frame.
namespace shop_item {
void setText(vp::DisplayObjectContainer& clip, const char* field, const std::string& text);
std::string price(const BuyCoinVO& item);
void showLabel(vp::DisplayObjectContainer& clip, const std::string& label);
// The price text and label take no pointer input.
void passThrough(vp::DisplayObjectContainer& clip);
}  // namespace shop_item

}  // namespace velmar
