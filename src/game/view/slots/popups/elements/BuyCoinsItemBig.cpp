/*
 * Switches one panel between a pack on sale and a waiting message. init decides by the pack's
 * timeToNextOffer: exactly 0 puts it on sale, while no pack or another time leads to the
 * "no_offer" frame with the text from nextOfferText. The buy button exists only in the first case,
 * which is what buyable() reports.
 */
#include "view/slots/popups/elements/BuyCoinsItemBig.h"

#include <cmath>

#include "framework/utils/NumberUtil.h"
#include "model/vo/BuyCoinVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/movie/ClipLibrary.h"
#include "view/slots/popups/elements/BuyCoinsItem.h"

namespace velmar {

BuyCoinsItemBig::BuyCoinsItemBig() : clip_(vp::ClipLibrary::instance().make("mcBuyCoinsItemBig")) {
    if (clip_) addChild(clip_);
}

std::uint32_t BuyCoinsItemBig::itemId() const { return _itemValue ? _itemValue->id : 0; }

std::string BuyCoinsItemBig::nextOfferText(const BuyCoinVO* item) {
    // A negative time is no offer either: it waits as "soon".
    if (!item || item->timeToNextOffer < 0) return "soon";
    const double t = item->timeToNextOffer;
    // Adding 0.5 before floor rounds to the nearest whole unit: 5400 seconds is 1.5 hours and
    // reads "in 2 hours".
    auto in = [](double n, const char* unit) { return "in " + std::to_string(static_cast<long long>(std::floor(n + 0.5))) + " " + unit; };
    if (t < 60) return in(t, "seconds");
    if (t < 3600) return in(t / 60, "minutes");
    if (t < 86400) return in(t / 3600, "hours");
    return in(t / 86400, "days");
}

void BuyCoinsItemBig::init(const std::shared_ptr<BuyCoinVO>& item) {
    _itemValue = item;
    // Dropped before the state is chosen, so a panel that goes from sale to waiting stops being
    // buyable.
    _buyBtn.reset();
    if (!clip_) return;
    if (!item || item->timeToNextOffer != 0) {
        clip_->gotoAndStop("no_offer");
        shop_item::setText(*clip_, "tfNoOfferMsg", "Next offer comes " + nextOfferText(item.get()) + "...");
        return;
    }
    // Leaves a "no_offer" frame set by an earlier call before the sale fields are looked up and
    // filled.
    clip_->gotoAndStop(1);
    shop_item::showLabel(*clip_, BuyCoinsItem::validateType(item->specialType.value_or("")));
    shop_item::setText(*clip_, "tfPrice", shop_item::price(*item));
    shop_item::setText(*clip_, "tfTotal", NumberUtil::splitNumberWithComma(item->totalValue));
    shop_item::setText(*clip_, "tfKeys", "+" + std::to_string(item->keys));
    shop_item::passThrough(*clip_);
    if (auto btn = clip_->getChild<vp::DisplayObjectContainer>("buyBtn")) {
        _buyBtn = std::make_unique<TwinButton>(btn, true);
        _buyBtn->addEventListener("click", [this](vp::Event&) {
            dispatchEvent(SlotEvent(SlotEvent::EXCHANGE_ITEM_SELECTED, EventData(_itemValue)));
        });
    }
}

}  // namespace velmar
