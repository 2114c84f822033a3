/*
 * Fills a shop tile from a coin pack and turns its whole clip into the buy button. init stores the
 * pack, picks the frames and writes the texts before it wraps the clip in a TwinButton, whose
 * click dispatches the stored pack from the tile.
 */
#include "view/slots/popups/elements/ShortBuyCoinsItem.h"

#include "framework/utils/NumberUtil.h"
#include "model/vo/BuyCoinVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/movie/ClipLibrary.h"
#include "view/slots/popups/elements/BuyCoinsItem.h"

namespace velmar {

ShortBuyCoinsItem::ShortBuyCoinsItem() : clip_(vp::ClipLibrary::instance().make("mcShortBuyCoinsItem")) {
    if (clip_) addChild(clip_);
}

std::uint32_t ShortBuyCoinsItem::itemId() const { return _itemValue ? _itemValue->id : 0; }

void ShortBuyCoinsItem::init(const std::shared_ptr<BuyCoinVO>& item) {
    _itemValue = item;
    if (!clip_ || !item) return;
    const std::string label = BuyCoinsItem::validateType(item->specialType.value_or(""));
    // A type that validates to NONE stops both button layers at NORMAL; every other label gets
    // SPECIAL.
    const char* look = label == BuyCoinsItem::NONE ? BuyCoinsItem::NORMAL : BuyCoinsItem::SPECIAL;
    for (const char* layer : {"btnActive", "btnOver"})
        if (auto l = clip_->getChild<vp::MovieClip>(layer)) l->gotoAndStop(look);
    shop_item::showLabel(*clip_, label);
    // A bonus of 25 reads "+25%", while a bonus of 0 reads "SPECIAL".
    shop_item::setText(*clip_, "tfBonus", item->bonusValue > 0 ? "+" + std::to_string(item->bonusValue) + "%" : "SPECIAL");
    shop_item::setText(*clip_, "tfCoins", NumberUtil::splitNumberWithComma(item->totalValue));
    shop_item::setText(*clip_, "tfPrice", shop_item::price(*item));
    shop_item::setText(*clip_, "tfKeys", std::to_string(item->keys));
    shop_item::passThrough(*clip_);
    // The name is looked up first, so a second init does not add another empty sprite.
    if (!clip_->getChildByName("btnInactive")) {
        auto inactive = std::make_shared<vp::Sprite>();
        inactive->setName("btnInactive");
        clip_->addChild(inactive);
    }
    _buyBtn = std::make_unique<TwinButton>(clip_, true);
    _buyBtn->addEventListener("click", [this](vp::Event&) {
        dispatchEvent(SlotEvent(SlotEvent::EXCHANGE_ITEM_SELECTED, EventData(_itemValue)));
    });
}

}  // namespace velmar
