#pragma once

#include <string>

#include "view/slots/popups/BuyCoinsPopup.h"

namespace velmar {

class ShortBuyCoinsItem;

// The device build's short special-offer shop: up to four packs as tiles side by
// side, the player greeted by first name. Visible from the start.
class ShortBuyCoinsPopupMobile : public BuyCoinsPopup {
public:
    // The moments that open it, sent as "getSpecialOffer"'s `event`.
    static constexpr const char* SPECIAL_EVENT_CLOSE_SLOT = "closeSlot";
    static constexpr const char* SPECIAL_EVENT_LOCKED_SLOT = "lockedSlot";
    static constexpr const char* SPECIAL_EVENT_NO_OUT_OF_MONEY = "outOfMoney";
    static constexpr const char* SPECIAL_EVENT_STARTUP = "startup";
    static constexpr std::size_t MAX_TILES = 4;
    static constexpr double TILE_PITCH = 234;

    void setUserName(const std::string& name);
    void initItems(const std::vector<std::shared_ptr<BuyCoinVO>>& items) override;
    const std::vector<std::shared_ptr<ShortBuyCoinsItem>>& tiles() const { return tiles_; }

protected:
    void initPopupContent() override;

private:
    std::vector<std::shared_ptr<ShortBuyCoinsItem>> tiles_;
};

}  // namespace velmar
