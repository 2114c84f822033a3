/*
 * Shows one coin pack on a drawn row and turns a click on its buy button into an event carrying
 * that pack. init stores the pack, reduces its special type to a known label, and lets that label
 * choose both the background and the label frame. The shop_item helpers skip a child that the clip
 * lacks, so they also serve clips with fewer fields, as BuyCoinsItemBig does.
 */
#include "view/slots/popups/elements/BuyCoinsItem.h"

#include "framework/utils/NumberUtil.h"
#include "model/vo/BuyCoinVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/display/TextField.h"
#include "platform/movie/ClipLibrary.h"

namespace velmar {

namespace shop_item {

void setText(vp::DisplayObjectContainer& clip, const char* field, const std::string& text) {
    if (auto tf = clip.getChild<vp::TextField>(field)) tf->setText(text);
}

// A missing symbol or amount counts as empty text, so either part can stand alone.
std::string price(const BuyCoinVO& item) { return item.currencySymbol.value_or("") + item.realMoney.value_or(""); }

void showLabel(vp::DisplayObjectContainer& clip, const std::string& label) {
    if (auto special = clip.getChild<vp::MovieClip>("special")) special->gotoAndStop(label);
}

void passThrough(vp::DisplayObjectContainer& clip) {
    for (const char* name : {"tfPrice", "special"})
        if (auto child = clip.getChildByName(name)) child->setMouseEnabled(false);
}

}  // namespace shop_item

BuyCoinsItem::BuyCoinsItem() : clip_(vp::ClipLibrary::instance().make("mcBuyCoinsItem")) {
    if (clip_) addChild(clip_);
}

// The match is exact and case-sensitive. An unknown type becomes "none", so a type without a label
// does not reach showLabel as a frame name.
std::string BuyCoinsItem::validateType(const std::string& type) {
    for (const char* label : {LAST_OFFER, BEST_DEAL, MOST_POPULAR, STARTER_PACK})
        if (type == label) return type;
    return NONE;
}

std::uint32_t BuyCoinsItem::itemId() const { return _itemValue ? _itemValue->id : 0; }

void BuyCoinsItem::init(const std::shared_ptr<BuyCoinVO>& item) {
    // Stored ahead of the checks, so item() and itemId() follow the argument even when nothing can
    // be drawn.
    _itemValue = item;
    if (!clip_ || !item) return;
    const std::string label = validateType(item->specialType.value_or(""));
    // Two backgrounds cover all labels: "best_deal" gives "special", an unknown type gives
    // "normal".
    if (auto bg = clip_->getChild<vp::MovieClip>("bg")) bg->gotoAndStop(label == NONE ? NORMAL : SPECIAL);
    shop_item::showLabel(*clip_, label);
    // A bonus of 20 reads "+20%=".
    shop_item::setText(*clip_, "tfBonus", "+" + std::to_string(item->bonusValue) + "%=");
    shop_item::setText(*clip_, "tfCoins", NumberUtil::splitNumberWithComma(item->gameMoney));
    shop_item::setText(*clip_, "tfPrice", shop_item::price(*item));
    shop_item::setText(*clip_, "tfTotal", NumberUtil::splitNumberWithComma(item->totalValue));
    shop_item::setText(*clip_, "tfKeys", "+" + std::to_string(item->keys));
    shop_item::passThrough(*clip_);
    if (auto btn = clip_->getChild<vp::DisplayObjectContainer>("buyBtn")) {
        _buyBtn = std::make_unique<TwinButton>(btn, true);
        _buyBtn->addEventListener("click", [this](vp::Event&) {
            // Reads _itemValue at click time, so the event carries the pack currently on the row.
            dispatchEvent(SlotEvent(SlotEvent::EXCHANGE_ITEM_SELECTED, EventData(_itemValue)));
        });
    }
}

}  // namespace velmar
