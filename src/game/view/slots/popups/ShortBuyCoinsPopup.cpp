/*
 * Shows a short row of coin packs as tiles inside the shared shop frame, with the player's name
 * above. initPopupContent provides the clip that setUserName writes to, and initItems builds the
 * tiles and passes their selection events to onItemSelected of the base class. The tile limit and
 * the first visibility come from the constructor, so the web and device shops share this code.
 */
#include "view/slots/popups/ShortBuyCoinsPopup.h"

#include <algorithm>

#include "model/vo/BuyCoinVO.h"
#include "modules/common/events/SlotEvent.h"
#include "platform/movie/ClipLibrary.h"
#include "view/slots/popups/elements/BuyCoinsItem.h"
#include "view/slots/popups/elements/ShortBuyCoinsItem.h"

namespace velmar {

ShortBuyCoinsPopup::ShortBuyCoinsPopup(std::size_t maxTiles, bool visibleAtFirst) : maxTiles_(maxTiles), visibleAtFirst_(visibleAtFirst) {
    // Hidden, it stays so on the popup layer until its mediator reveals it with tiles.
    setVisible(visibleAtFirst);
}

void ShortBuyCoinsPopup::initPopupContent() {
    _popupContent = vp::ClipLibrary::instance().make("mcShortBuyCoinsPopup");
    if (!_popupContent || !frame()) return;
    _popupContent->setPosition(24, 73);
    frame()->addChild(_popupContent);
}

void ShortBuyCoinsPopup::setUserName(const std::string& name) {
    // Does nothing before the content clip exists, so the name has to be set after
    // initPopupContent.
    if (_popupContent) shop_item::setText(*_popupContent, "tfName", name);
}

void ShortBuyCoinsPopup::initItems(const std::vector<std::shared_ptr<BuyCoinVO>>& items) {
    setPopupNameFrame(BasicPopup::BUY_COINS);
    if (!frame()) return;
    itemContainer_ = std::make_shared<vp::Sprite>();
    itemContainer_->setPosition(20, 237);
    tiles_.clear();
    for (const auto& item : items) {
        if (!item) continue;
        auto tile = std::make_shared<ShortBuyCoinsItem>();
        // The place comes from the tiles made so far, not from the index in items, so a null entry
        // leaves no gap: a pack, a null and a pack stand at 0 and 234.
        tile->setPosition(TILE_PITCH * static_cast<double>(tiles_.size()), 0);
        tile->init(item);
        picks_ += tile->addEventListener(SlotEvent::EXCHANGE_ITEM_SELECTED, [this](vp::Event& e) { onItemSelected(e); });
        itemContainer_->addChild(tile);
        tiles_.push_back(tile);
        // Tested after adding a tile, so maxTiles_ must be at least 1 for the limit to take hold.
        if (tiles_.size() == maxTiles_) break;
    }
    // Four tiles at their pitch are wider than the frame: such a row is scaled to fit it.
    const double width = TILE_PITCH * static_cast<double>(tiles_.size());
    // The 40 is twice the row's x of 20, which leaves the same margin on both sides. Four tiles
    // need 936, so with a room of 780 the scale is about 0.83. A row that fits keeps its size.
    const double room = fitSize().x - 40;
    if (width > room && room > 0) {
        const double scale = room / width;
        itemContainer_->setScale(scale);
    }
    frame()->addChild(itemContainer_);
    takesPicks_ = true;
}

}  // namespace velmar
