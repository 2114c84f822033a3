/*
 * Builds the coin shop in two steps: initInstance makes the content clip, and initItems later
 * hangs the panel and rows on it, so it must come second. Without content, initItems sets the
 * title and stops. Row and panel clicks meet in onItemSelected, which drops them until a list has
 * been built or while picks are switched off.
 */
#include "view/slots/popups/BuyCoinsPopup.h"

#include "framework/managers/PopupManager.h"
#include "model/vo/BuyCoinVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/movie/ClipLibrary.h"
#include "view/slots/popups/SmallPopup.h"
#include "view/slots/popups/elements/BuyCoinsItem.h"
#include "view/slots/popups/elements/BuyCoinsItemBig.h"

namespace velmar {

BuyCoinsPopup::BuyCoinsPopup() = default;
BuyCoinsPopup::~BuyCoinsPopup() = default;

void BuyCoinsPopup::initInstance() {
    // A repeated call stops here, so the content and its button are built once.
    if (_popupContent) return;
    initPopupContent();
    if (!_popupContent) return;
    if (auto btn = _popupContent->getChild<vp::DisplayObjectContainer>("mcFreeCoinsBtn")) {
        _freeCoinsBtn = std::make_unique<TwinButton>(btn, true);
        _freeCoinsBtn->addEventListener("click", [this](vp::Event&) { dispatchEvent(SlotEvent(SlotEvent::EXCHANGE_FREE_MONEY)); });
    }
}

void BuyCoinsPopup::initPopupContent() {
    _popupContent = vp::ClipLibrary::instance().make("mcBuyCoinsContent");
    // Without a frame the clip is still kept, and initInstance goes on to wire its button.
    if (!_popupContent || !frame()) return;
    _popupContent->setPosition(24, 73);
    frame()->addChild(_popupContent);
}

void BuyCoinsPopup::initItems(const std::vector<std::shared_ptr<BuyCoinVO>>& items) {
    setPopupNameFrame(BasicPopup::BUY_COINS);
    if (!_popupContent) return;
    // The first flagged pack wins; with none, top stays null and the panel is still added and
    // given that null.
    std::shared_ptr<BuyCoinVO> top;
    for (const auto& item : items)
        if (item && item->isTopItem) {
            top = item;
            break;
        }
    topPanel_ = std::make_shared<BuyCoinsItemBig>();
    topPanel_->setPosition(20, 57);
    topPanel_->init(top);
    picks_ += topPanel_->addEventListener(SlotEvent::EXCHANGE_ITEM_SELECTED, [this](vp::Event& e) { onItemSelected(e); });
    _popupContent->addChild(topPanel_);

    itemContainer_ = std::make_shared<vp::Sprite>();
    itemContainer_->setPosition(20, 168);
    _popupContent->addChild(itemContainer_);
    rows_.clear();
    for (const auto& item : items) {
        if (!item || item->isTopItem) continue;
        auto row = std::make_shared<BuyCoinsItem>();
        // The size is read before the push, so rows land at 0, 65, 130, 195 and 260; skipped
        // entries leave no gap.
        row->setPosition(0, 65.0 * static_cast<double>(rows_.size()));
        row->init(item);
        picks_ += row->addEventListener(SlotEvent::EXCHANGE_ITEM_SELECTED, [this](vp::Event& e) { onItemSelected(e); });
        itemContainer_->addChild(row);
        rows_.push_back(row);
        // Tested after the push, so the fifth row is kept and the list ends there.
        if (rows_.size() == MAX_ROWS) break;
    }
    takesPicks_ = true;
}

void BuyCoinsPopup::onItemSelected(vp::Event& e) {
    if (!takesPicks_) return;
    auto pack = static_cast<SlotEvent&>(e).eventData.record<BuyCoinVO>();
    if (!pack) return;
    // Stored before the dispatch, so a listener that reads itemSelected() gets the new pack.
    _itemSelected = pack;
    dispatchEvent(SlotEvent(SlotEvent::EXCHANGE_ITEM_SELECTED, EventData(pack)));
}

void BuyCoinsPopup::showSuccessPopup(std::uint32_t amount) {
    SmallPopup::showCoinsBought(amount);
}

}  // namespace velmar
