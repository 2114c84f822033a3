#pragma once

#include <memory>
#include <vector>

#include "modules/common/view/TwinButton.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "view/slots/popups/elements/SimplifiedBasicPopup.h"

namespace velmar {

class BuyCoinVO;
class BuyCoinsItem;
class BuyCoinsItemBig;

// The coin shop: the top pack in a large panel (or when the next comes) and up to
// five further packs in rows. Shown waiting for its list, which its mediator
// hands to initItems. A pick reaches the popup as "SlotEvent.EXCHANGE_ITEM_SELECTED"
// from a row or the panel; the popup records it and dispatches it again on itself.
// Base of the short special-offer shops, which replace the content and the list.
class BuyCoinsPopup : public SimplifiedBasicPopup {
public:
    static constexpr std::size_t MAX_ROWS = 5;

    BuyCoinsPopup();
    ~BuyCoinsPopup() override;

    // Adds the content clip and wires the free-coins button when it has one.
    void initInstance();
    virtual void initItems(const std::vector<std::shared_ptr<BuyCoinVO>>& items);
    void closePopup() { closeMyPopup(); }
    // The "buy coins" message with the coins credited.
    void showSuccessPopup(std::uint32_t amount);
    // Picks are taken from now on (after a list) until stopped.
    void listenForPicks(bool on) { takesPicks_ = on; }

    const std::shared_ptr<BuyCoinVO>& itemSelected() const { return _itemSelected; }
    const vp::MovieClipPtr& content() const { return _popupContent; }
    const std::shared_ptr<vp::Sprite>& itemContainer() const { return itemContainer_; }
    const std::shared_ptr<BuyCoinsItemBig>& topPanel() const { return topPanel_; }
    const std::vector<std::shared_ptr<BuyCoinsItem>>& rows() const { return rows_; }
    TwinButton* freeCoinsButton() const { return _freeCoinsBtn.get(); }

protected:
    virtual void initPopupContent();
    // A pick from a row, panel or tile.
    void onItemSelected(vp::Event& e);

    vp::MovieClipPtr _popupContent;
    std::shared_ptr<vp::Sprite> itemContainer_;
    std::shared_ptr<BuyCoinVO> _itemSelected;
    bool takesPicks_ = false;
    vp::ConnectionBag picks_;  // on the rows, panel and tiles

private:
    std::unique_ptr<TwinButton> _freeCoinsBtn;
    std::shared_ptr<BuyCoinsItemBig> topPanel_;
    std::vector<std::shared_ptr<BuyCoinsItem>> rows_;
};

}  // namespace velmar
